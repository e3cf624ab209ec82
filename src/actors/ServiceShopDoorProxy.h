// The sliding doors of a service shop: open while anyone stands in their trigger volume.
#pragma once

#include <vector>

#include "engine/physics/TriggerReceiver.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

namespace rw {

// On the doors' trigger collider; the first child is the left door, the second the right. The first
// object in slides both doors apart, the last one out slides them shut.
class ServiceShopDoorProxy : public engine::Behaviour, public engine::TriggerReceiver {
 public:
  static constexpr float DOOR_OFFSET_X = 0.3f;
  static constexpr float DOOR_MOVE_TIME = 0.2f;

  void Awake() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  const std::vector<engine::Transform*>& TriggerObjList() const { return triggerObjList; }

 private:
  void Slide(float offset);

  engine::Ref<engine::Transform> doorLeft;
  engine::Ref<engine::Transform> doorRight;
  std::vector<engine::Transform*> triggerObjList;
};

}  // namespace rw
