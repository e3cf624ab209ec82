#pragma once

#include "framework/BroadcastCallBack.h"
#include "framework/Singleton.h"

namespace rw {

// Timed income boosts, and the clock that offers the floating bonus. Until boosts can be bought
// none runs, so every floor gain is multiplied by 1.
class BoostMgr : public Singleton<BoostMgr> {
 public:
  // Seconds of positive income before the floating bonus is offered.
  static constexpr float MAX_SHOW_FLY_TIME = 60;

  void Init();
  // The floating-bonus clock counts while the current world earns and no bonus is shown.
  void Update();

  // The summed multiple of the running boosts; 1 when that sum is not above 0.
  float GetTotalMul() const { return 1.0f; }

  // A floating bonus has been offered and not yet hidden.
  bool IsShowFly = false;
  float curShowFlyTime = 0;

 private:
  void OnHideFlyReward(const MsgArgs& args);
};

}  // namespace rw
