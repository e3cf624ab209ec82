#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/SavedField.h"
#include "world/BuildInfo.h"
#include "world/BuildItemType.h"
#include "world/CallbackList.h"
#include "world/DamCurves.h"
#include "world/UnlockState.h"

namespace rw {

struct RefFloor;

// One dam floor (a lock lane in lock worlds): offered, bought, built, opened, levelled from 1 to
// 25 and prestiged. Its unlock and upgrade prices are the master price curves of the economy; an
// open floor produces money on a frame-time timer. Level, prestige, state, uncollected money and
// felled trees are saved the moment they change.
class DamItemInfo {
 public:
  static constexpr int STEP_MUL = DamCurves::STEP_MUL;
  static constexpr int MAX_LEVEL = DamCurves::MAX_LEVEL;
  static constexpr float collectDuration = 0.05f;
  static constexpr float minuteToSecond = 60;
  static constexpr float takeOnceTime = 15;

  DamItemInfo(int worldIndex, int curIndex);
  DamItemInfo(const DamItemInfo&) = delete;
  DamItemInfo& operator=(const DamItemInfo&) = delete;

  int Level() const { return m_level; }
  void SetLevel(int value) { m_level.Set(value); }
  int PrestigeLv() const { return m_prestigeLv; }
  void SetPrestigeLv(int value) { m_prestigeLv.Set(value); }
  UnlockState State() const { return m_state; }
  void SetState(UnlockState value) { m_state.Set(value); }
  double OffsetGold() const { return m_offsetGold; }
  void SetOffsetGold(double value) { m_offsetGold.Set(value); }
  int UseTree() const { return m_useTree; }
  void SetUseTree(int value) { m_useTree.Set(value); }
  int CurStepLevel() const { return m_level % STEP_MUL; }
  const std::vector<std::unique_ptr<BuildInfo>>& BuildInfoList() const { return buildInfoList; }

  // Prices and curves (DamCurves), from the floor's own values and the bonuses of the moment.
  double GetUnlockCost(int index) const;
  double GetUpgradeCost() const;
  double GetUpgradeCostByLevel(int damIndex, int targetLevel) const;
  float GetSpeed();
  double GetGain(int level) const;
  double GetPerSecondIncome() const;
  double GetSecondIncomeByLevel(int level) const;
  double GetPrestigeProfit(int lv) const;

  bool CanUnlock() const;
  bool CanUpgrade() const;
  bool IsMax() const { return m_level > MAX_LEVEL - 1; }
  bool IsPrestigeMax() const { return m_prestigeLv >= curIndex + 1; }
  bool CanReset() const { return m_level >= MAX_LEVEL && m_prestigeLv < curIndex + 1; }
  bool CheckAllMax() const { return m_level >= MAX_LEVEL && m_prestigeLv >= curIndex + 1; }
  bool CheckNextStageMax() const { return m_prestigeLv + 1 >= curIndex + 1; }
  int GetShowStep() const { return m_level / STEP_MUL; }
  float GetStepProgress() const;

  // Life cycle.
  void TryUnlock();
  void SetToWaitTime();
  void SetToCountFinish();
  void Unlock();
  bool TryUpgrade();
  void PrestigeUpgrade();

  // The floor's clock: production and the collection steps. The dam of a lock world never runs it.
  void Update();
  void Clear();
  void ResetAll();
  void RefreshProfit(bool isInit);
  void RefreshData(bool isCEOUpgrade);
  void GainOnce(float extraGain);
  void CollectOffsetGold();

  // Lock lanes.
  float GetPullTime(bool isLastStep) const;
  float GetDragSpeed() const;

  // Construction.
  void AnalysBuildResource();
  bool CheckCurFinish() const;
  BuildItemType GetCurBuildType() const;
  int GetBuildLeftCount() const;
  void AddBuildOffset(int count);
  void AddBuildCount(BuildItemType itemType);
  void ADMinusOffset(BuildItemType type, int count);
  void CheckFinishBuild();
  float GetTotalBuildRate() const;

  const int worldIndex;
  const int curIndex;
  const int lineIndex;
  const RefFloor* refFloor;

  int maxCount = 0;
  float TotalUnlockTime = 0;
  float CurTotalTime = 0;
  double gain = 0;
  float produceTimer = 0;
  float productTime = 0;
  double CurPrestigeProfit = 1;
  float ConveyorSpeedMul = 1;
  float productPriceMul = 1;
  float revenueMul = 1;
  float achieveProfit = 1;
  int curCount = 0;
  bool canCollectCount = false;
  float collectTimer = 0;
  int collectFlag = -1;
  int totalBuildCount = 0;
  int stepIndex = 0;
  // In a lock world, while its lane is shown: the seconds of one boat's passage and the payouts it
  // makes, so that the floor's money per second is what its lane pays. Unset otherwise.
  std::function<float()> passageTime;
  int passagePayouts = 0;
  std::vector<std::unique_ptr<BuildInfo>> buildInfoList;

  CallbackList<> unlockAcion;
  CallbackList<> upgradeAction;
  CallbackList<bool> refreshModelAction;
  CallbackList<> resetAction;
  CallbackList<> showFlyMoney;
  CallbackList<> collectAction;
  CallbackList<int> collectOnceAction;
  CallbackList<> waitCountAction;
  CallbackList<> refreshMoneyAction;
  CallbackList<> refreshMoneyTextAction;
  CallbackList<> countFinishAction;
  CallbackList<> refreshTotalBuild;

 private:
  std::string Key(const char* field) const;
  BuildInfo* FirstOpenEntry(BuildItemType type) const;

  SavedField<int> m_level;
  SavedField<int> m_prestigeLv;
  SavedField<UnlockState> m_state;
  SavedField<double> m_offsetGold;
  SavedField<int> m_useTree;
  // A world whose place in its round is 2 runs on its own production-time table.
  bool m_index2World = false;
};

}  // namespace rw
