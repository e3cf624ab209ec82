#pragma once

#include <string>

#include "framework/SavedField.h"
#include "framework/refdata/RefUpgrade.h"

namespace rw {

// One research line: a Common line of one world, bought with gold, or a global Epic line
// (world 0), bought with diamonds. Its level is saved the moment it changes.
class UpgradeInfo {
 public:
  static constexpr const char* UPGRADE_LV_KEY = "{0}_UpgradeLv";

  UpgradeInfo(const RefUpgrade& refUpgrade, int worldIndex);
  UpgradeInfo(const UpgradeInfo&) = delete;
  UpgradeInfo& operator=(const UpgradeInfo&) = delete;

  int Lv() const { return m_Lv; }
  void SetLv(int value) { m_Lv.Set(value); }
  // The store key of the level: line numbers of worlds 1 to 3 and the global lines share one
  // numbering, later worlds add their id.
  std::string GetKey() const;

  bool IsMax() const { return m_Lv >= refUpgrade->Max; }
  float GetLvProgress() const;
  // The price of the next level, with the current ResearchCost discount.
  double GetCost() const;
  // The price of going from level `lv` to `lv + 1` under the discount `researchProfit`.
  double GetCost(int lv, float researchProfit) const;
  bool CanUpgrade() const;
  // The bonus at level `lv`, or at the current level for 0.
  float GetProfit(int lv) const;
  std::string GetProfitStr(int lv) const;
  std::string GetDesc() const;
  bool IsUnLock() const;
  // How many levels a rewarded ad grants: 0 unless the line is open, below its top and its next
  // level is more than the wallet holds.
  int CanFreeUpgradeCount() const;
  void Upgrade(bool isFree, int count);
  void Reset() { SetLv(0); }

  const RefUpgrade* const refUpgrade;
  int worldIndex;

 private:
  void InitData() { m_Lv.Load(); }
  double Wallet() const;

  SavedField<int> m_Lv;
};

}  // namespace rw
