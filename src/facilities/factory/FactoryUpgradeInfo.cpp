/*
 * Prices and applies one upgrade line of a world's factory: truck capacity, forklift capacity or
 * income per battery. GetLevelData maps the line's level to a dam floor and floor level, from
 * which GetCost takes the price and the income line its value. TryUpgrade raises the saved level,
 * charges gold unless the upgrade is free, and broadcasts the change.
 */
#include "facilities/factory/FactoryUpgradeInfo.h"

#include "facilities/common/FacilityKey.h"
#include "facilities/common/Payment.h"
#include "framework/CurrencyMgr.h"
#include "framework/Send.h"
#include "framework/refdata/RefFactoryUpgrade.h"
#include "meta/ADHelper.h"
#include "meta/CEOMgr.h"
#include "ui/MainWindow.h"
#include "world/DamItemInfo.h"
#include "world/WorldMgr.h"

namespace rw {
namespace {

// The income line's gold per battery is 13 seconds of the reference floor's income spread over a
// full truck of the same level.
constexpr double kIncomeSeconds = 0.1 * 130;

double TruckCapacityAt(int level) { return 6.0 * level + 10; }

}  // namespace

// The table row is kept by pointer and must outlive this object. Key() reads worldIndex and the
// row, so both must be set before m_level is built.
FactoryUpgradeInfo::FactoryUpgradeInfo(int worldIndex_, const RefFactoryUpgrade& refFactoryUpgrade_)
    : worldIndex(worldIndex_),
      refFactoryUpgrade(&refFactoryUpgrade_),
      m_level(Key(), 0, SavedRange<int>{0, refFactoryUpgrade_.MaxLv}) {
  m_level.Load();
}

std::string FactoryUpgradeInfo::Key() const {
  return FacilityKey("FactoryUprgade_{0}_{1}_{2}", worldIndex, refFactoryUpgrade->Index, LEVEL);
}

FactoryUpgradeType FactoryUpgradeInfo::Type() const { return refFactoryUpgrade->FactoryUpgradeType; }

bool FactoryUpgradeInfo::CheckMax() const { return m_level >= refFactoryUpgrade->MaxLv; }

// Each level advances 3 floor levels, or 7 for forklift capacity, counted from floor 2. With 25
// levels per floor, level 8 at step 3 gives n = 27, which is floor 3, level 2; level 16 gives 51,
// floor 4 level 1, and becomes floor 3, level 26.
void FactoryUpgradeInfo::GetLevelData(int& damIndex, int& targetLevel) const {
  const int step = Type() == FactoryUpgradeType::ForkliftCapacity ? 7 : 3;
  const int n = step * (m_level + 1);
  damIndex = n / DamItemInfo::MAX_LEVEL + 2;
  targetLevel = n % DamItemInfo::MAX_LEVEL;
  // From n = 75 on, the result stays at floor 4's top level. A remainder of 0 first occurs there
  // too, so level 0 is never returned.
  if (damIndex > 4) {
    damIndex = 4;
    targetLevel = DamItemInfo::MAX_LEVEL;
  } else if (targetLevel == 1) {
    // Level 1 of a floor is priced as level 26 of the floor below.
    damIndex -= 1;
    targetLevel = DamItemInfo::MAX_LEVEL + 1;
  }
}

double FactoryUpgradeInfo::GetCost() const {
  if (CheckMax()) return 0;
  int damIndex = 0;
  int targetLevel = 0;
  GetLevelData(damIndex, targetLevel);
  // The CEO addition is a fraction on top of 1: 0.1 makes the price 1.1 times as high.
  const float spend = 1 + CEOMgr::Instance().GetTypeAddition(CEOSkillType::FactorySpend);
  return WorldMgr::Instance().GetUpgradeCostByIndexLevel(damIndex, targetLevel) * spend;
}

double FactoryUpgradeInfo::GetValueByLevel(int level) const {
  switch (Type()) {
    case FactoryUpgradeType::TruckCapacity:
      return TruckCapacityAt(level);
    case FactoryUpgradeType::ForkliftCapacity:
      return level + 2;
    case FactoryUpgradeType::AddIncome:
      break;
  }
  return 0;
}

double FactoryUpgradeInfo::GetValue() const {
  if (Type() != FactoryUpgradeType::AddIncome) return GetValueByLevel(m_level);
  int damIndex = 0;
  int targetLevel = 0;
  GetLevelData(damIndex, targetLevel);
  return WorldMgr::Instance().GetSecondIncomeByIndexLevel(damIndex, targetLevel) * kIncomeSeconds /
         TruckCapacityAt(m_level);
}

bool FactoryUpgradeInfo::CheckCanUpgrade() const {
  return !CheckMax() && CanAfford(GetCost(), CurrencyMgr::Instance().Gold());
}

bool FactoryUpgradeInfo::CheckCanADUpgrade() const {
  const double price = GetCost();
  return MAX_AD_PER_DAY - ADHelper::Instance().GetRewardPlusCount(AdType::FreeUpgradeFactory) > 0 &&
         !CheckMax() && price > CurrencyMgr::Instance().Gold() && price < MainWindow::GetFlyReward();
}

bool FactoryUpgradeInfo::TryUpgrade(bool isFree) {
  // GetCost follows the current level, so the price is fixed before SetLevel moves it on.
  const double price = GetCost();
  if (isFree) {
    if (CheckMax()) return false;
    SetLevel(m_level + 1);
  } else {
    if (!CheckCanUpgrade()) return false;
    SetLevel(m_level + 1);
    CurrencyMgr::Instance().MinusCoin(price);
  }
  Send::SendMsg(SendType::FactoryUpgradeSuccess, {Type()});
  return true;
}

void FactoryUpgradeInfo::Reset() { SetLevel(1); }

}  // namespace rw
