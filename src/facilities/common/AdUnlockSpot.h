// One spot of a facility that opens only through a rewarded ad: a fishing arm, a show spot.
#pragma once

#include <string>

#include "framework/SavedField.h"
#include "world/UnlockState.h"

namespace rw {

// Spot `curIndex` of one world: waiting, then opened by a rewarded ad. What it pays per payment is
// fixed when it opens, from the world's money per second and twice the previous spot's amount,
// whichever is more. State and amount are saved the moment they change; spot 0 starts waiting.
class AdUnlockSpot {
 public:
  static constexpr const char* ONCE_GAIN = "ONCE_GAIN";
  static constexpr const char* UNLOCK_STATE = "UNLOCK_STATE";
  // A spot's amount is this many seconds of a third of the money per second.
  static constexpr double GAIN_TIME = 3.25;

  AdUnlockSpot(const AdUnlockSpot&) = delete;
  AdUnlockSpot& operator=(const AdUnlockSpot&) = delete;

  UnlockState State() const { return m_state; }
  void SetState(UnlockState value) { m_state.Set(value); }
  double OnceGain() const { return m_onceGain; }
  void SetOnceGain(double value) { m_onceGain.Set(value); }

  // Asks for the rewarded ad; only a granted one opens the spot.
  void TryUnlock();
  void SuccessAD();
  void SetToWait() { SetState(UnlockState::WaitUnlock); }
  void ResetAll();
  std::string GetKey(const char* fieldName) const;

  const int worldIndex;
  const int curIndex;

 protected:
  // `keyFormat` names the facility: "FishingSpot_{0}_{1}_{2}".
  AdUnlockSpot(const char* keyFormat, int worldIndex, int curIndex);
  ~AdUnlockSpot() = default;

 private:
  const char* const m_keyFormat;
  SavedField<double> m_onceGain;
  SavedField<UnlockState> m_state;
};

}  // namespace rw
