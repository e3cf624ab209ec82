#pragma once

#include "framework/Singleton.h"

namespace rw {

// The timed ad boosts (auto collect, double gain). Until the boosts are built, neither runs.
class ADMgr : public Singleton<ADMgr> {
 public:
  void Init() {}
  void Update() {}

  bool autoInUse = false;
  bool doubleInUse = false;
};

}  // namespace rw
