/*
 * Runs one money generator through offer, purchase and repeated fills. The constructor loads the
 * saved state and amounts, then RefreshData takes in the bonuses. Update does nothing until the
 * state is Unlock; from then on its timers drive the fills, a refresh callback and, while ADMgr
 * has auto mode in use, the collecting. A fill only raises the waiting money, and TryCollect is
 * what moves it to the wallet.
 */
#include "world/DynamoItemInfo.h"

#include <cmath>
#include <limits>

#include "engine/core/Format.h"
#include "engine/core/Time.h"
#include "framework/CurrencyMgr.h"
#include "framework/Send.h"
#include "framework/refdata/RefDynamo.h"
#include "meta/ADHelper.h"
#include "meta/ADMgr.h"
#include "meta/CEOMgr.h"
#include "sdk/core/SDKBundle.h"
#include "world/UpgradeMgr.h"
#include "world/WorldMgr.h"

namespace rw {

// The save keys are built from kind and both indices, so those members must stay declared ahead of
// the saved fields. Configuration rows count from 1: generator 0 reads row 1.
DynamoItemInfo::DynamoItemInfo(const Kind& kind_, int worldIndex_, int curIndex_)
    : worldIndex(worldIndex_),
      curIndex(curIndex_),
      refDynamo(RefDynamo::GetRefByIndex(curIndex_ + 1)),
      kind(kind_),
      m_state(Key(UNLOCK_STATE), UnlockState::Lock),
      m_gain(Key(GAIN), 0),
      m_curGain(Key(CUR_GAIN), 0) {
  m_gain.Load();
  m_state.Load();
  m_curGain.Load();
  RefreshData();
}

// Generator 1 of world 0 keeps its fill amount under "Dynamo_0_1_GAIN".
std::string DynamoItemInfo::Key(const char* field) const {
  return engine::Format(kind.keyFormat, worldIndex, curIndex, field);
}

void DynamoItemInfo::Update() {
  if (m_state != UnlockState::Unlock) return;
  const float dt = engine::Time::deltaTime;
  gainTimer += dt;
  if (gainTimer >= gainDuration) {
    // Restarts from zero without carrying the overshoot, so one long frame yields at most one
    // fill.
    gainTimer = 0;
    GainOnce();
  }
  refreshTimer += dt;
  if (refreshTimer >= refreshDuration) {
    refreshTimer = 0;
    refreshTimeAction();
  }
  if (ADMgr::Instance().autoInUse) {
    autoTimer += dt;
    if (autoTimer >= autoDuration) {
      autoTimer = 0;
      TryCollect();
    }
  }
}

void DynamoItemInfo::Clear() {
  gainTimer = 0;
  refreshTimer = 0;
}

void DynamoItemInfo::ResetAll() {
  SetState(UnlockState::Lock);
  SetGain(0);
  SetCurGain(0);
}

void DynamoItemInfo::RefreshData() {
  const CEOMgr& ceo = CEOMgr::Instance();
  effMul = UpgradeMgr::Instance().GetProfit(ProfitType::Efficiency);
  ceoMul = ceo.GetTypeAddition(CEOSkillType::DynamoProfits);
  // The CEO value is added to the 60 s, so a shorter cycle needs a negative one: -10 gives 50 s.
  gainDuration = baseDuration + ceo.GetTypeAddition(CEOSkillType::DynamoTime);
}

void DynamoItemInfo::GainOnce() {
  // The bonuses are summed before they multiply: a gain of 100 with effMul 0.5 and ceoMul 0.25
  // adds 175.
  SetCurGain(m_curGain + m_gain * (effMul + 1 + ceoMul));
  refreshGainAction();
}

// Without its configuration row a generator is never offered and has no price.
double DynamoItemInfo::GetUnlockCost() const {
  if (refDynamo == nullptr) return std::numeric_limits<double>::infinity();
  return WorldMgr::Instance().GetUnlockCostByIndex(refDynamo->SpendIndex);
}

// A price that overflowed to infinity is never affordable: paying it would leave no number in the
// wallet.
bool DynamoItemInfo::CanUnlock() const {
  const double price = GetUnlockCost();
  return std::isfinite(price) && CurrencyMgr::Instance().Gold() >= price;
}

void DynamoItemInfo::TryUnlock() {
  if (!CanUnlock()) return;
  CurrencyMgr::Instance().MinusCoin(GetUnlockCost());
  SetState(UnlockState::Unlock);
  // An income of 50 per second at this moment makes the fill 500 before bonuses. It is set ahead
  // of the callbacks below, so they see the final state and amount.
  SetGain(WorldMgr::Instance().SecondIncome() * kGainSeconds);
  unlockAction();
  Send::SendMsg(kind.unlockMsg, {curIndex});
  Quenvar::Bundles::SDKBundle::TrackCustomEvent(kind.unlockEvent, {worldIndex, curIndex + 1});
  ADHelper::Instance().CheckShowInterAD(kind.interAdType, true);
}

bool DynamoItemInfo::CheckCanWait() const {
  return refDynamo != nullptr && WorldMgr::Instance().GetUnlockDamCount() >= refDynamo->UnlockIndex;
}

bool DynamoItemInfo::TryCollect() {
  if (m_curGain <= 0) return false;
  CurrencyMgr::Instance().AddCoin(m_curGain);
  // Emptied before the callback, so listeners read zero waiting money.
  SetCurGain(0);
  refreshGainAction();
  return true;
}

}  // namespace rw
