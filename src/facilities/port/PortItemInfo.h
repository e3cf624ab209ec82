// One diamond-priced port upgrade of one world.
#pragma once

#include <string>

#include "framework/SavedField.h"
#include "types/BoatUpgradeType.h"

namespace rw {

struct RefBoatUpgrade;

// One row of the port upgrades for one world: the number of boats (tower storeys in lock worlds)
// or the income of each delivery. The level starts at 1 and is saved the moment it changes; the
// next level costs diamonds.
class PortItemInfo {
 public:
  static constexpr const char* LEVEL = "LEVEL";

  PortItemInfo(int worldIndex, const RefBoatUpgrade& refBoatUpgrade);
  PortItemInfo(const PortItemInfo&) = delete;
  PortItemInfo& operator=(const PortItemInfo&) = delete;

  int Level() const { return m_level; }
  void SetLevel(int value) { m_level.Set(value); }
  BoatUpgradeType Type() const;

  // Diamonds for the next level; the level after `level` of an upgrade of that type.
  double GetCost() const { return CostAt(Type(), m_level); }
  static double CostAt(BoatUpgradeType type, int level);
  double GetValue() const { return ValueAt(Type(), m_level); }
  static double ValueAt(BoatUpgradeType type, int level);
  // The value as the upgrade window shows it: the boats, or the income bonus in percent.
  std::string GetDescValue() const;
  bool IsMax() const;
  bool CanUpgrade() const;
  bool TryUpgrade();
  void Reset() { SetLevel(1); }
  std::string GetKey(const char* fieldName) const;

  const int worldIndex;
  const RefBoatUpgrade* const refBoatUpgrade;

 private:
  SavedField<int> m_level;
};

}  // namespace rw
