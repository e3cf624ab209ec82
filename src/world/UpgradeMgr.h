#pragma once

#include "framework/Singleton.h"
#include "world/ProfitType.h"

namespace rw {

// The research upgrades. Until research can be bought no line has a level, so no kind adds anything.
class UpgradeMgr : public Singleton<UpgradeMgr> {
 public:
  void Init() {}

  // The summed research effect of a kind over the current world's lines and the global ones.
  float GetProfit(ProfitType /*type*/) const { return 0.0f; }
};

}  // namespace rw
