// One robotic-arm fishing spot of a Normal world.
#pragma once

#include "facilities/common/AdUnlockSpot.h"

namespace rw {

// Opened by a rewarded ad; every fish its arm lands pays the spot's once gain.
class FishingSpotInfo : public AdUnlockSpot {
 public:
  FishingSpotInfo(int world, int index) : AdUnlockSpot("FishingSpot_{0}_{1}_{2}", world, index) {}
};

}  // namespace rw
