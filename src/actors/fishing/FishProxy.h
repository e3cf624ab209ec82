// A fish a robotic arm caught: it slides down the arm, swims the channel and leaps into the pool.
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

namespace rw {

class ItemFlyProxy;

// Every leg is a straight, linear move at `moveSpeed`; at each channel point it turns to that point's
// angles in 0.2 s while it swims on. The catch was paid when the fish appeared, so it carries no
// money. A point the scene lacks is logged and the fish goes back to the pool.
class FishProxy : public engine::Behaviour {
 public:
  static constexpr float TURN_SECONDS = 0.2f;

  float moveSpeed = 1.5f;
  ItemFlyProxy* flyProxy = nullptr;
  int moveFlag = 0;
  // The point the fish swims to now: the arm's out point, then each channel point.
  engine::Ref<engine::Transform> legTarget;

  void Awake() override;
  void Deserialize(const nlohmann::json& fields) override;

  void MoveTo(engine::Transform* target);
  void MoveRoot(engine::Transform* moveRoot);
  void FlyToPool();
  void Recycle();

 private:
  // Logs the missing point and sends the fish back to the pool.
  void Lost(const char* what);
};

}  // namespace rw
