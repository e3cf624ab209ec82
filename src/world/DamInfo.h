#pragma once

#include <memory>
#include <vector>

#include "world/BuildItemType.h"
#include "world/CallbackList.h"
#include "world/DamCurves.h"
#include "world/DamItemInfo.h"

namespace rw {

// The dam of one world: its five floors, created in index order, and the sums and routes over them.
// Construction messages go to the floor being built, the first one in `WaitCount`.
class DamInfo {
 public:
  static constexpr int MAX_BAM = DamCurves::FLOORS_PER_WORLD;

  explicit DamInfo(int worldIndex);

  void Update();
  void Clear();
  void ResetAll();
  void RefreshWorldData();
  void RefreshAllFloorGain();
  void CEOUpgrade();

  // Money per second of the open floors.
  double GetIncome() const;
  // Offers the floor after `index`, which has just opened.
  void SetToWait(int index);
  bool IsLastFloorCanUnlock() const;
  int GetCanUpgradeCount() const;
  int GetUnlockCount() const;
  // The master curves, for the current world's facilities.
  double GetUnlockCostByIndex(int index) const;
  double GetUpgradeCostByIndexLevel(int damIndex, int taragetLevel) const;
  double GetSecondIncomeByIndexLevel(int damIndex, int targetLevel) const;
  // Levels of open floors 2 to 4, a prestiged floor counting as fully levelled.
  int GetDamLevelForFactory() const;
  void CollectOffsetGold();
  int GetWaitCountIndex() const;
  int GetBuildingIndex() const;

  bool CheckCurFinish() const;
  BuildItemType GetCurBuildType() const;
  int GetBuildLeftCount() const;
  void AddBuildOffset(int count);
  void AddBuildCount(BuildItemType itemType);
  void ADMinusOffset(BuildItemType type, int count);
  void AddUseTree();
  int GetUseTreeCount(int index) const;

  const int worldIndex;
  std::vector<std::unique_ptr<DamItemInfo>> infoList;
  CallbackList<int> createNewAction;

 private:
  DamItemInfo* Building() const;
};

}  // namespace rw
