#pragma once

#include <string>

#include "framework/SavedField.h"
#include "framework/SendType.h"
#include "meta/InterAdType.h"
#include "world/CallbackList.h"
#include "world/UnlockState.h"

namespace rw {

struct RefDynamo;

// One generator: offered once the dam has opened enough floors, bought for a master unlock price,
// then filling with money on a 60 s cycle. What one fill adds is fixed at purchase from the
// world's income per second; research and CEO bonuses scale it. State, fill amount and the money
// waiting are saved the moment they change.
class DynamoItemInfo {
 public:
  // What tells one kind of such a filling purchase from another: the save keys, the message and
  // analytics event of a purchase and the interstitial occasion it offers.
  struct Kind {
    const char* keyFormat;
    SendType unlockMsg;
    const char* unlockEvent;
    InterAdType interAdType;
  };

  static constexpr const char* UNLOCK_STATE = "UNLOCK_STATE";
  static constexpr const char* GAIN = "GAIN";
  static constexpr const char* CUR_GAIN = "CUR_GAIN";
  static constexpr float baseDuration = 60;
  // One fill is this many seconds of the income per second at purchase.
  static constexpr double kGainSeconds = 10;

  DynamoItemInfo(int world, int index) : DynamoItemInfo(kGenerator, world, index) {}
  DynamoItemInfo(const DynamoItemInfo&) = delete;
  DynamoItemInfo& operator=(const DynamoItemInfo&) = delete;

  UnlockState State() const { return m_state; }
  void SetState(UnlockState value) { m_state.Set(value); }
  double Gain() const { return m_gain; }
  void SetGain(double value) { m_gain.Set(value); }
  double CurGain() const { return m_curGain; }
  void SetCurGain(double value) { m_curGain.Set(value); }

  void Update();
  void Clear();
  void ResetAll();
  void RefreshData();
  void GainOnce();
  double GetUnlockCost() const;
  bool CanUnlock() const;
  void TryUnlock();
  // The dam of the current world has the floors this generator waits for.
  bool CheckCanWait() const;
  bool TryCollect();
  bool CanCollect() const { return m_curGain > 0; }
  float GetLeftTime() const { return gainDuration - gainTimer; }
  // A cycle cut to nothing by the CEO bonus reads as always full.
  float GetGainPercent() const { return gainDuration > 0 ? gainTimer / gainDuration : 1; }

  const int worldIndex;
  const int curIndex;
  const RefDynamo* const refDynamo;
  float gainTimer = 0;
  float gainDuration = baseDuration;
  float refreshTimer = 0;
  float refreshDuration = 1;
  float autoTimer = 0;
  float autoDuration = 1;
  double effMul = 0;
  double ceoMul = 0;
  CallbackList<> refreshTimeAction;
  CallbackList<> refreshGainAction;
  CallbackList<> unlockAction;

 protected:
  DynamoItemInfo(const Kind& kind, int worldIndex, int curIndex);

 private:
  static constexpr Kind kGenerator{"Dynamo_{0}_{1}_{2}", SendType::UnlockDynamo, "Unlock_Dynamo",
                                   InterAdType::UnlockDynamo};

  std::string Key(const char* field) const;

  const Kind& kind;

  SavedField<UnlockState> m_state;
  SavedField<double> m_gain;
  SavedField<double> m_curGain;
};

}  // namespace rw
