/*
 * Owns every research line and answers questions that span several of them, such as the summed
 * bonus of a kind. Init builds the lines and then listens for two messages: IncreaseWorld adds
 * lines for new worlds, and ResetFinishInit rebuilds the map that Reset emptied. Sums and counts
 * go through ForEachCurrentLine, so lines of other worlds stay stored but have no effect.
 */
#include "world/UpgradeMgr.h"

#include <algorithm>

#include "framework/Send.h"
#include "framework/refdata/RefUpgrade.h"
#include "world/WorldMgr.h"

namespace rw {

void UpgradeMgr::Init() {
  InitDic();
  InitMsg();
}

void UpgradeMgr::InitMsg() {
  Send::RegisterMsg(SendType::IncreaseWorld, BroadcastCallBack::Of<&UpgradeMgr::OnIncreaseWorld>(this));
  Send::RegisterMsg(SendType::ResetFinishInit, BroadcastCallBack::Of<&UpgradeMgr::OnResetFinishInit>(this));
}

void UpgradeMgr::ClearMsg() {
  // These pairs must mirror InitMsg, or a handler would stay registered.
  Send::UnregisterMsg(SendType::IncreaseWorld, BroadcastCallBack::Of<&UpgradeMgr::OnIncreaseWorld>(this));
  Send::UnregisterMsg(SendType::ResetFinishInit, BroadcastCallBack::Of<&UpgradeMgr::OnResetFinishInit>(this));
}

// Appends the Epic lines without looking for existing ones, so the map must be empty when this
// runs.
void UpgradeMgr::InitDic() {
  for (const auto& entry : RefUpgrade::cacheMap()) {
    if (entry.row->UpgradeType != UpgradeType::Epic) continue;
    upgradeDic[UpgradeType::Epic].push_back(std::make_unique<UpgradeInfo>(*entry.row, 0));
  }
  InitCommon();
}

void UpgradeMgr::InitCommon() {
  for (const auto& world : WorldMgr::Instance().InfoDic()) {
    // Skipping worlds that already have lines makes this repeatable, and keeps two entries with
    // one world id from doubling their bonuses.
    if (CheckWorldInitted(world->worldIndex)) continue;
    for (const auto& entry : RefUpgrade::cacheMap()) {
      if (entry.row->UpgradeType != UpgradeType::Common) continue;
      upgradeDic[UpgradeType::Common].push_back(std::make_unique<UpgradeInfo>(*entry.row, world->worldIndex));
    }
  }
}

bool UpgradeMgr::CheckWorldInitted(int worldIndex) const {
  auto it = upgradeDic.find(UpgradeType::Common);
  if (it == upgradeDic.end()) return false;
  return std::any_of(it->second.begin(), it->second.end(),
                     [worldIndex](const auto& line) { return line->worldIndex == worldIndex; });
}

template <class F>
void UpgradeMgr::ForEachCurrentLine(F&& visit) const {
  const int current = WorldMgr::Instance().CurWorldID();
  for (const auto& [type, list] : upgradeDic) {
    for (const auto& line : list) {
      // World 0 marks the global lines, which count in every world.
      if (line->worldIndex == current || line->worldIndex == 0) visit(*line);
    }
  }
}

// The pointers belong to upgradeDic and die with Reset, so callers must not keep them past it.
std::vector<UpgradeInfo*> UpgradeMgr::GetTypeList(UpgradeType type) const {
  std::vector<UpgradeInfo*> list;
  auto it = upgradeDic.find(type);
  if (it == upgradeDic.end()) return list;
  if (type == UpgradeType::Epic) {
    for (const auto& line : it->second) list.push_back(line.get());
    return list;
  }
  const WorldMgr& worlds = WorldMgr::Instance();
  const bool hideGenerator = worlds.GetUnlockDynamoCount() < 1;
  for (const auto& line : it->second) {
    if (line->worldIndex != worlds.CurWorldID()) continue;
    if (hideGenerator && line->refUpgrade->ProfitType == ProfitType::Efficiency) continue;
    list.push_back(line.get());
  }
  return list;
}

// Bonuses add up and do not compound: 0.05 at level 3 and 0.02 at level 5 give 0.25.
float UpgradeMgr::GetProfit(ProfitType type) const {
  float profit = 0;
  ForEachCurrentLine([&](const UpgradeInfo& line) {
    if (line.refUpgrade->ProfitType == type)
      profit += line.refUpgrade->Profit * static_cast<float>(line.Lv());
  });
  return profit;
}

int UpgradeMgr::GetCanUpgradeCount() const {
  int count = 0;
  ForEachCurrentLine([&](const UpgradeInfo& line) {
    // Each line is tested against the full wallet, so a count of 3 does not mean all three can be
    // paid for together.
    if (line.CanUpgrade()) ++count;
  });
  return count;
}

void UpgradeMgr::Reset() {
  for (auto& [type, list] : upgradeDic) {
    // The zeros must be saved before the map is cleared, because rebuilt lines load their levels
    // from the same keys.
    for (auto& line : list) line->Reset();
  }
  upgradeDic.clear();
}

void UpgradeMgr::OnIncreaseWorld(const MsgArgs&) { InitCommon(); }

void UpgradeMgr::OnResetFinishInit(const MsgArgs&) { InitDic(); }

}  // namespace rw
