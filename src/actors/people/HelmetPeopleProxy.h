// The hammering worker, a fixed decoration of the dam: sparks fly at each blow of its hammer.
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/Shape.h"
#include "engine/scene/Transform.h"

namespace rw {

class AnimEventMgr;

class HelmetPeopleProxy : public engine::Behaviour {
 public:
  engine::Ref<AnimEventMgr> animEvent;
  engine::Ref<engine::Transform> hitPoint;
  engine::Ref<engine::Shape> bodyMesh;
  engine::Ref<engine::Shape> hatMesh;

  void Awake() override;
  // Body and hat take the outline width of the world's kind.
  void OnEnable() override;
  void OnDestroy() override;
  // Animation hook of the hammer clip: a spark at the hammer's head.
  void HammerHit();
};

}  // namespace rw
