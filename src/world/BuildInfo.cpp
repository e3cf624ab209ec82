#include "world/BuildInfo.h"

#include "engine/core/Format.h"
#include "framework/LocalSave.h"
#include "world/DamItemInfo.h"

namespace rw {

BuildInfo::BuildInfo(DamItemInfo* damItemInfo_, BuildItemType type_, int maxCount_)
    : damItemInfo(damItemInfo_),
      type(type_),
      maxCount(maxCount_),
      key_(engine::Format("BuildResource_{0}_{1}_{2}_{3}", damItemInfo_->worldIndex, damItemInfo_->curIndex,
                          EnumName(type_), BUILD_FINISH_COUNT)) {
  m_buildFinishCount = LocalSave::GetInt(key_, 0);
}

void BuildInfo::SetBuildFinishCount(int value) {
  m_buildFinishCount = value;
  LocalSave::SetInt(key_, value);
}

void BuildInfo::AddBuildCount() {
  SetBuildFinishCount(m_buildFinishCount + 1);
  offsetCount -= 1;
  if (m_buildFinishCount == maxCount) damItemInfo->CheckFinishBuild();
  refreshCount();
  damItemInfo->refreshTotalBuild();
}

void BuildInfo::ResetAll() {
  SetBuildFinishCount(0);
  offsetCount = 0;
}

}  // namespace rw
