#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "framework/SavedField.h"
#include "world/CallbackList.h"
#include "world/UnlockState.h"

namespace rw {

class WaitingForklift;

// The factory of one world: offered when the third dam floor opens, bought with gold, then making
// one battery (bread in Fantasy worlds) per production interval onto a stack that forklifts empty
// into trucks. Up to 3 trucks and 6 forklifts are bought with gold or a rewarded ad. The state and
// the fleet are saved the moment they change; the stack, the counters and the forklift queue live
// in memory only, so a world entered again starts with an empty stack.
class FactoryInfo {
 public:
  static constexpr const char* STATE = "STATE";
  static constexpr const char* TRUCK_LEVEL = "TRUCK_LEVEL";
  static constexpr const char* FORKLIFT_LEVEL = "FORKLIFT_LEVEL";
  static constexpr int MAX_TRUCK = 3;
  static constexpr int MAX_FORKLIFT = 6;
  static constexpr float BATTERY_DIS = 0.1f;
  static constexpr float BREAD_X = 0.23f;
  static constexpr float BREAD_Y = 0.05f;
  static constexpr float BREAD_Z = -0.13f;
  // The production interval shortens by this much per summed level of the upper floors.
  static constexpr float DURATION_PER_LEVEL = 0.036f;

  explicit FactoryInfo(int worldIndex);
  FactoryInfo(const FactoryInfo&) = delete;
  FactoryInfo& operator=(const FactoryInfo&) = delete;

  UnlockState State() const { return m_state; }
  void SetState(UnlockState value) { m_state.Set(value); }
  int TruckLevel() const { return m_truckLevel; }
  void SetTruckLevel(int value) { m_truckLevel.Set(value); }
  int ForkliftLevel() const { return m_forkliftLevel; }
  void SetForkliftLevel(int value) { m_forkliftLevel.Set(value); }

  // The production step of the current world.
  void Update();
  bool IsBatteryMax() const { return curBatteryCount + offsetBatteryCount >= maxBatteryCount; }
  // The world is left: the stack and the queue are forgotten.
  void Clear();
  void ResetAll();
  // The world is entered: a factory still locked is offered once more than two floors are open.
  void SetFactory(bool isUnlockFill);
  void SetToWait();
  void RefreshDuration();

  double GetUnlockCost() const;
  bool CheckCanUnlock() const;
  // Buys the factory when the gold covers it; a factory bought already is not bought again.
  void Unlock();
  // Price of the next truck or forklift; 0 once the fleet is complete.
  double GetTruckUnlockCost() const;
  double GetForkliftUnlockCost() const;
  bool CheckTruckMax() const { return m_truckLevel > MAX_TRUCK - 1; }
  bool CheckForkliftMax() const { return m_forkliftLevel > MAX_FORKLIFT - 1; }
  bool CheckCanUnlockTruck() const;
  bool CheckCanUnlockForklift() const;
  // Adds a truck or a forklift below the maximum: paid from the gold, or free as an ad's reward.
  void UpgradeTruck(bool isFree);
  void UpgradeForklift(bool isFree);
  // Whether the rewarded ad for the next truck or forklift is offered.
  bool CheckCanADTruck() const;
  bool CheckCanADForklift() const;
  void RefreshPipe() { refreshPipe(); }

  void AddFlyingCount() { ++flyingCount; }
  engine::Vector3 GetFlyPos(int index) const { return GetPos(index + flyingCount); }
  // Local position of stack slot `index`, laid out for the current world's kind.
  engine::Vector3 GetPos(int index) const;
  // A battery landed on the stack.
  void AddFactoyCurBatteryCount();
  void DecreaseCurBattery();
  void AddForkliftWait(bool isAdd, WaitingForklift* forklift);
  void CheckNext();

  const int worldIndex;
  float createTimer = 0;
  float createDuration = 3;
  const float defaultCreateDuration = 3;
  const int maxBatteryCount = 176;
  int curBatteryCount = 0;
  int offsetBatteryCount = 0;
  int flyingCount = 0;
  // Forklifts waiting at the stack, oldest first.
  std::vector<WaitingForklift*> waitList;

  CallbackList<> unlockAction;
  CallbackList<> toWaitAction;
  CallbackList<> refreshPipe;
  CallbackList<> createBattery;
  CallbackList<> refreshBattery;
  CallbackList<> unlockTruck;
  CallbackList<> unlockForklift;

 private:
  std::string Key(const char* field) const;
  // The master unlock price of 1-based floor number k of the current world.
  static double FloorPrice(int k);
  static bool Affordable(double price);
  // Reports a vehicle of `kind` ("Truck", "Forklift") reaching `level`.
  void ReportCar(const char* kind, int level) const;

  SavedField<UnlockState> m_state;
  SavedField<int> m_truckLevel;
  SavedField<int> m_forkliftLevel;
};

}  // namespace rw
