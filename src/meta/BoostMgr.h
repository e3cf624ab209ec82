#pragma once

#include "framework/Singleton.h"

namespace rw {

// Timed income boosts. Until boosts can be bought none runs, so every floor gain is multiplied by 1.
class BoostMgr : public Singleton<BoostMgr> {
 public:
  void Init() {}
  void Update() {}

  // The summed multiple of the running boosts; 1 when that sum is not above 0.
  float GetTotalMul() const { return 1.0f; }
};

}  // namespace rw
