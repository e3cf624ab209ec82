#pragma once

#include "framework/SavedField.h"
#include "world/BuildItemType.h"
#include "world/CallbackList.h"

namespace rw {

class DamItemInfo;

// One resource of one floor's construction: how many pieces the floor needs, how many were
// delivered (saved) and how many workers have reserved on their way (not saved).
class BuildInfo {
 public:
  static constexpr const char* BUILD_FINISH_COUNT = "BUILD_FINISH_COUNT";

  BuildInfo(DamItemInfo* damItemInfo, BuildItemType type, int maxCount);

  int BuildFinishCount() const { return m_buildFinishCount; }
  void SetBuildFinishCount(int value) { m_buildFinishCount.Set(value); }

  // Delivered and reserved pieces cover the need.
  bool CheckFinish() const { return m_buildFinishCount + offsetCount >= maxCount; }
  // Delivered pieces cover the need.
  bool CheckRealFinish() const { return m_buildFinishCount >= maxCount; }
  int GetLeftCount() const { return maxCount - offsetCount - m_buildFinishCount; }

  void AddBuildOffset(int count) { offsetCount += count; }
  // One piece arrived: counted, its reservation released; the floor checks for completion when
  // this resource is complete.
  void AddBuildCount();
  void ADMinusOffset(int count) { offsetCount -= count; }
  void Clear() { offsetCount = 0; }
  void ResetAll();

  DamItemInfo* damItemInfo;
  BuildItemType type;
  int maxCount;
  int offsetCount = 0;
  CallbackList<> refreshCount;

 private:
  SavedField<int> m_buildFinishCount;
};

}  // namespace rw
