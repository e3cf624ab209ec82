/*
 * Computed afresh on each call: 10 a second with FreeCash at 0.5 gives 4500.
 */
#include "world/FlyReward.h"

#include "world/UpgradeMgr.h"
#include "world/WorldMgr.h"

namespace rw {

double FlyReward::GetFlyReward() {
  return WorldMgr::Instance().SecondIncome() * rewardTime *
         (1 + UpgradeMgr::Instance().GetProfit(ProfitType::FreeCash));
}

}  // namespace rw
