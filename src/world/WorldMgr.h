#pragma once

#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/routine/Routine.h"
#include "framework/BroadcastCallBack.h"
#include "framework/SavedField.h"
#include "framework/Singleton.h"
#include "types/ShowType.h"
#include "types/WorldType.h"
#include "world/BuildItemType.h"
#include "world/WorldInfo.h"

namespace rw {

// The world list and the router between the bus and the world models. The configured worlds
// repeat in rounds: world id = row Index + round x rows. A round is appended when the first floor
// of a round's last world opens. Only the current world is ticked; its money per second is
// `SecondIncome`. Every query answers for the current world.
class WorldMgr : public Singleton<WorldMgr> {
 public:
  static constexpr const char* MAX_UNLOCK_WORLD_ID = "MAX_UNLOCK_WORLD_ID";
  // From this world on the bottom bar offers the world reset instead of a next world, so no
  // world above it is ever opened.
  static constexpr int LAST_WORLD_ID = 60;

  void Init();
  void InitDic();
  void AddDic(int index);
  void InitMsg();
  void ClearMsg();
  void Clear() { ClearMsg(); }
  void Update();
  void RefreshSecondIncome();
  void ResetAllInfo();

  int CurWorldID() const { return m_curWorldID; }
  void SetCurWorldID(int value) { m_curWorldID.Set(value); }
  int MaxUnlockWorldID() const { return m_maxUnlockWorldID; }
  void SetMaxUnlockWorldID(int value) { m_maxUnlockWorldID.Set(value); }
  double SecondIncome() const { return m_secondIncome; }
  // The world list in insertion order: round by round, inside a round in table order.
  const std::vector<std::unique_ptr<WorldInfo>>& InfoDic() const { return infoDic; }
  // The world with that id, or nullptr.
  WorldInfo* GetWorld(int worldID) const;

  bool IsShowNextWorld() const;
  bool IsShowPreWorld() const;

  WorldType GetWorldType() const;
  int GetWorldIndex() const;
  ShowType GetCurWorldShowType() const;
  int GetUnlockDamCount() const;
  int GetCanUpgradeCount() const;
  bool IsLastFloorCanUnlock() const;
  int GetWaitCountIndex() const;
  int GetBuildingIndex() const;
  bool CheckCurFinish() const;
  BuildItemType GetCurBuildType() const;
  int GetBuildLeftCount() const;
  int GetUseTreeCount(int index) const;
  int GetDamLevelForFactory() const;
  double GetUnlockCostByIndex(int index) const;
  double GetUpgradeCostByIndexLevel(int damIndex, int targetLevel) const;
  double GetSecondIncomeByIndexLevel(int damIndex, int targetLevel) const;
  bool CheckPortUnlock() const;
  bool CheckPortCurrency() const;
  bool CheckCanTip() const;
  double GetPortGain() const;
  // Reserves a free seat of the current world's tower.
  void GetViewPos(int& level, int& index) const;
  int GetUnlockDynamoCount() const;
  bool CheckFactoryUnlock() const;
  int GetTruckLevel() const;
  int GetForkliftLevel() const;
  engine::Vector3 GetBatteryLastPos(int index) const;
  double GetFishingSpotGain(int index) const;
  int GetDolphinMoveFlagCount() const;

  WorldInfo* curWorld = nullptr;
  int curDetailIndex = -1;

 private:
  void AddRound(int roundCount);
  void SelectCurWorld();
  engine::Routine DelayRefreshNewWorld();
  void StopDelayRefresh();

  void OnUseAD(const MsgArgs& args);
  void OnStartBattle(const MsgArgs& args);
  void OnRefreshIncome(const MsgArgs& args);
  void OnUnlockDam(const MsgArgs& args);
  void OnTotalBoostMulChange(const MsgArgs& args);
  void OnCollectOffsetGold(const MsgArgs& args);
  void OnRefreshAllFloorGain(const MsgArgs& args);
  void OnCEOUpgrade(const MsgArgs& args);
  void OnResearchRefresh(const MsgArgs& args);
  void OnEnableDetail(const MsgArgs& args);
  void OnChangeWorld(const MsgArgs& args);
  void OnWorldUnlock(const MsgArgs& args);
  void OnDamUpgradeSuccess(const MsgArgs& args);
  void OnRefreshWorldData(const MsgArgs& args);
  void OnAddBuildOffset(const MsgArgs& args);
  void OnAddBuildCount(const MsgArgs& args);
  void OnAddUseTree(const MsgArgs& args);
  void OnPauseADCar(const MsgArgs& args);
  void OnADMinusOffset(const MsgArgs& args);
  void OnUnlockDynamo(const MsgArgs& args);
  void OnAddFactoyCurBatteryCount(const MsgArgs& args);
  void OnAddForkliftWait(const MsgArgs& args);
  void OnDecreaseFactoryCurBattery(const MsgArgs& args);
  void OnAddFlyingCount(const MsgArgs& args);
  void OnPortGainOnce(const MsgArgs& args);
  void OnBoatUpgrade(const MsgArgs& args);
  void OnReleaseUseTower(const MsgArgs& args);
  void OnSaveGame(const MsgArgs& args);
  void OnUnlockSpot(const MsgArgs& args);
  void OnPullUpgrade(const MsgArgs& args);
  void OnUnlockService(const MsgArgs& args);
  void OnAddServicePeopleCount(const MsgArgs& args);
  void OnTryGetScanningGain(const MsgArgs& args);
  void OnEnableCreateFishBox(const MsgArgs& args);
  void OnBoatDriveOut(const MsgArgs& args);
  void OnEnableCountShadowFish(const MsgArgs& args);

  const char* CUR_WORLD_ID = "CUR_WORLD_ID";
  SavedField<int> m_curWorldID{CUR_WORLD_ID, 1};
  SavedField<int> m_maxUnlockWorldID{MAX_UNLOCK_WORLD_ID, 1};
  double m_secondIncome = 0;
  std::vector<std::unique_ptr<WorldInfo>> infoDic;
  engine::RoutineHandle delayRefreshNewWorld;
};

}  // namespace rw
