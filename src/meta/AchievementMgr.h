#pragma once

#include "framework/Singleton.h"

namespace rw {

// Per-world achievements. Until they can be completed no world has a record, so none adds profit.
class AchievementMgr : public Singleton<AchievementMgr> {
 public:
  void InitDic() {}
  void InitMsg() {}

  // The profit factor of the world's completed achievements; 0 when the world has no record.
  float GetProfit(int /*worldID*/) const { return 0.0f; }
};

}  // namespace rw
