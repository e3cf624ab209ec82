#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/BroadcastCallBack.h"
#include "framework/Singleton.h"
#include "meta/BoostInfo.h"
#include "meta/BoostTimer.h"
#include "types/BoostType.h"

namespace rw {

// Timed income boosts, and the clock that offers the floating bonus. Each boost kind runs on the
// wall clock until its saved end; the multiples of the running kinds add up to the total that
// every floor gain is multiplied by.
class BoostMgr : public Singleton<BoostMgr> {
 public:
  // Seconds of positive income before the floating bonus is offered.
  static constexpr float MAX_SHOW_FLY_TIME = 60;

  void Init();
  void Clear();
  // The boost timers, then the floating-bonus clock, which counts while the current world earns
  // and no bonus is shown.
  void Update();

  // The summed multiple of the running boosts; 1 when that sum is not above 0.
  float GetTotalMul() const { return TotalMul > 0 ? TotalMul : 1.0f; }
  // "x6" while boosts add up to more than 1; no text otherwise.
  std::string GetBoostMulDes() const;
  // One more unit of the row `index`, used at once when `use`.
  void AddBoost(int index, bool use);
  BoostInfo* GetInfo(int index);
  BoostTimer* GetTimer(BoostType type);
  void AddTime(BoostType type, int64_t seconds);
  // Sums the running multiples; a change is announced with TotalBoostMulChange. Every start and
  // end of a run comes through here.
  void SetTotalMul();

  std::vector<std::unique_ptr<BoostInfo>> infoList;
  std::vector<std::unique_ptr<BoostTimer>> timerList;
  float TotalMul = 1;
  // A floating bonus has been offered and not yet hidden.
  bool IsShowFly = false;
  float curShowFlyTime = 0;

 private:
  // Some kind runs, as the last SetTotalMul found: only then are the timers walked in a frame.
  bool anyRunning_ = false;

  void InitMsg();
  void ClearMsg();
  void OnSaveGame(const MsgArgs& args);
  void OnHideFlyReward(const MsgArgs& args);
};

}  // namespace rw
