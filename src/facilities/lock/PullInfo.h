// The tow-boat model of a lock world: how many tow boats it owns and their two multipliers.
#pragma once

#include "types/PullType.h"
#include "world/CallbackList.h"

namespace rw {

// Derived from the world's tow-boat lines on every world refresh and kept up by each purchase;
// nothing of it is saved.
class PullInfo {
 public:
  explicit PullInfo(int worldIndex_) : worldIndex(worldIndex_) {}
  PullInfo(const PullInfo&) = delete;
  PullInfo& operator=(const PullInfo&) = delete;

  void RefreshWorldData();
  // A line of the current world was raised.
  void PullUpgrade(PullType type);
  void RefreshEnableUnlock() { enableUnlock(); }
  void Clear() {}
  void ResetAll() {}

  const int worldIndex;
  int unlockCount = 0;
  float moveSpeedMul = 0;
  double profitMul = 0;

  CallbackList<> enableUnlock;
  CallbackList<> unlockOnce;
  CallbackList<> refreshSpeed;
  CallbackList<> refreshProfit;
};

}  // namespace rw
