// The service area of a lock world: three stations and the customers a docked boat brings.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "facilities/lock/ServiceItemInfo.h"
#include "world/CallbackList.h"

namespace rw {

// Stations open one after the other as lanes open and the station before is bought. Each boat of
// the first lane that docks at the service berth sends ten customers out, one every 0.5 to 2 s.
// Customers, timers and the berth live in memory only.
class ServiceInfo {
 public:
  static constexpr int MAX_SERVICE = 3;
  static constexpr int SERVICE_PEOPLE_COUNT = 10;
  static constexpr float X_DIS = 4.8f;
  static constexpr float PEOPLE_DURATION_MIN = 0.5f;
  static constexpr float PEOPLE_DURATION_MAX = 2.0f;

  ServiceInfo(int worldIndex, int unlockLineCount);
  ServiceInfo(const ServiceInfo&) = delete;
  ServiceInfo& operator=(const ServiceInfo&) = delete;

  const std::vector<std::unique_ptr<ServiceItemInfo>>& InfoList() const { return infoList; }

  void Update();
  void Clear();
  void ResetAll();
  // Station `index` was bought: the next one waits when its lanes are open.
  void SetToWait(int index);
  // Floor number `index` (from 1) opened: the stations that wait for it are offered in order.
  void CheckNextWait(int index);
  void CollectAll();
  void AddPeopleCount() { peopleCount += SERVICE_PEOPLE_COUNT; }
  void RefreshData();
  int GetUnlockCount() const;
  int GetUnlockServiceCount() const { return GetUnlockCount(); }
  static engine::Vector3 GetPos(int index) { return {X_DIS * static_cast<float>(index), 0, 0}; }

  const int worldIndex;
  int peopleCount = 0;
  float peopleTimer = 0;
  float peopleDuration = 1;
  bool isOccupied = false;

  CallbackList<int> createNewAction;
  CallbackList<> createPeople;

 private:
  std::vector<std::unique_ptr<ServiceItemInfo>> infoList;
};

}  // namespace rw
