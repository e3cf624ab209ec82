#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "world/BuildItemType.h"

namespace rw {

// One harvestable resource of a shore area, on its placeholder in the area template: the model it
// shows, whether a worker has chosen it, whether it has been harvested, and its regrowth.
class ResourceProxy : public engine::Behaviour {
 public:
  BuildItemType type = BuildItemType::Wood;
  bool canRelife = false;
  bool canDestroy = false;
  engine::Ref<engine::GameObject> itemGO;
  // A worker or the utility vehicle has chosen this resource and is on its way; setting it back
  // to false gives the resource back to the others.
  bool isSelected = false;
  bool isUsed = false;
  float relifeTimer = 0;
  float relifeDuration = 5;

  virtual ~ResourceProxy() = default;
  // Back to standing and unchosen; its model returns to the pool.
  virtual void Recycle();

  // Harvested by a worker or the vehicle.
  void Use();
  // Shown as harvested already, at once.
  void SetToUse();

  void Update() override;
  void Deserialize(const nlohmann::json& fields) override;
};

}  // namespace rw
