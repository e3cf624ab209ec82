/*
 * Owns the build workers, one list per world index, and answers questions about the current
 * world's list. InitDic creates the lists, at Init and again when worlds are added or a reset has
 * finished. The lists handed out hold borrowed pointers, which Reset leaves dangling, so callers
 * should fetch them anew.
 */
#include "world/BuildMgr.h"

#include <algorithm>

#include "framework/Send.h"
#include "world/WorldMgr.h"

namespace rw {

void BuildMgr::Init() {
  // Reads the worlds from WorldMgr, so a world it does not hold yet gets its workers at a later
  // broadcast.
  InitDic();
  Send::RegisterMsg(SendType::IncreaseWorld, BroadcastCallBack::Of<&BuildMgr::OnIncreaseWorld>(this));
  Send::RegisterMsg(SendType::ResetFinishInit, BroadcastCallBack::Of<&BuildMgr::OnResetFinishInit>(this));
  Send::RegisterMsg(SendType::UnlockAllFirstWorker,
                    BroadcastCallBack::Of<&BuildMgr::OnUnlockAllFirstWorker>(this));
}

void BuildMgr::Clear() {
  Send::UnregisterMsg(SendType::IncreaseWorld, BroadcastCallBack::Of<&BuildMgr::OnIncreaseWorld>(this));
  Send::UnregisterMsg(SendType::ResetFinishInit, BroadcastCallBack::Of<&BuildMgr::OnResetFinishInit>(this));
  Send::UnregisterMsg(SendType::UnlockAllFirstWorker,
                      BroadcastCallBack::Of<&BuildMgr::OnUnlockAllFirstWorker>(this));
}

void BuildMgr::InitDic() {
  for (const auto& world : WorldMgr::Instance().InfoDic()) {
    auto& list = infoDic[world->worldIndex];
    // Lists already filled are left alone, so running this again keeps the existing workers and
    // the pointers to them valid.
    if (!list.empty()) continue;
    for (int i = 0; i < MAX_PEOPLE; ++i)
      list.push_back(std::make_unique<BuildItemInfo>(world->worldIndex, i));
  }
}

std::vector<BuildItemInfo*> BuildMgr::GetCurList() const {
  std::vector<BuildItemInfo*> list;
  auto it = infoDic.find(WorldMgr::Instance().CurWorldID());
  if (it == infoDic.end()) return list;
  for (const auto& worker : it->second) list.push_back(worker.get());
  return list;
}

std::vector<BuildItemInfo*> BuildMgr::GetUnlockList() const {
  std::vector<BuildItemInfo*> list = GetCurList();
  std::erase_if(list, [](const BuildItemInfo* worker) { return !worker->IsUnlock(); });
  return list;
}

// True as soon as one worker of the current world can be levelled or hired with the gold at hand.
bool BuildMgr::CanUpgrade() const {
  const std::vector<BuildItemInfo*> list = GetCurList();
  return std::any_of(list.begin(), list.end(),
                     [](const BuildItemInfo* worker) { return worker->CanUpgrade() || worker->CanUnlock(); });
}

// Counts workers not yet hired as well; 0 when the current world has no list.
int BuildMgr::GetMaxCapacity() const {
  int most = 0;
  for (const BuildItemInfo* worker : GetCurList()) most = std::max(most, worker->capacity);
  return most;
}

float BuildMgr::GetMaxSpeed() const {
  float most = 0;
  for (const BuildItemInfo* worker : GetCurList()) most = std::max(most, worker->speed);
  return most;
}

void BuildMgr::Reset() {
  for (auto& [worldID, list] : infoDic) {
    // The workers are reset before they are destroyed because this overwrites their saved values,
    // which the workers InitDic creates later will load.
    for (auto& worker : list) worker->Reset();
  }
  infoDic.clear();
}

void BuildMgr::OnIncreaseWorld(const MsgArgs&) { InitDic(); }

void BuildMgr::OnResetFinishInit(const MsgArgs&) { InitDic(); }

void BuildMgr::OnUnlockAllFirstWorker(const MsgArgs&) {
  // Relies on InitDic having filled each list it added, since front() needs an element.
  for (auto& [worldID, list] : infoDic) list.front()->GuideUnlockFirst();
}

}  // namespace rw
