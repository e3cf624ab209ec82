#pragma once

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
  void SetABGroupId(int value);

 private:
  int m_ABGroupId = 0;
};

}  // namespace rw
