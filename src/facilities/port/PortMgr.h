// The port upgrades of every world.
#pragma once

#include <algorithm>

#include "facilities/common/UpgradeListMgr.h"
#include "facilities/port/PortItemInfo.h"
#include "framework/refdata/RefBoatUpgrade.h"

namespace rw {

// One list of port upgrades per world id, one item per RefBoatUpgrade row in table order.
class PortMgr : public UpgradeListMgr<PortMgr, PortItemInfo, RefBoatUpgrade> {
 public:
  // Some upgrade of the current world can be bought now: the port's tip dot.
  bool CanUpgrade() const {
    const auto list = GetCurList();
    return std::any_of(list.begin(), list.end(), [](const PortItemInfo* item) { return item->CanUpgrade(); });
  }
};

}  // namespace rw
