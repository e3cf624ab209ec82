// One spot of the aquatic show of a Glacier world.
#pragma once

#include "facilities/common/AdUnlockSpot.h"
#include "world/CallbackList.h"

namespace rw {

// Opened by a rewarded ad; once open it pays its once gain every 3 s while its world is current.
// The interval is not saved: entering the world again starts it from 0.
class AquaticShowItemInfo : public AdUnlockSpot {
 public:
  static constexpr float AQUATIC_SHOW_GAIN_TIME = 3.0f;

  AquaticShowItemInfo(int world, int index) : AdUnlockSpot("AquaticShowItem_{0}_{1}_{2}", world, index) {}

  // The payment step of an open spot.
  void Update();

  float gainTimer = 0;
  // A payment is due; the view pays it.
  CallbackList<> gainOnce;
};

}  // namespace rw
