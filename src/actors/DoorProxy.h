// A door of the scene that opens while anything of its layers stands in its trigger volume.
#pragma once

#include <vector>

#include "actors/DoorDir.h"
#include "actors/DoorMode.h"
#include "engine/anim/Animator.h"
#include "engine/physics/TriggerReceiver.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

namespace rw {

// On the door's trigger collider. The first accepted entry opens it away from the side the
// collider comes from; the last accepted leave closes it. Entries while it is open do not re-aim it.
class DoorProxy : public engine::Behaviour, public engine::TriggerReceiver {
 public:
  static constexpr float kSwingSeconds = 0.2f;

  int layers = 0;
  float openDoubleAngle = 90;
  float openSingleAngle = 90;
  DoorDir doorDir = DoorDir::L2R;
  DoorMode doorMode = DoorMode::Single;
  engine::Ref<engine::Transform> doorL;
  engine::Ref<engine::Transform> doorR;
  engine::Ref<engine::Transform> door;
  engine::Ref<engine::Animator> anim;
  // The colliders inside, in entry order; one that entered twice is listed twice.
  std::vector<engine::Transform*> intoList;

  void Awake() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
  // Stops the leaves and puts them back to shut at once.
  void Clear();
  void Deserialize(const nlohmann::json& fields) override;

 private:
  bool Accepts(const engine::Collider& other) const;
  void Open(engine::Vector3 from);
  void Close();
  static void Swing(engine::Transform* leaf, float yaw);
};

}  // namespace rw
