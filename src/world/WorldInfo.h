#pragma once

#include <memory>

#include "engine/core/Math.h"
#include "facilities/factory/FactoryInfo.h"
#include "facilities/fishing/FishingInfo.h"
#include "facilities/lock/PullInfo.h"
#include "facilities/lock/ScanningInfo.h"
#include "facilities/lock/ServiceInfo.h"
#include "facilities/port/PortInfo.h"
#include "facilities/show/AquaticShowInfo.h"
#include "types/ADType.h"
#include "types/ShowType.h"
#include "types/WorldType.h"
#include "world/BuildItemType.h"
#include "world/CallbackList.h"
#include "world/DamInfo.h"
#include "world/DynamoInfo.h"
#include "world/EnvInfo.h"

namespace rw {

struct RefWorld;

// One world: the configured world it repeats and in which round, its id (the first number of
// every save key of the world), its facility models, and its two timed ad rewards, the ad car and
// the gold dolphin, which live in memory only. Only the current world is ticked.
class WorldInfo {
 public:
  static constexpr float adCarDuration = 180;
  static constexpr float goldDolphinDuration = 300;

  WorldInfo(const RefWorld& refWorld, int roundCount);
  WorldInfo(const WorldInfo&) = delete;
  WorldInfo& operator=(const WorldInfo&) = delete;

  void Update();
  void StartBattle();
  // The world is entered or play starts in it: the factory is offered when the dam allows it.
  void SetFactory();
  void RefreshWorldData();
  void Clear();
  void ResetAll();

  void UnlockDam(int index, bool canMoveCamera);
  void UseAD(bool enable, ADType type);
  void PauseADCar(bool enable);
  void CollectAll();
  void CollectOffsetGold();
  void CEOUpgrade();
  void SetDynamoToWait(int index);
  void RefreshDynamoData();
  void DamUpgradeSuccess();
  void AddFactoyCurBatteryCount();
  void AddForkliftWait(bool isAdd, WaitingForklift* forklift);
  void DecreaseFactoryCurBattery();
  void AddFlyingCount();
  // A boat upgrade of the Count kind: one more boat, or one more tower storey.
  void BoatUpgrade();
  void PortGainOnce() { portInfo->PortGainOnce(); }
  void ReleaseUseTower(int level, int index) { portInfo->ReleaseUseTower(level, index); }
  // A spot opened by an ad: the next one of the world's spot facility waits.
  void UnlockSpot(int index);
  // The fishing boat's reports, for Normal worlds.
  void EnableCreateFishBox(bool enable);
  void EnableCountShadowFish();
  void BoatDriveOut();
  // A tow-boat line of this lock world was raised.
  void PullUpgrade(PullType type);
  // The lock world's service stations and scanners.
  void UnlockService(int index);
  void AddServicePeopleCount();
  void TryGetScanningGain(int lineIndex);

  int GetWorldIndex() const;
  WorldType GetWorldType() const;
  ShowType GetShowType() const;
  double GetIncome() const { return damInfo->GetIncome(); }
  int GetUnlockDamCount() const { return damInfo->GetUnlockCount(); }
  int GetCanUpgradeCount() const { return damInfo->GetCanUpgradeCount(); }
  bool IsLastFloorCanUnlock() const { return damInfo->IsLastFloorCanUnlock(); }
  int GetWaitCountIndex() const { return damInfo->GetWaitCountIndex(); }
  int GetBuildingIndex() const { return damInfo->GetBuildingIndex(); }
  int GetDamLevelForFactory() const { return damInfo->GetDamLevelForFactory(); }
  void RefreshAllFloorGain() { damInfo->RefreshAllFloorGain(); }
  double GetUnlockCostByIndex(int index) const { return damInfo->GetUnlockCostByIndex(index); }
  double GetUpgradeCostByIndexLevel(int damIndex, int taragetLevel) const {
    return damInfo->GetUpgradeCostByIndexLevel(damIndex, taragetLevel);
  }
  double GetSecondIncomeByIndexLevel(int damIndex, int targetLevel) const {
    return damInfo->GetSecondIncomeByIndexLevel(damIndex, targetLevel);
  }
  bool CheckCurFinish() const { return damInfo->CheckCurFinish(); }
  BuildItemType GetCurBuildType() const { return damInfo->GetCurBuildType(); }
  int GetBuildLeftCount() const { return damInfo->GetBuildLeftCount(); }
  void AddBuildOffset(int count) { damInfo->AddBuildOffset(count); }
  void AddBuildCount(BuildItemType itemType) { damInfo->AddBuildCount(itemType); }
  void ADMinusOffset(BuildItemType type, int count) { damInfo->ADMinusOffset(type, count); }
  void AddUseTree() { damInfo->AddUseTree(); }
  int GetUseTreeCount(int index) const { return damInfo->GetUseTreeCount(index); }
  // The scenery dolphin's roaming range: the open floors, but 3 in a Maple world past 2 floors.
  int GetDolphinMoveFlagCount() const;

  // The port (the tower in lock worlds), generators, factory and spots answer through their models;
  // a world that has none of them open answers closed, empty and zero.
  bool CheckPortUnlock() const { return portInfo->CheckPortUnlock(); }
  bool CheckPortCurrency() const { return portInfo->CheckPortCurrency(); }
  bool CheckCanTip() const { return portInfo->canTip; }
  double GetPortGain() const { return portInfo->GetGain(); }
  void GetViewPos(int& level, int& index) { portInfo->GetViewPos(level, index); }
  int GetUnlockDynamoCount() const { return dynamoInfo != nullptr ? dynamoInfo->GetUnlockDynamoCount() : 0; }
  bool CheckFactoryUnlock() const {
    return factoryInfo != nullptr && factoryInfo->State() == UnlockState::Unlock;
  }
  int GetTruckLevel() const { return factoryInfo != nullptr ? factoryInfo->TruckLevel() : 0; }
  int GetForkliftLevel() const { return factoryInfo != nullptr ? factoryInfo->ForkliftLevel() : 0; }
  engine::Vector3 GetBatteryLastPos(int index) const {
    return factoryInfo != nullptr ? factoryInfo->GetFlyPos(index) : engine::Vector3::zero();
  }
  // The spots opened by ads: fishing arms in Normal worlds, show spots in Glacier worlds.
  double GetFishingSpotGain(int index) const;

  const int roundCount;
  const RefWorld* const refWorld;
  const int worldIndex;

  CallbackList<bool> refreshEnvAction;
  CallbackList<bool> refreshArea;
  CallbackList<> addBoatAction;

  float adCarTimer = 0;
  bool isPauseADCar = false;
  bool adCarInUse = false;
  float goldDolphinTimer = 0;
  bool goldDolphinInUse = false;

  std::unique_ptr<DamInfo> damInfo;
  std::unique_ptr<PortInfo> portInfo;
  std::unique_ptr<DynamoInfo> dynamoInfo;
  std::unique_ptr<FactoryInfo> factoryInfo;
  std::unique_ptr<EnvInfo> envInfo;
  std::unique_ptr<FishingInfo> fishingInfo;
  std::unique_ptr<AquaticShowInfo> aquaticShowInfo;
  std::unique_ptr<PullInfo> pullInfo;
  std::unique_ptr<ScanningInfo> scanningInfo;
  std::unique_ptr<ServiceInfo> serviceInfo;

 private:
  void CreateFacilities();
};

}  // namespace rw
