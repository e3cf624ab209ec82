/*
 * Answers level and value questions about the current world's upgrade lines by finding the line in
 * that world's list and passing the question on to it.
 */
#include "facilities/factory/FactoryUpgradeMgr.h"

#include <algorithm>

namespace rw {

int FactoryUpgradeMgr::GetLevel(FactoryUpgradeType type) const {
  const FactoryUpgradeInfo* item = GetItem(WorldMgr::Instance().CurWorldID(), type);
  // Without a line of this type the level reads as 0, which CheckTruckMoneyRank turns into rank 1.
  // Level 10 already gives 2 and level 20 gives 3.
  return item != nullptr ? item->Level() : 0;
}

double FactoryUpgradeMgr::GetValue(FactoryUpgradeType type) const {
  return GetValue(WorldMgr::Instance().CurWorldID(), type);
}

double FactoryUpgradeMgr::GetValueByLevel(FactoryUpgradeType type, int level) const {
  const FactoryUpgradeInfo* item = GetItem(WorldMgr::Instance().CurWorldID(), type);
  return item != nullptr ? item->GetValueByLevel(level) : 0;
}

bool FactoryUpgradeMgr::CanUpgrade() const {
  const auto list = GetCurList();
  return std::any_of(list.begin(), list.end(),
                     [](const FactoryUpgradeInfo* item) { return item->CheckCanUpgrade(); });
}

int FactoryUpgradeMgr::CheckTruckMoneyRank() const {
  const int level = GetLevel(FactoryUpgradeType::TruckCapacity);
  if (level < 10) return 1;
  if (level < 20) return 2;
  return 3;
}

}  // namespace rw
