// One robotic arm of the fishing area.
#pragma once

#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

namespace rw {

class AnimEventMgr;
class FishingSpotInfo;

// The pooled arm of an open spot. Its catching animation raises the catch event; at each catch
// the spot's once gain is paid and shown rising from the arm's "FishPoint".
class FishingSpotView {
 public:
  FishingSpotView() = default;
  FishingSpotView(const FishingSpotView&) = delete;
  FishingSpotView& operator=(const FishingSpotView&) = delete;

  void SetData(engine::GameObject* itemGO, FishingSpotInfo* info, engine::Transform* fishRoot);
  // Returns the arm to the pool; safe on an unbound view.
  void Clear();
  // The arm landed a fish.
  void CreateFish();
  engine::Transform* GetFishingSpot() const { return outPoint.get(); }

  engine::GameObject* ItemGO() const { return itemGO.get(); }
  FishingSpotInfo* Info() const { return info; }

 private:
  engine::Ref<engine::GameObject> itemGO;
  FishingSpotInfo* info = nullptr;
  engine::Ref<AnimEventMgr> animEvent;
  engine::Ref<engine::Transform> fishPoint;
  engine::Ref<engine::Transform> outPoint;
  engine::Ref<engine::Transform> fishRoot;
};

}  // namespace rw
