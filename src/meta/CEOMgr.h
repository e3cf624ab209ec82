#pragma once

#include "framework/Singleton.h"
#include "types/CEOSkillType.h"

namespace rw {

// The CEO roster. Until CEOs can be hired, no skill adds anything.
class CEOMgr : public Singleton<CEOMgr> {
 public:
  void Init() {}
  float GetTypeAddition(CEOSkillType) const { return 0.0f; }
};

}  // namespace rw
