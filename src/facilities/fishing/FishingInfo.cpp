/*
 * Runs the two clocks of the fishing area and tells its subscribers when a boat, a box or a shadow
 * fish is due. It creates nothing itself.
 */
#include "facilities/fishing/FishingInfo.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace rw {

FishingInfo::FishingInfo(int worldIndex_) : AdUnlockSpotList(worldIndex_) { canCreateBox = AnySpotOpen(); }

void FishingInfo::Update() {
  const float dt = engine::Time::deltaTime;
  if (canCreateBox) {
    createBoxTimer += dt;
    if (createBoxTimer >= createBoxDuration) {
      createBoxTimer = 0;
      createFish();
    }
  }
  if (canCountShadowFish) {
    shadowFishTimer += dt;
    if (shadowFishTimer >= shadowFishDuration) {
      shadowFishTimer = 0;
      // This countdown runs once. The flag drops before the callback, so a handler may arm the
      // next one with EnableCountShadowFish.
      canCountShadowFish = false;
      createShadowFish();
    }
  }
}

void FishingInfo::Clear() {
  canCountShadowFish = false;
  shadowFishTimer = 0;
  createBoxTimer = 0;
  canCreateBox = false;
}

void FishingInfo::SetToWait(int index) {
  AdUnlockSpotList::SetToWait(index);
  if (index != 0) return;
  createBoat();
  canCreateBox = true;
}

void FishingInfo::SetFactory(bool enable) {
  canCountShadowFish = enable;
  canCreateBox = AnySpotOpen();
}

void FishingInfo::BoatDriveOut() {
  // The box timer keeps its value during the stop and goes on from there once boxes are enabled
  // again.
  canCreateBox = false;
  createNewBoat();
}

engine::Vector3 FishingInfo::GetShadowFishPos() {
  return {engine::Random::Range(SHADOW_FISH_X_MIN, SHADOW_FISH_X_MAX), 0.02f,
          engine::Random::Range(SHADOW_FISH_Z_MIN, SHADOW_FISH_Z_MAX)};
}

}  // namespace rw
