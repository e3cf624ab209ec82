#pragma once

#include <string>

#include "framework/SavedField.h"
#include "world/CallbackList.h"

namespace rw {

// One build worker of one world: hired or not, levelled from 1 to 100. The level sets the walking
// speed and, in steps, how many pieces the worker carries per trip; hire and level prices sit on
// the current world's master price curves. Level and hired flag are saved the moment they change.
class BuildItemInfo {
 public:
  static constexpr int MAX_LEVEL = 100;
  static constexpr const char* IS_UNLOCK = "IS_UNLOCK";
  static constexpr const char* LEVEL = "LEVEL";
  // The levels at which the capacity grows by one; the step after the last lies beyond level 100.
  static constexpr int CAPACITY_STEPS[] = {1, 5, 11, 19, 29, 47, 68, 92, 119};

  BuildItemInfo(int worldIndex, int curIndex);
  BuildItemInfo(const BuildItemInfo&) = delete;
  BuildItemInfo& operator=(const BuildItemInfo&) = delete;

  int Level() const { return m_level; }
  void SetLevel(int value) { m_level.Set(value); }
  bool IsUnlock() const { return m_isUnlock; }
  void SetIsUnlock(bool value) { m_isUnlock.Set(value); }

  double GetUnlockCost() const;
  double GetUpgradeCost() const { return GetUpgradeCost(m_level); }
  // The price of raising a worker of this index from `level` to the next level.
  double GetUpgradeCost(int level) const;
  bool IsMax() const { return m_level >= MAX_LEVEL; }
  bool CanUpgrade() const;
  bool CanUnlock() const;
  // How many levels a rewarded ad grants: 0 unless the worker is hired, below the top level and
  // the next level is more than the gold at hand.
  int CanFreeUpgradeCount() const;
  bool CheckCanAD() const { return CanFreeUpgradeCount() > 0; }
  bool TryUpgrade(bool isFree, int count);
  void TryUnlock();
  // Progress from the last capacity step towards the next one, 0 to 1.
  float GetNextCapacityProgress() const;
  void Reset();
  // The construction tutorial hires the first worker of every world.
  void GuideUnlockFirst() { SetIsUnlock(true); }

  const int worldIndex;
  const int curIndex;
  float speed = 0;
  int capacity = 0;
  int lastCapacityLevel = 1;
  int nextCapacityLevel = 5;
  CallbackList<> unlockAction;
  CallbackList<> upgradePeople;

 private:
  std::string Key(const char* field) const;
  void RefreshData();

  SavedField<bool> m_isUnlock;
  SavedField<int> m_level;
};

}  // namespace rw
