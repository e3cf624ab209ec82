/*
 * Keeps the offers of boat kinds up to date and picks the kind a launch uses. An opened lane
 * refreshes the current world's kinds, and a purchase message leaves its kind in nextBoat, which
 * the next matching GetRandomUnlockBoat uses up.
 */
#include "facilities/lock/LadderBoatMgr.h"

#include "engine/core/Random.h"
#include "framework/BroadcastCallBack.h"

namespace rw {

void LadderBoatMgr::Init() {
  // The lists come before the messages, whose handlers walk them.
  InitDic();
  InitMsg();
}

void LadderBoatMgr::InitMsg() {
  UpgradeListMgr::InitMsg();
  Send::RegisterMsg(SendType::UnlockDam, BroadcastCallBack::Of<&LadderBoatMgr::OnUnlockDam>(this));
  Send::RegisterMsg(SendType::UnlockLadderBoat,
                    BroadcastCallBack::Of<&LadderBoatMgr::OnUnlockLadderBoat>(this));
}

void LadderBoatMgr::ClearMsg() {
  UpgradeListMgr::ClearMsg();
  Send::UnregisterMsg(SendType::UnlockDam, BroadcastCallBack::Of<&LadderBoatMgr::OnUnlockDam>(this));
  Send::UnregisterMsg(SendType::UnlockLadderBoat,
                      BroadcastCallBack::Of<&LadderBoatMgr::OnUnlockLadderBoat>(this));
}

// Leaves out what an escort adds. Two owned kinds with extra gains 0 and 0.5 give (1 + 1.5) / 2 =
// 1.25.
double LadderBoatMgr::GetMeanExtraGain(int worldIndex) const {
  double sum = 0;
  int owned = 0;
  for (const LadderBoatInfo* kind : GetList(worldIndex)) {
    if (kind->State() != UnlockState::Unlock) continue;
    sum += 1 + kind->refLadderBoat->ExtraGain;
    ++owned;
  }
  return owned > 0 ? sum / owned : 1;
}

LadderBoatInfo* LadderBoatMgr::GetRandomUnlockBoat() {
  const std::vector<LadderBoatInfo*> list = GetCurList();
  std::vector<LadderBoatInfo*> owned;
  for (LadderBoatInfo* kind : list) {
    if (kind->State() != UnlockState::Unlock) continue;
    // The request is dropped only when its kind is found among the owned ones of the current
    // world; otherwise it stays pending and the launch is drawn from the owned kinds as usual.
    if (nextBoat != -1 && kind->refLadderBoat->Index == nextBoat) {
      nextBoat = -1;
      return kind;
    }
    owned.push_back(kind);
  }
  if (owned.empty()) return nullptr;
  return owned[engine::Random::Range(0, static_cast<int>(owned.size()))];
}

// Free kinds count too if CanBuy accepts a price of 0. Kinds still at Lock or already owned never
// raise the badge.
bool LadderBoatMgr::CheckTip() const {
  if (WorldMgr::Instance().GetWorldType() != WorldType::Ladder) return false;
  for (const LadderBoatInfo* kind : GetCurList()) {
    if (kind->State() == UnlockState::WaitUnlock && kind->CanBuy()) return true;
  }
  return false;
}

void LadderBoatMgr::OnUnlockDam(const MsgArgs&) {
  for (LadderBoatInfo* kind : GetCurList()) kind->RefreshUnlock();
}

// A second purchase before the next launch replaces the first one's request.
void LadderBoatMgr::OnUnlockLadderBoat(const MsgArgs& args) { nextBoat = ArgAt<int>(args, 0); }

}  // namespace rw
