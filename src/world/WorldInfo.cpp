/*
 * Gathers the facilities of one world and passes each game event on to those that care about it.
 * The constructor makes the dam and port for every world and the rest by world kind; a facility
 * the kind lacks stays null, which is why calls test the pointer first. Opening a floor through
 * UnlockDam drives most of the progress, offering the next facilities at fixed floor numbers.
 * Update advances the facilities and counts down two timed ad effects, which UseAD starts and
 * stops.
 */
#include "world/WorldInfo.h"

#include "engine/core/Time.h"
#include "framework/Send.h"
#include "framework/refdata/RefWorld.h"

namespace rw {
namespace {

// Later rounds continue the numbering where the table ends: with 7 rows, Index 2 has id 2 in round
// 0 and id 9 in round 1.
int WorldIdOf(const RefWorld& refWorld, int roundCount) {
  return refWorld.Index + roundCount * static_cast<int>(RefWorld::cacheMap().size());
}

// Every kind of world but the lock worlds has generators beside the dam.
bool HasGenerators(WorldType type) {
  switch (type) {
    case WorldType::Normal:
    case WorldType::Glacier:
    case WorldType::Fantasy:
    case WorldType::Science:
    case WorldType::Maple:
    case WorldType::Magma:
      return true;
    case WorldType::Ladder:
      break;
  }
  return false;
}

}  // namespace

WorldInfo::WorldInfo(const RefWorld& refWorld_, int roundCount_)
    : roundCount(roundCount_), refWorld(&refWorld_), worldIndex(WorldIdOf(refWorld_, roundCount_)) {
  CreateFacilities();
}

// Every facility model of the world is made here, each with the world id: the dam, then the port,
// then the models the world's kind calls for.
void WorldInfo::CreateFacilities() {
  // The dam and the port are used without a null test throughout, so they must be made for every
  // kind of world.
  damInfo = std::make_unique<DamInfo>(worldIndex);
  portInfo = std::make_unique<PortInfo>(worldIndex);
  if (HasGenerators(GetWorldType())) dynamoInfo = std::make_unique<DynamoInfo>(worldIndex);
  // The factory stands in every world the generators do.
  if (HasGenerators(GetWorldType())) factoryInfo = std::make_unique<FactoryInfo>(worldIndex);
  // Lock worlds have no scenery animals.
  if (GetWorldType() != WorldType::Ladder) envInfo = std::make_unique<EnvInfo>(worldIndex);
  // Fishing, the aquatic show and scanning each belong to a different kind of world, so at most
  // one of them is made. UnlockSpot and GetFishingSpotGain count on that.
  if (GetWorldType() == WorldType::Normal) fishingInfo = std::make_unique<FishingInfo>(worldIndex);
  if (GetWorldType() == WorldType::Glacier) aquaticShowInfo = std::make_unique<AquaticShowInfo>(worldIndex);
  if (GetWorldType() == WorldType::Ladder) {
    pullInfo = std::make_unique<PullInfo>(worldIndex);
    scanningInfo = std::make_unique<ScanningInfo>(worldIndex);
    serviceInfo = std::make_unique<ServiceInfo>(worldIndex, GetUnlockDamCount());
  }
}

void WorldInfo::Update() {
  damInfo->Update();
  if (dynamoInfo != nullptr) dynamoInfo->Update();
  portInfo->Update();
  if (factoryInfo != nullptr) factoryInfo->Update();
  if (fishingInfo != nullptr) fishingInfo->Update();
  if (aquaticShowInfo != nullptr) aquaticShowInfo->Update();
  if (envInfo != nullptr) envInfo->Update();
  if (serviceInfo != nullptr) serviceInfo->Update();
  // A pause holds the remaining time and also silences the count message; the dolphin timer below
  // has no pause.
  if (adCarInUse && !isPauseADCar) {
    adCarTimer -= engine::Time::deltaTime;
    if (adCarTimer <= 0) {
      // The last frame usually overshoots, so 0.01 left minus 0.016 is cut to 0. Timer and flag
      // are settled before the message goes out, so a listener that reads them finds the effect
      // over.
      adCarTimer = 0;
      adCarInUse = false;
      Send::SendMsg(SendType::UseAD, {false, ADType::ADCar});
    }
    // Also sent on the frame the effect ends, after the UseAD message, so that the display
    // finishes on 0.
    Send::SendMsg(SendType::RefreshADCount, {ADType::ADCar, adCarTimer});
  }
  if (goldDolphinInUse) {
    goldDolphinTimer -= engine::Time::deltaTime;
    if (goldDolphinTimer <= 0) {
      goldDolphinTimer = 0;
      goldDolphinInUse = false;
      Send::SendMsg(SendType::UseAD, {false, ADType::GoldDolphin});
    }
    Send::SendMsg(SendType::RefreshADCount, {ADType::GoldDolphin, goldDolphinTimer});
  }
}

void WorldInfo::StartBattle() {
  refreshArea(true);
  SetFactory();
}

void WorldInfo::SetFactory() {
  // The factory needs three open floors and fishing four, the same floors at which UnlockDam acts
  // for them with index 2 and index 3.
  if (factoryInfo != nullptr) factoryInfo->SetFactory(GetUnlockDamCount() > 2);
  if (fishingInfo != nullptr) fishingInfo->SetFactory(GetUnlockDamCount() > 3);
}

void WorldInfo::RefreshWorldData() {
  damInfo->RefreshWorldData();
  RefreshDynamoData();
  // In the other kinds of world this refresh leaves the port alone; BoatUpgrade refreshes it in
  // any kind.
  if (GetWorldType() == WorldType::Ladder) portInfo->RefreshWorldData();
  if (pullInfo != nullptr) pullInfo->RefreshWorldData();
  if (scanningInfo != nullptr) scanningInfo->RefreshUnlockState();
  if (serviceInfo != nullptr) serviceInfo->RefreshData();
  if (fishingInfo != nullptr) fishingInfo->EnableCountShadowFish(GetUnlockDamCount() > 3);
}

// Reaches every facility CreateFacilities can make, as ResetAll does, so a new facility needs a
// line in both. The ad timers and flags are not touched by either.
void WorldInfo::Clear() {
  if (envInfo != nullptr) envInfo->Clear();
  damInfo->Clear();
  if (dynamoInfo != nullptr) dynamoInfo->Clear();
  portInfo->Clear();
  if (factoryInfo != nullptr) factoryInfo->Clear();
  if (fishingInfo != nullptr) fishingInfo->Clear();
  if (aquaticShowInfo != nullptr) aquaticShowInfo->Clear();
  if (pullInfo != nullptr) pullInfo->Clear();
  if (scanningInfo != nullptr) scanningInfo->Clear();
  if (serviceInfo != nullptr) serviceInfo->Clear();
}

void WorldInfo::ResetAll() {
  if (envInfo != nullptr) envInfo->ResetAll();
  damInfo->ResetAll();
  if (dynamoInfo != nullptr) dynamoInfo->ResetAll();
  portInfo->ResetAll();
  if (factoryInfo != nullptr) factoryInfo->ResetAll();
  if (fishingInfo != nullptr) fishingInfo->ResetAll();
  if (aquaticShowInfo != nullptr) aquaticShowInfo->ResetAll();
  if (pullInfo != nullptr) pullInfo->ResetAll();
  if (scanningInfo != nullptr) scanningInfo->ResetAll();
  if (serviceInfo != nullptr) serviceInfo->ResetAll();
}

// The index counts floors from 0. When canMoveCamera is false the floor still opens, but the port,
// the scenery animals and the factory are not offered.
void WorldInfo::UnlockDam(int index, bool canMoveCamera) {
  damInfo->SetToWait(index);
  // The dam floor itself moves first; then the generators and services look at the item one place
  // further on.
  if (dynamoInfo != nullptr) dynamoInfo->CheckNextWait(index + 1);
  if (serviceInfo != nullptr) serviceInfo->CheckNextWait(index + 1);
  // The tow-boat price appears with the first lane.
  if (pullInfo != nullptr && index == 0) pullInfo->RefreshEnableUnlock();
  // A facility is offered once, when its floor opens in play; its state never moves back.
  if (index == 1 && canMoveCamera && portInfo->State() == UnlockState::Lock) portInfo->SetToWait();
  // The scenery animals are offered only when their floor opens in play, never in a Magma world.
  if (envInfo != nullptr && canMoveCamera && GetWorldType() != WorldType::Magma) {
    if (index == 1) envInfo->SetDolphinToWait();
    if (index == 2) envInfo->SetMonsterToWait();
  }
  if (factoryInfo != nullptr && index == 2 && canMoveCamera) factoryInfo->SetToWait();
  // On the fifth floor the unlock state is refreshed before the UI is enabled; the fourth floor
  // only enables the UI.
  if (scanningInfo != nullptr && index == 4) scanningInfo->RefreshUnlockState();
  if (scanningInfo != nullptr && (index == 3 || index == 4)) scanningInfo->EnableUI();
  if (index == 3) {
    if (aquaticShowInfo != nullptr) aquaticShowInfo->EnableUI();
    if (fishingInfo != nullptr) {
      fishingInfo->EnableUI();
      // The fourth floor is now open, so this agrees with the count above 3 tested in
      // RefreshWorldData.
      fishingInfo->EnableCountShadowFish(true);
    }
  }
  refreshArea(false);
  // The first floor does not trigger this one; each later floor does.
  if (index >= 1) refreshEnvAction(false);
  // The factory's cycle time follows the levels of the upper floors.
  if (factoryInfo != nullptr) factoryInfo->RefreshDuration();
}

// Starting an effect that is already running sets its timer back to the full duration and does not
// add to it. Switching off an effect that has run out changes nothing more.
void WorldInfo::UseAD(bool enable, ADType type) {
  switch (type) {
    case ADType::GoldDolphin:
      goldDolphinTimer = enable ? goldDolphinDuration : 0;
      goldDolphinInUse = enable;
      break;
    case ADType::ADCar:
      adCarTimer = enable ? adCarDuration : 0;
      adCarInUse = enable;
      // Both starting and stopping lift a pause, or a new countdown would stand still from a pause
      // left over from the last one.
      isPauseADCar = false;
      break;
    case ADType::AutoCollect:
      // Collecting happens at once, so there is no timer to keep and nothing to undo when the ad
      // is switched off.
      if (enable) CollectAll();
      break;
    case ADType::DoubleGain:
      break;
  }
}

void WorldInfo::PauseADCar(bool enable) {
  isPauseADCar = enable;
  // The message says whether the counter runs, the opposite of the pause flag: pausing sends
  // false.
  Send::SendMsg(SendType::EnableADCarCounter, {!enable});
}

void WorldInfo::CollectAll() {
  // Takes in the generators and services too, where CollectOffsetGold stops at the dam.
  damInfo->CollectOffsetGold();
  if (dynamoInfo != nullptr) dynamoInfo->CollectAll();
  if (serviceInfo != nullptr) serviceInfo->CollectAll();
}

void WorldInfo::CollectOffsetGold() { damInfo->CollectOffsetGold(); }

void WorldInfo::CEOUpgrade() {
  // The dam takes the upgrade first, so anything the refreshes below read from it is already new.
  damInfo->CEOUpgrade();
  RefreshDynamoData();
  if (serviceInfo != nullptr) serviceInfo->RefreshData();
}

void WorldInfo::SetDynamoToWait(int index) {
  if (dynamoInfo != nullptr) dynamoInfo->SetToWait(index);
  // The pipes are refreshed after the generator's state has moved, so they can reflect it.
  if (factoryInfo != nullptr) factoryInfo->RefreshPipe();
}

void WorldInfo::DamUpgradeSuccess() {
  // The cycle time depends on floor levels, so a floor upgrade has to recompute it just as a newly
  // opened floor does.
  if (factoryInfo != nullptr) factoryInfo->RefreshDuration();
}

void WorldInfo::AddFactoyCurBatteryCount() {
  // Like the other factory calls below, this does nothing in a world without a factory, so callers
  // need not check the kind of world.
  if (factoryInfo != nullptr) factoryInfo->AddFactoyCurBatteryCount();
}

void WorldInfo::AddForkliftWait(bool isAdd, WaitingForklift* forklift) {
  if (factoryInfo != nullptr) factoryInfo->AddForkliftWait(isAdd, forklift);
}

void WorldInfo::DecreaseFactoryCurBattery() {
  if (factoryInfo != nullptr) factoryInfo->DecreaseCurBattery();
}

void WorldInfo::AddFlyingCount() {
  if (factoryInfo != nullptr) factoryInfo->AddFlyingCount();
}

void WorldInfo::RefreshDynamoData() {
  if (dynamoInfo != nullptr) dynamoInfo->RefreshData();
}

// This is the table row's number, the same in every round; worldIndex also counts rounds. They
// differ from round 1 on, so one cannot stand in for the other.
int WorldInfo::GetWorldIndex() const { return refWorld->Index; }

WorldType WorldInfo::GetWorldType() const { return refWorld->WorldType; }

ShowType WorldInfo::GetShowType() const { return refWorld->ShowType; }

int WorldInfo::GetDolphinMoveFlagCount() const {
  const int open = GetUnlockDamCount();
  // Maple worlds stop at 3: five open floors give 3 there and 5 elsewhere, while two give 2 in
  // both.
  return GetWorldType() == WorldType::Maple && open > 2 ? 3 : open;
}

void WorldInfo::UnlockSpot(int index) {
  if (aquaticShowInfo != nullptr) aquaticShowInfo->SetToWait(index);
  if (fishingInfo != nullptr) fishingInfo->SetToWait(index);
  if (scanningInfo != nullptr) scanningInfo->SetToWait(index);
}

void WorldInfo::EnableCreateFishBox(bool enable) {
  if (fishingInfo != nullptr) fishingInfo->EnableCreateFishBox(enable);
}

void WorldInfo::EnableCountShadowFish() {
  if (fishingInfo != nullptr) fishingInfo->EnableCountShadowFish(true);
}

void WorldInfo::BoatDriveOut() {
  if (fishingInfo != nullptr) fishingInfo->BoatDriveOut();
}

double WorldInfo::GetFishingSpotGain(int index) const {
  if (aquaticShowInfo != nullptr) return aquaticShowInfo->GetFishingSpotGain(index);
  if (fishingInfo != nullptr) return fishingInfo->GetFishingSpotGain(index);
  if (scanningInfo != nullptr) return scanningInfo->GetFishingSpotGain(index);
  // Reached in worlds that have none of the three, such as Maple or Magma.
  return 0;
}

void WorldInfo::PullUpgrade(PullType type) {
  if (pullInfo != nullptr) pullInfo->PullUpgrade(type);
}

void WorldInfo::UnlockService(int index) {
  if (serviceInfo != nullptr) serviceInfo->SetToWait(index);
}

void WorldInfo::AddServicePeopleCount() {
  if (serviceInfo != nullptr) serviceInfo->AddPeopleCount();
}

void WorldInfo::TryGetScanningGain(int lineIndex) {
  if (scanningInfo != nullptr) scanningInfo->TryGetGain(lineIndex);
}

void WorldInfo::BoatUpgrade() {
  // The port's figures are renewed before the action runs, so whatever it triggers sees the
  // upgraded boat.
  portInfo->RefreshWorldData();
  addBoatAction();
}

}  // namespace rw
