/*
 * Tracks which of a lock world's stations are offered and releases waiting customers one at a
 * time. Stations move from Lock to WaitUnlock here, either after the station before is bought
 * (SetToWait) or when a floor opens (CheckNextWait), and createNewAction then announces the index.
 * Update must run every frame to drive the customer timer and the stations.
 */
#include "facilities/lock/ServiceInfo.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "framework/refdata/RefDynamo.h"

namespace rw {

ServiceInfo::ServiceInfo(int worldIndex_, int unlockLineCount) : worldIndex(worldIndex_) {
  for (int i = 0; i < MAX_SERVICE; ++i) infoList.push_back(std::make_unique<ServiceItemInfo>(worldIndex, i));
  if (unlockLineCount >= 2 && infoList[0]->State() == UnlockState::Lock) {
    infoList[0]->SetToWait();
    createNewAction(0);
  }
}

void ServiceInfo::Update() {
  if (peopleCount > 0) {
    peopleTimer += engine::Time::deltaTime;
    if (peopleTimer >= peopleDuration) {
      // The timer restarts at zero and drops any excess, so a long frame still releases only one
      // customer.
      peopleTimer = 0;
      peopleDuration = engine::Random::Range(PEOPLE_DURATION_MIN, PEOPLE_DURATION_MAX);
      peopleCount -= 1;
      createPeople();
    }
  }
  for (const auto& service : infoList) service->Update();
}

void ServiceInfo::Clear() {
  peopleCount = 0;
  peopleTimer = 0;
  isOccupied = false;
  for (const auto& service : infoList) service->Clear();
}

void ServiceInfo::ResetAll() {
  isOccupied = false;
  for (const auto& service : infoList) service->ResetAll();
}

void ServiceInfo::SetToWait(int index) {
  // Only stations 0 and 1 have a successor; buying station 2 offers nothing.
  if (index < 0 || index > 1) return;
  ServiceItemInfo& next = *infoList[index + 1];
  // A station already bought is never offered again.
  if (next.State() == UnlockState::Unlock || !next.CheckCanWait()) return;
  next.SetToWait();
  createNewAction(index + 1);
}

void ServiceInfo::CheckNextWait(int index) {
  for (int i = 0; i < MAX_SERVICE; ++i) {
    ServiceItemInfo& service = *infoList[i];
    if (service.State() != UnlockState::Lock || service.refDynamo == nullptr ||
        service.refDynamo->UnlockIndex != index)
      continue;
    // Station i needs i stations bought before it. With one bought, station 1 passes, but station
    // 2 ends the search.
    if (GetUnlockCount() < i) return;
    service.SetToWait();
    createNewAction(i);
  }
}

void ServiceInfo::CollectAll() {
  for (const auto& service : infoList) {
    if (service->State() == UnlockState::Unlock) service->TryCollect();
  }
}

void ServiceInfo::RefreshData() {
  for (const auto& service : infoList) service->RefreshData();
}

int ServiceInfo::GetUnlockCount() const {
  int count = 0;
  for (const auto& service : infoList) count += service->State() == UnlockState::Unlock ? 1 : 0;
  return count;
}

}  // namespace rw
