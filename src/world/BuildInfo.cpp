/*
 * Keeps the delivered and reserved counts of one resource; the delivered count is saved under a
 * key of world, floor and resource.
 */
#include "world/BuildInfo.h"

#include <limits>

#include "engine/core/Format.h"
#include "world/DamItemInfo.h"

namespace rw {

BuildInfo::BuildInfo(DamItemInfo* damItemInfo_, BuildItemType type_, int maxCount_)
    : damItemInfo(damItemInfo_),
      type(type_),
      maxCount(maxCount_),
      m_buildFinishCount(engine::Format("BuildResource_{0}_{1}_{2}_{3}", damItemInfo_->worldIndex,
                                        damItemInfo_->curIndex, EnumName(type_), BUILD_FINISH_COUNT),
                         0, SavedRange<int>{0, std::numeric_limits<int>::max()}) {
  m_buildFinishCount.Load();
}

void BuildInfo::AddBuildCount() {
  SetBuildFinishCount(m_buildFinishCount + 1);
  // One more delivered and one fewer reserved leave the sum, and so CheckFinish, unchanged.
  offsetCount -= 1;
  // Equality makes the floor check run on the completing piece only: with a need of 10, at 10 but
  // not at 11.
  if (m_buildFinishCount == maxCount) damItemInfo->CheckFinishBuild();
  refreshCount();
  damItemInfo->refreshTotalBuild();
}

void BuildInfo::ResetAll() {
  SetBuildFinishCount(0);
  offsetCount = 0;
}

}  // namespace rw
