#pragma once

#include <string>

#include "framework/SavedField.h"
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
  static constexpr const char* UNLOCK_STATE = "UNLOCK_STATE";
  static constexpr const char* GAIN = "GAIN";
  static constexpr const char* CUR_GAIN = "CUR_GAIN";
  static constexpr float baseDuration = 60;
  // One fill is this many seconds of the income per second at purchase.
  static constexpr double kGainSeconds = 10;

  DynamoItemInfo(int worldIndex, int curIndex);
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
  float GetGainPercent() const { return gainTimer / gainDuration; }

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

 private:
  std::string Key(const char* field) const;

  SavedField<UnlockState> m_state;
  SavedField<double> m_gain;
  SavedField<double> m_curGain;
};

}  // namespace rw
