/*
 * Keeps one worker's saved level and hired flag, and derives speed, capacity and prices from them.
 * Setting the level only stores it, so the methods here that change it call RefreshData
 * afterwards. TryUnlock and TryUpgrade are the ways to buy: each checks the price, changes the
 * worker, takes the gold and then tells its listeners.
 */
#include "world/BuildItemInfo.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Format.h"
#include "framework/CurrencyMgr.h"
#include "framework/Send.h"
#include "meta/GuideMgr.h"
#include "sdk/core/SDKBundle.h"
#include "ui/MainWindow.h"
#include "world/DamCurves.h"
#include "world/WorldMgr.h"

namespace rw {
namespace {

constexpr float kBaseSpeed = 0.5f;
constexpr float kSpeedPerLevel = 0.015f;
// A worker's level runs on its own floor's curve at levels 2 to 26, then on the next floor's.
constexpr int kLevelsPerFloor = DamCurves::MAX_LEVEL;
constexpr int kLastFloor = DamCurves::FLOORS_PER_WORLD - 1;
// Share of the free cash that an ad's free levels may cost.
constexpr double kFreeBudgetShare = 0.8;

}  // namespace

// Key reads worldIndex and curIndex, which are declared before the saved fields and therefore
// already set when the keys are built.
BuildItemInfo::BuildItemInfo(int worldIndex_, int curIndex_)
    : worldIndex(worldIndex_),
      curIndex(curIndex_),
      m_isUnlock(Key(IS_UNLOCK), false),
      m_level(Key(LEVEL), 1, SavedRange<int>{1, MAX_LEVEL}) {
  m_level.Load();
  m_isUnlock.Load();
  if (curIndex == 0 && !m_isUnlock) SetIsUnlock(true);
  // The construction tutorial hires the first worker itself.
  if (curIndex == 0 && GuideMgr::Instance().CanGuideBuildWorker()) SetIsUnlock(false);
  RefreshData();
}

std::string BuildItemInfo::Key(const char* field) const {
  return engine::Format("Build_{0}_{1}_{2}", worldIndex, curIndex, field);
}

void BuildItemInfo::RefreshData() {
  speed = kBaseSpeed + kSpeedPerLevel * static_cast<float>(m_level - 1);
  capacity = 0;
  // Level 30 passes the steps 1, 5, 11, 19 and 29, giving capacity 5 with bounds 29 and 47. The
  // loop ends one entry early because it reads the step after the current one.
  for (int i = 0; i + 1 < static_cast<int>(std::size(CAPACITY_STEPS)); ++i) {
    if (CAPACITY_STEPS[i] > m_level) break;
    capacity = i + 1;
    // At level 1 the bounds stay as they were; GetNextCapacityProgress returns 0 there without
    // reading them.
    if (m_level > 1) {
      lastCapacityLevel = CAPACITY_STEPS[i];
      nextCapacityLevel = CAPACITY_STEPS[i + 1];
    }
  }
}

double BuildItemInfo::GetUnlockCost() const {
  if (worldIndex == 1 && curIndex == 0) return 0;
  return WorldMgr::Instance().GetUnlockCostByIndex(curIndex + 1);
}

double BuildItemInfo::GetUpgradeCost(int level) const {
  int q = level / kLevelsPerFloor;
  int r = level % kLevelsPerFloor;
  // Remainders 0 and 1 still belong to the floor before. With 25 levels per floor, level 26
  // divides into 1 and 1 and becomes level 26 of the worker's own floor, while level 27 is level 2
  // of the next.
  if (level >= 2 && r <= 1) {
    q -= 1;
    r += kLevelsPerFloor;
  }
  int floor = curIndex + q;
  int floorLevel = r;
  // Past the last floor the price continues on that floor's curve: one floor too far at level 2 is
  // read as level 27, again with 25 per floor.
  if (floor > kLastFloor) {
    floorLevel += kLevelsPerFloor * (floor - kLastFloor);
    floor = kLastFloor;
  }
  return WorldMgr::Instance().GetUpgradeCostByIndexLevel(floor, floorLevel);
}

// A price that overflowed to infinity is never affordable: paying it would leave no number in the
// wallet.
bool BuildItemInfo::CanUpgrade() const {
  const double price = GetUpgradeCost();
  return m_isUnlock && m_level < MAX_LEVEL && std::isfinite(price) && CurrencyMgr::Instance().Gold() >= price;
}

bool BuildItemInfo::CanUnlock() const {
  const double price = GetUnlockCost();
  return !m_isUnlock && std::isfinite(price) && CurrencyMgr::Instance().Gold() >= price;
}

int BuildItemInfo::CanFreeUpgradeCount() const {
  if (!m_isUnlock || m_level >= MAX_LEVEL || CanUpgrade()) return 0;
  // A reward of 1000 gives a budget of 800; prices of 300, 350 and 400 then grant 2 levels, since
  // 150 is left for the third.
  double budget = kFreeBudgetShare * MainWindow::GetFlyReward();
  int count = 0;
  for (int level = m_level; level < MAX_LEVEL; ++level) {
    const double price = GetUpgradeCost(level);
    // Written as a negation so that a NaN on either side also ends the loop.
    if (!(budget >= price)) break;
    budget -= price;
    ++count;
  }
  return count;
}

bool BuildItemInfo::TryUpgrade(bool isFree, int count) {
  if (count <= 0 || m_level >= MAX_LEVEL) return false;
  if (isFree) {
    // Free levels stop at the top: 5 levels at level 98 raise the worker by 2. The paid branch
    // raises one level whatever the count.
    SetLevel(m_level + std::min(count, MAX_LEVEL - m_level));
  } else {
    if (!CanUpgrade()) return false;
    // Read before the level changes, or the next level's price would be charged.
    const double price = GetUpgradeCost(m_level);
    SetLevel(m_level + 1);
    CurrencyMgr::Instance().MinusCoin(price);
  }
  // Comes before the broadcast so that listeners see the new speed and capacity.
  RefreshData();
  Send::SendMsg(SendType::BuildUpgrade, {curIndex});
  upgradePeople();
  return true;
}

void BuildItemInfo::TryUnlock() {
  if (!CanUnlock()) return;
  const double price = GetUnlockCost();
  SetIsUnlock(true);
  unlockAction();
  CurrencyMgr::Instance().MinusCoin(price);
  Send::SendMsg(SendType::UnlockWorker, {this});
  const GuideMgr& guide = GuideMgr::Instance();
  // At the tutorial's hire step this also hires the first worker of every world, through BuildMgr.
  if (guide.CanGuideBuildWorker() && guide.GuideBuildType() == GuideBuildPeopleType::Hire) {
    Send::SendMsg(SendType::NextBuildGuide);
    Send::SendMsg(SendType::UnlockAllFirstWorker);
  }
  Quenvar::Bundles::SDKBundle::TrackCustomEvent("Unlock_BuildingWorker", {worldIndex, curIndex + 1});
}

float BuildItemInfo::GetNextCapacityProgress() const {
  if (!m_isUnlock || m_level == 1) return 0;
  if (nextCapacityLevel > MAX_LEVEL) return 1;
  // Level 8 lies between steps 5 and 11, so the progress is 3 / 6 = 0.5. From level 92 on, the
  // next step is out of reach and the bar is full.
  return static_cast<float>(m_level - lastCapacityLevel) /
         static_cast<float>(nextCapacityLevel - lastCapacityLevel);
}

void BuildItemInfo::Reset() {
  SetLevel(1);
  SetIsUnlock(false);
  if (curIndex == 0) SetIsUnlock(true);
  RefreshData();
}

}  // namespace rw
