/*
 * Holds one port's state: its purchase, the gold and diamonds waiting on the pier, and the viewing
 * places of its tower. Update ages the timers once the port is unlocked, PortGainOnce and
 * AddDiamond add to the waiting sums, and Collect or BankCurrency moves them to the player's
 * balance. Changes to the sums go through SetPortGold and SetPortDiamond, which notify the
 * listeners.
 */
#include "facilities/port/PortInfo.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "facilities/common/FacilityKey.h"
#include "facilities/common/Payment.h"
#include "facilities/port/PortMgr.h"
#include "framework/CurrencyMgr.h"
#include "framework/Send.h"
#include "meta/ADHelper.h"
#include "meta/ADMgr.h"
#include "meta/CEOMgr.h"
#include "sdk/core/SDKBundle.h"
#include "world/WorldMgr.h"

namespace rw {

// GetKey reads worldIndex, so that member must be declared ahead of the two saved values whose
// keys are built here.
PortInfo::PortInfo(int worldIndex_)
    : worldIndex(worldIndex_),
      m_state(GetKey(UNLOCK_STATE), UnlockState::Lock),
      m_secondIncome(GetKey(SECOND_INCOME), 0) {
  m_state.Load();
  m_secondIncome.Load();
}

std::string PortInfo::GetKey(const char* fieldName) const {
  return FacilityKey("Port_{0}_{1}", worldIndex, fieldName);
}

void PortInfo::SetPortGold(double value) {
  m_portGold = value;
  refreshGoldAction();
}

void PortInfo::SetPortDiamond(double value) {
  m_portDiamond = value;
  refreshDiamondAction();
}

void PortInfo::Update() {
  if (m_state != UnlockState::Unlock) return;
  const float dt = engine::Time::deltaTime;
  diamondTimer += dt;
  if (diamondTimer >= GAIN_DIAMOND_DURATION) {
    diamondTimer = 0;
    AddDiamond();
  }
  // Grows until Collect or Clear resets it; both the size of a delivery and the interstitial on
  // collecting depend on it.
  collectTimer += dt;
  // After a collect has switched tips off, they stay off for tipCD seconds.
  if (!canTip) {
    tipTimer += dt;
    if (tipTimer >= tipCD) {
      tipTimer = 0;
      canTip = true;
      Send::SendMsg(SendType::RefreshPortTip);
    }
  }
}

double PortInfo::GetUnlockCost() const { return WorldMgr::Instance().GetUnlockCostByIndex(2); }

bool PortInfo::CanUnlock() const { return CanAfford(GetUnlockCost(), CurrencyMgr::Instance().Gold()); }

void PortInfo::TryUnlock() {
  if (!CanUnlock()) return;
  CurrencyMgr::Instance().MinusCoin(GetUnlockCost());
  // The world's income at the moment of purchase is stored as the port's own. Both it and the
  // state are set before unlockAction, so listeners see a finished purchase.
  SetSecondIncome(WorldMgr::Instance().SecondIncome());
  SetState(UnlockState::Unlock);
  unlockAction();
  Send::SendMsg(SendType::UnlockPort);
  Quenvar::Bundles::SDKBundle::TrackCustomEvent("Unlock_Boat", {worldIndex, 1});
  ADHelper::Instance().CheckShowInterAD(InterAdType::UnlockPort, true);
}

void PortInfo::SetToWait() {
  SetState(UnlockState::WaitUnlock);
  waitAction();
}

bool PortInfo::Collect() {
  // Checked before the timer is reset, and even when nothing is waiting to be paid.
  if (collectTimer >= GAIN_DIAMOND_DURATION)
    ADHelper::Instance().CheckShowInterAD(InterAdType::PortCollect, true);
  collectTimer = 0;
  bool paid = false;
  if (m_portGold > 0) {
    CurrencyMgr::Instance().AddCoin(m_portGold);
    flyMoneyAction();
    // The count drops after the fly callback, which can still read the full pile, and before
    // SetPortGold, whose listeners must see the empty one.
    MoneyModelCount = 0;
    SetPortGold(0);
    paid = true;
  }
  if (m_portDiamond > 0) {
    CurrencyMgr::Instance().AddDiamond(m_portDiamond);
    flyDiamondAction();
    SetPortDiamond(0);
    paid = true;
  }
  if (!paid) return false;
  if (canTip) {
    // Sent only if tips were on; canTip then goes false and starts the cooldown in Update.
    Send::SendMsg(SendType::RefreshPortTip);
    canTip = false;
  }
  collectBox();
  return true;
}

void PortInfo::PortGainOnce() {
  MoneyModelCount += 2;
  const double gain = GetGain();
  // A NaN delivery is dropped; the bundles still land on the pier.
  SetPortGold(IsPayable(gain) ? m_portGold + gain : m_portGold);
  if (canTip) Send::SendMsg(SendType::RefreshPortTip);
}

// The gain scales with the seconds since the last collect. With a stored income of 100, 30
// seconds, an upgrade of 0.5 and a CEO bonus of 0.2 it is 100 * 30 / 5 * 1.5 * 1.2 = 1080. Right
// after a collect it is 0.
double PortInfo::GetGain() const {
  const double income = PortMgr::Instance().GetValue(worldIndex, BoatUpgradeType::Income);
  const double ceo = CEOMgr::Instance().GetTypeAddition(CEOSkillType::PortProfits);
  return m_secondIncome * collectTimer / 5 * (1 + income) * (1 + ceo);
}

void PortInfo::AddDiamond() {
  // While autoInUse is set, the diamond goes straight to the balance and never waits on the pier.
  if (ADMgr::Instance().autoInUse) {
    CurrencyMgr::Instance().AddDiamond(1);
    return;
  }
  SetPortDiamond(m_portDiamond + 1);
  if (canTip) Send::SendMsg(SendType::RefreshPortTip);
}

// Keeps one storey more than the upgrade count, so a count of 2 gives three. Storeys are only
// added, so places already taken stay taken.
void PortInfo::RefreshWorldData() {
  const auto count =
      static_cast<std::size_t>(PortMgr::Instance().GetValue(worldIndex, BoatUpgradeType::Count));
  while (canUseList.size() < count + 1) canUseList.emplace_back(VIEW_POS_PRE_LEVEL, true);
}

// Picks a random storey among those with a free place, then a random free place in it, and takes
// it at once. The caller must hand it back through ReleaseUseTower. Both results are -1 when the
// tower is full.
void PortInfo::GetViewPos(int& level, int& index) {
  level = -1;
  index = -1;
  std::vector<int> levels;
  for (std::size_t l = 0; l < canUseList.size(); ++l) {
    for (bool free : canUseList[l]) {
      if (!free) continue;
      levels.push_back(static_cast<int>(l));
      break;
    }
  }
  if (levels.empty()) return;
  level = levels[engine::Random::Range(0, static_cast<int>(levels.size()))];
  std::vector<bool>& seats = canUseList[level];
  std::vector<int> free;
  for (std::size_t i = 0; i < seats.size(); ++i) {
    if (seats[i]) free.push_back(static_cast<int>(i));
  }
  // `free` cannot be empty, because only storeys with a free place were listed.
  index = free[engine::Random::Range(0, static_cast<int>(free.size()))];
  seats[index] = false;
  // Both lists were built before the place was taken, so one storey with one place means the tower
  // has just filled up. ReleaseUseTower sends true once a place is free again.
  if (levels.size() == 1 && free.size() == 1) Send::SendMsg(SendType::CheckCreatePhotoPeople, {false});
}

void PortInfo::ReleaseUseTower(int level, int index) {
  if (level < 0 || level >= static_cast<int>(canUseList.size())) return;
  std::vector<bool>& seats = canUseList[level];
  if (index < 0 || index >= static_cast<int>(seats.size())) return;
  seats[index] = true;
  Send::SendMsg(SendType::CheckCreatePhotoPeople, {true});
}

// Pays out like Collect, but without the fly callbacks, the tip message or an interstitial.
void PortInfo::BankCurrency() {
  if (m_portGold > 0) CurrencyMgr::Instance().AddCoin(m_portGold);
  if (m_portDiamond > 0) CurrencyMgr::Instance().AddDiamond(m_portDiamond);
  MoneyModelCount = 0;
  SetPortGold(0);
  SetPortDiamond(0);
}

void PortInfo::Clear() {
  // Frees every place but keeps the number of storeys.
  for (auto& storey : canUseList) storey.assign(storey.size(), true);
  BankCurrency();
  diamondTimer = 0;
  collectTimer = 0;
}

void PortInfo::ResetAll() {
  SetState(UnlockState::Lock);
  SetSecondIncome(0);
}

// A layer holds 20 bundles, 4 along x and 5 along z. Bundle 27 is number 7 in layer 1: column 3,
// row 1, one layer up.
engine::Vector3 PortInfo::GetMoneyPos(int i) {
  const int inLayer = i % 20;
  return {static_cast<float>(inLayer % 4) * X_DIS, static_cast<float>(i / 20) * Y_DIS,
          static_cast<float>(inLayer / 4) * Z_DIS};
}

engine::Vector3 PortInfo::GetRandomPos() {
  return {engine::Random::Range(RANDOM_MIN_X, RANDOM_MAX_X), 0,
          engine::Random::Range(RANDOM_MIN_Z, RANDOM_MAX_Z)};
}

}  // namespace rw
