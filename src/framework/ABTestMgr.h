#pragma once

#include "framework/SavedField.h"
#include "framework/SingletonMonoBehavior.h"

namespace rw {

// Holds the player's A/B test group, saved as "AB_GROUP_ID".
class ABTestMgr : public SingletonMonoBehavior<ABTestMgr> {
 public:
  static constexpr const char* AB_GROUP_ID = "AB_GROUP_ID";

  void Init() {}
  void ChangeABTestType(int /*abGroupId*/) {}
  void ApplySpeedDuration() {}

  int ABGroupId() const { return m_ABGroupId; }
  // Stores the group and saves it.
  void SetABGroupId(int value) { m_ABGroupId.Set(value); }

 private:
  // Written only: the game never reads the group back.
  SavedField<int> m_ABGroupId{AB_GROUP_ID, 0};
};

}  // namespace rw
