#pragma once

#include "actors/items/LineMove.h"
#include "engine/core/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

namespace rw {

class ItemFlyProxy;

// A full battery (or bread) of the factory: it runs in a straight line to the end of the line,
// takes the next free slot of the stack and flies onto it, telling the factory on the bus when it
// leaves the line and when it lands.
class BatteryFullProxy : public engine::Behaviour {
 public:
  float moveSpeed = 1;
  // Its own flight, on the same object.
  ItemFlyProxy* flyProxy = nullptr;

  void Awake() override;
  // Runs to `target`'s position, then flies onto the stack under `targetParent`.
  void StartMove(engine::Transform* target, engine::Transform* targetParent);
  void Update() override;
  // Stops its run and its flight wherever it is and returns it to the pool.
  void Recycle();

  void Deserialize(const nlohmann::json& fields) override;

 private:
  void FlyToStack();

  bool moving = false;
  LineMove line;
  engine::Ref<engine::Transform> stack;
};

}  // namespace rw
