/*
 * Copies one world's tow-boat values out of PullMgr and fires the matching callback after a
 * purchase has changed one.
 */
#include "facilities/lock/PullInfo.h"

#include "facilities/lock/PullMgr.h"

namespace rw {

// Fires no callback, so a view that is already bound is not told of these values.
void PullInfo::RefreshWorldData() {
  const PullMgr& pulls = PullMgr::Instance();
  unlockCount = static_cast<int>(pulls.GetValue(worldIndex, PullType::Count));
  moveSpeedMul = static_cast<float>(pulls.GetValue(worldIndex, PullType::Speed));
  profitMul = pulls.GetValue(worldIndex, PullType::Profit);
}

void PullInfo::PullUpgrade(PullType type) {
  const PullMgr& pulls = PullMgr::Instance();
  switch (type) {
    case PullType::Profit:
      profitMul = pulls.GetValue(worldIndex, PullType::Profit);
      refreshProfit();
      break;
    case PullType::Speed:
      moveSpeedMul = static_cast<float>(pulls.GetValue(worldIndex, PullType::Speed));
      refreshSpeed();
      break;
    case PullType::Count:
      // The count rises before the callback, because PullView::UnlockOnce takes unlockCount - 1 as
      // the new berth's index.
      unlockCount += 1;
      unlockOnce();
      break;
  }
}

}  // namespace rw
