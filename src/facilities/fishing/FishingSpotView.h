// One robotic arm of the fishing area.
#pragma once

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "types/WorldType.h"

namespace rw {

class AnimEventMgr;
class FishingSpotInfo;

// The pooled arm of an open spot. Its catching animation raises the catch event; at each catch a
// fish appears at the arm's "FishPoint" on its way to the pool, and the spot's once gain is paid and
// shown rising from there.
class FishingSpotView {
 public:
  // The pool template of the fish that spot `index` catches in a world of that kind, in pool
  // folder "Fishing".
  static std::string FishTemplate(WorldType type, int index);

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
