#pragma once

#include <string>

#include "framework/SavedField.h"
#include "types/FactoryUpgradeType.h"

namespace rw {

struct RefFactoryUpgrade;

// One factory upgrade line of one world: its level, saved the moment it changes, the price of the
// next level on the dam's upgrade curve and what the line gives at its level.
class FactoryUpgradeInfo {
 public:
  static constexpr const char* LEVEL = "LEVEL";
  // Free levels of the ad a player may take in one day.
  static constexpr int MAX_AD_PER_DAY = 10;

  FactoryUpgradeInfo(int worldIndex, const RefFactoryUpgrade& refFactoryUpgrade);
  FactoryUpgradeInfo(const FactoryUpgradeInfo&) = delete;
  FactoryUpgradeInfo& operator=(const FactoryUpgradeInfo&) = delete;

  int Level() const { return m_level; }
  void SetLevel(int value) { m_level.Set(value); }
  FactoryUpgradeType Type() const;

  // Gold price of the next level; 0 at the top.
  double GetCost() const;
  bool CheckMax() const;
  double GetValue() const;
  double GetValueByLevel(int level) const;
  // The dam floor index and level whose curves price and value the next level.
  void GetLevelData(int& damIndex, int& targetLevel) const;
  bool CheckCanUpgrade() const;
  bool CheckCanADUpgrade() const;
  // One level more: paid when the gold covers it, or free as the ad's reward; never past the top.
  bool TryUpgrade(bool isFree);
  // The world reset: level 1.
  void Reset();

  const int worldIndex;
  const RefFactoryUpgrade* const refFactoryUpgrade;

 private:
  std::string Key() const;

  SavedField<int> m_level;
};

}  // namespace rw
