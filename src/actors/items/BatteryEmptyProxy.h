#pragma once

#include <functional>

#include "actors/items/LineMove.h"
#include "engine/core/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Transform.h"

namespace rw {

// An empty battery on the factory line: it runs in a straight line to the press, where the factory
// view swaps it for a full one, and goes back to the pool.
class BatteryEmptyProxy : public engine::Behaviour {
 public:
  float moveSpeed = 1;

  // Runs to `target`'s position; on arrival calls `finishAction` (when set) and returns itself.
  void StartMove(engine::Transform* target, std::function<void()> finishAction);
  void Update() override;
  // Stops it wherever it is and returns it to the pool.
  void Recycle();

  void Deserialize(const nlohmann::json& fields) override;

 private:
  bool moving = false;
  LineMove line;
  std::function<void()> finishAction;
};

}  // namespace rw
