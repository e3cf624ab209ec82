// One scanner gate over the lock lanes of a lock world.
#pragma once

#include "facilities/common/AdUnlockSpot.h"
#include "world/CallbackList.h"

namespace rw {

// Opened by a rewarded ad, asked for only while it waits; then every lock boat that ends its move
// through one of its lanes makes it pay its once gain.
class ScanningSpotInfo : public AdUnlockSpot {
 public:
  ScanningSpotInfo(int world, int index) : AdUnlockSpot("ScanningSpot_{0}_{1}_{2}", world, index) {}

  bool CanUnlock() const { return State() == UnlockState::WaitUnlock; }
  void TryUnlock() {
    if (CanUnlock()) AdUnlockSpot::TryUnlock();
  }
  void SetToWait() {
    if (State() != UnlockState::Unlock) AdUnlockSpot::SetToWait();
  }
  void TryGetGain() { gainOnce(); }

  // The scanner's view pays.
  CallbackList<> gainOnce;
};

}  // namespace rw
