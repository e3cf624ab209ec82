// One tow-boat upgrade line of one world: the number of tow boats, their speed or their profit.
#pragma once

#include <string>

#include "framework/SavedField.h"
#include "types/PullType.h"

namespace rw {

struct RefPull;

// Its level is saved the moment it changes; the price of the next level lies on the dam's curves.
class PullItemInfo {
 public:
  static constexpr const char* LEVEL = "LEVEL";
  // What the Speed and Profit lines give at level 0.
  static constexpr double BASE_VALUE = 1.2;

  PullItemInfo(int worldIndex, const RefPull& refPull);
  PullItemInfo(const PullItemInfo&) = delete;
  PullItemInfo& operator=(const PullItemInfo&) = delete;

  int Level() const { return m_level; }
  void SetLevel(int value) { m_level.Set(value); }
  PullType Type() const;

  std::string GetKey(const char* key) const;
  // Gold price of the next level; 0 at the top.
  double GetCost() const;
  double GetValue() const;
  bool IsMax() const;
  bool CanUpgrade() const;
  // A level the player cannot pay yet but costs less than the free-cash reward: offered for an ad.
  bool CanADUpgrade() const;
  // One level more: paid with gold when affordable and below the top, or free as an ad's reward.
  bool TryUpgrade(bool isFree);
  // The world reset: level 1.
  void Reset() { SetLevel(1); }

  const int worldIndex;
  const RefPull* const refPull;

 private:
  SavedField<int> m_level;
};

}  // namespace rw
