// A box of fish riding the conveyor to the collection boat.
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Transform.h"

namespace rw {

class FishingBoatProxy;
class ItemFlyProxy;

// Rides straight to the conveyor's end at `moveSpeed`, hops into the boat's hold and is counted on
// the boat. A box without its end point or its boat is logged and goes back to the pool.
class FishingBoxProxy : public engine::Behaviour {
 public:
  float moveSpeed = 0.68f;
  ItemFlyProxy* itemFlyProxy = nullptr;

  void Awake() override;
  void Deserialize(const nlohmann::json& fields) override;

  void MoveTo(engine::Transform* targetPoint, FishingBoatProxy* boat);
  void Recycle();
};

}  // namespace rw
