// The factory upgrades of every world.
#pragma once

#include "facilities/common/UpgradeListMgr.h"
#include "facilities/factory/FactoryUpgradeInfo.h"
#include "framework/refdata/RefFactoryUpgrade.h"
#include "types/FactoryUpgradeType.h"

namespace rw {

// One list of factory upgrades per world id, one item per RefFactoryUpgrade row in table order.
// Every question is asked of the current world; a lookup by type takes the first row of that type.
class FactoryUpgradeMgr : public UpgradeListMgr<FactoryUpgradeMgr, FactoryUpgradeInfo, RefFactoryUpgrade> {
 public:
  using UpgradeListMgr::GetValue;

  int GetLevel(FactoryUpgradeType type) const;
  double GetValue(FactoryUpgradeType type) const;
  double GetValueByLevel(FactoryUpgradeType type, int level) const;
  // Some upgrade of the current world can be bought now: the factory panel's badge.
  bool CanUpgrade() const;
  // How many money piles a loaded truck shows: 1 below truck-capacity level 10, 2 below 20, else 3.
  int CheckTruckMoneyRank() const;
};

}  // namespace rw
