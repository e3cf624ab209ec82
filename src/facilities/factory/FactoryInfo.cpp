/*
 * Runs one world's factory through offer, purchase, production and fleet growth. A purchase checks
 * the price against the wallet, moves the saved state or level, then tells listeners through
 * callback lists and messages. A battery is counted in offsetBatteryCount when made and moves to
 * curBatteryCount when it lands. The first landing on an empty stack and each change of the
 * forklift queue lead to CheckNext, which serves the front forklift.
 */
#include "facilities/factory/FactoryInfo.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "facilities/common/FacilityKey.h"
#include "facilities/common/Payment.h"
#include "facilities/factory/WaitingForklift.h"
#include "framework/CurrencyMgr.h"
#include "framework/Send.h"
#include "meta/ADHelper.h"
#include "sdk/core/SDKBundle.h"
#include "ui/MainWindow.h"
#include "world/WorldMgr.h"

namespace rw {

FactoryInfo::FactoryInfo(int worldIndex_)
    : worldIndex(worldIndex_),
      m_state(Key(STATE), UnlockState::Lock),
      m_truckLevel(Key(TRUCK_LEVEL), 1, SavedRange<int>{1, MAX_TRUCK}),
      m_forkliftLevel(Key(FORKLIFT_LEVEL), 1, SavedRange<int>{1, MAX_FORKLIFT}) {
  m_state.Load();
  m_truckLevel.Load();
  m_forkliftLevel.Load();
  waitList.reserve(MAX_FORKLIFT);
}

std::string FactoryInfo::Key(const char* field) const {
  return FacilityKey("Factory_{0}_{1}", worldIndex, field);
}

void FactoryInfo::Update() {
  // Batteries made but not yet landed count towards the limit too, so production pauses before the
  // stack can overfill.
  if (m_state != UnlockState::Unlock || IsBatteryMax()) return;
  createTimer += engine::Time::deltaTime;
  if (createDuration <= createTimer) {
    // Time beyond the interval is dropped, so one call makes at most one battery however long the
    // frame was.
    createTimer = 0;
    // Counted before the callback runs, so listeners already see the new battery in the limit.
    ++offsetBatteryCount;
    createBattery();
  }
}

void FactoryInfo::Clear() {
  curBatteryCount = 0;
  offsetBatteryCount = 0;
  flyingCount = 0;
  waitList.clear();
}

void FactoryInfo::ResetAll() {
  SetState(UnlockState::Lock);
  SetTruckLevel(1);
  SetForkliftLevel(1);
  flyingCount = 0;
}

void FactoryInfo::SetFactory(bool isUnlockFill) {
  if (m_state == UnlockState::Lock && isUnlockFill) SetToWait();
  // Runs whatever the state is, because the floor levels behind the interval may differ from those
  // at the last refresh.
  RefreshDuration();
}

// States only move forward in play: a factory offered or bought already stays as it is.
void FactoryInfo::SetToWait() {
  if (m_state != UnlockState::Lock) return;
  SetState(UnlockState::WaitUnlock);
  toWaitAction();
}

void FactoryInfo::RefreshDuration() {
  // Summed floor levels of 25 give 3 - 0.036 * 25 = 2.1 seconds per battery.
  createDuration = defaultCreateDuration -
                   DURATION_PER_LEVEL * static_cast<float>(WorldMgr::Instance().GetDamLevelForFactory());
}

double FactoryInfo::FloorPrice(int k) { return WorldMgr::Instance().GetUnlockCostByIndex(k); }

bool FactoryInfo::Affordable(double price) { return CanAfford(price, CurrencyMgr::Instance().Gold()); }

double FactoryInfo::GetUnlockCost() const { return FloorPrice(3); }

bool FactoryInfo::CheckCanUnlock() const { return Affordable(GetUnlockCost()); }

void FactoryInfo::Unlock() {
  if (m_state == UnlockState::Unlock || !CheckCanUnlock()) return;
  CurrencyMgr::Instance().MinusCoin(GetUnlockCost());
  SetState(UnlockState::Unlock);
  unlockAction();
  Send::SendMsg(SendType::FactoryUnlock);
  ReportCar("Truck", 1);
  ReportCar("Forklift", 1);
}

// The second truck, bought at level 1, costs floor 4's price and the third costs floor 5's.
double FactoryInfo::GetTruckUnlockCost() const {
  return m_truckLevel <= MAX_TRUCK - 1 ? FloorPrice(m_truckLevel + 3) : 0;
}

// Prices climb in half steps between floors 3, 4 and 5: if floors 3 and 4 cost 100 and 300, the
// third forklift, bought at level 2, costs 200.
double FactoryInfo::GetForkliftUnlockCost() const {
  switch (m_forkliftLevel) {
    case 1:
      return FloorPrice(3);
    case 2:
      return (FloorPrice(3) + FloorPrice(4)) * 0.5;
    case 3:
      return FloorPrice(4);
    case 4:
      return (FloorPrice(4) + FloorPrice(5)) * 0.5;
    case 5:
      return FloorPrice(5);
    default:
      return 0;
  }
}

bool FactoryInfo::CheckCanUnlockTruck() const { return !CheckTruckMax() && Affordable(GetTruckUnlockCost()); }

bool FactoryInfo::CheckCanUnlockForklift() const {
  return !CheckForkliftMax() && Affordable(GetForkliftUnlockCost());
}

void FactoryInfo::UpgradeTruck(bool isFree) {
  // A free upgrade skips the gold check but still respects the maximum.
  if (isFree ? CheckTruckMax() : !CheckCanUnlockTruck()) return;
  // Read before the level rises, since the getter prices the next truck from the current level;
  // afterwards it would give the following truck's price, or 0 at the maximum.
  const double price = GetTruckUnlockCost();
  SetTruckLevel(m_truckLevel + 1);
  if (!isFree) {
    CurrencyMgr::Instance().MinusCoin(price);
    ADHelper::Instance().CheckShowInterAD(InterAdType::UnlockTruck, true);
  }
  Send::SendMsg(SendType::AddTruck);
  unlockTruck();
  ReportCar("Truck", m_truckLevel);
}

void FactoryInfo::UpgradeForklift(bool isFree) {
  if (isFree ? CheckForkliftMax() : !CheckCanUnlockForklift()) return;
  // Taken before the level changes, for the same reason as in UpgradeTruck.
  const double price = GetForkliftUnlockCost();
  SetForkliftLevel(m_forkliftLevel + 1);
  if (!isFree) {
    CurrencyMgr::Instance().MinusCoin(price);
    ADHelper::Instance().CheckShowInterAD(InterAdType::UnlockForklift, true);
  }
  Send::SendMsg(SendType::AddForklift);
  unlockForklift();
  ReportCar("Forklift", m_forkliftLevel);
}

void FactoryInfo::ReportCar(const char* kind, int level) const {
  Quenvar::Bundles::SDKBundle::TrackCustomEvent("Unlock_cars", {kind, worldIndex, level});
}

// The ad is offered only when gold falls short and the fly reward exceeds the price: with a price
// of 500, gold 300 and reward 600 it shows, with reward 500 it does not.
bool FactoryInfo::CheckCanADTruck() const {
  const double price = GetTruckUnlockCost();
  return m_truckLevel <= MAX_TRUCK - 1 && price > CurrencyMgr::Instance().Gold() &&
         price < MainWindow::GetFlyReward();
}

bool FactoryInfo::CheckCanADForklift() const {
  const double price = GetForkliftUnlockCost();
  return m_forkliftLevel <= MAX_FORKLIFT - 1 && price > CurrencyMgr::Instance().Gold() &&
         price < MainWindow::GetFlyReward();
}

engine::Vector3 FactoryInfo::GetPos(int index) const {
  // Bread fills layers of 63, seven across and nine deep, before rising: index 70 is layer 1,
  // column 0, row 1. Batteries lie flat in rows of 16, so index 17 is column 1 of row 1.
  if (WorldMgr::Instance().GetWorldType() == WorldType::Fantasy) {
    const int r = index % 63;
    return {static_cast<float>(r % 7) * BREAD_X, static_cast<float>(index / 63) * BREAD_Y,
            static_cast<float>(r / 7) * BREAD_Z};
  }
  return {static_cast<float>(index % 16) * BATTERY_DIS, 0, static_cast<float>(index / 16) * -BATTERY_DIS};
}

void FactoryInfo::AddFactoyCurBatteryCount() {
  const int before = curBatteryCount;
  ++curBatteryCount;
  --offsetBatteryCount;
  --flyingCount;
  refreshBattery();
  // Only the step from empty to one battery wakes the queue here.
  if (before <= 0 && curBatteryCount >= 1) CheckNext();
}

void FactoryInfo::DecreaseCurBattery() {
  if (curBatteryCount > 0) --curBatteryCount;
}

// Adding a forklift already queued or removing an absent one changes nothing and skips CheckNext.
// The list holds plain pointers, so a forklift must leave it before it is destroyed.
void FactoryInfo::AddForkliftWait(bool isAdd, WaitingForklift* forklift) {
  const auto found = std::find(waitList.begin(), waitList.end(), forklift);
  if (isAdd && found == waitList.end()) {
    waitList.push_back(forklift);
  } else if (!isAdd && found != waitList.end()) {
    waitList.erase(found);
  } else {
    return;
  }
  CheckNext();
}

void FactoryInfo::CheckNext() {
  // Only the front forklift is asked; if it cannot take yet, those behind it keep waiting.
  if (!waitList.empty() && waitList.front()->CheckCanTake()) waitList.front()->StartTake();
}

}  // namespace rw
