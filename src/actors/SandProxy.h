#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Transform.h"

namespace rw {

class ItemFlyProxy;
class SandMachineProxy;

// One sand portion of a digger: it runs along the belt, first along x and then along z, and
// flies onto the pile, where the digger counts it.
class SandProxy : public engine::Behaviour {
 public:
  // Its own flight, on the same object.
  ItemFlyProxy* flyProxy = nullptr;
  float moveSpeed = 5;

  void Awake() override;

  void MoveTo(engine::Transform* finishPoint, engine::Transform* sandRoot, SandMachineProxy* machine);
  // Stops it wherever it is and returns it to the pool.
  void Recycle();

  void Deserialize(const nlohmann::json& fields) override;
};

}  // namespace rw
