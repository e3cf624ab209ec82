// The fishing area of a Normal world: three arms, the boat the fish boxes walk to, a shadow fish.
#pragma once

#include "engine/core/Math.h"
#include "facilities/common/AdUnlockSpotList.h"
#include "facilities/fishing/FishingSpotInfo.h"

namespace rw {

// Once the first arm is open a box walks to the boat every 3 s until the boat is loaded; it then
// drives out and another comes back. While the fourth dam floor is open a shadow fish swims by
// after each 5 s countdown. Timers and flags live in memory only.
class FishingInfo : public AdUnlockSpotList<FishingSpotInfo> {
 public:
  static constexpr int MAX_FISGING_SPOT = SPOT_COUNT;
  static constexpr double FISHING_GAIN_TIME = AdUnlockSpot::GAIN_TIME;
  static constexpr float SHADOW_FISH_X_MIN = 6.7f;
  static constexpr float SHADOW_FISH_X_MAX = 13.5f;
  static constexpr float SHADOW_FISH_Z_MIN = 6.2f;
  static constexpr float SHADOW_FISH_Z_MAX = 8.0f;

  explicit FishingInfo(int worldIndex);

  void Update();
  void Clear();
  // Spot `index` was opened; the first one brings the boat.
  void SetToWait(int index);
  // The world is entered or play starts: the shadow fish swims while `enable`.
  void SetFactory(bool enable);
  void EnableCreateFishBox(bool enable) { canCreateBox = enable; }
  void EnableCountShadowFish(bool enable) { canCountShadowFish = enable; }
  // The loaded boat left: boxes stop until the next one is back.
  void BoatDriveOut();
  static engine::Vector3 GetShadowFishPos();

  bool canCreateBox = false;
  float createBoxTimer = 0;
  float createBoxDuration = 3;
  bool canCountShadowFish = false;
  float shadowFishTimer = 0;
  float shadowFishDuration = 5;

  CallbackList<> createBoat;
  CallbackList<> createFish;
  CallbackList<> createNewBoat;
  CallbackList<> createShadowFish;

 private:
  bool AnySpotOpen() const { return GetUnlockCount() > 0; }
};

}  // namespace rw
