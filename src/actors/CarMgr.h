// The factory fleet of the current world, as the screens read it.
#pragma once

#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "framework/Singleton.h"

namespace rw {

// The trucks and forklifts of the current world's factory. No world has a fleet on the road yet,
// so no point of the vehicle area is known and no truck waits to be collected.
class CarMgr : public Singleton<CarMgr> {
 public:
  void Init() {}

  // Some truck waits for the player's tap.
  bool CheckWaitCollectTruck() const { return false; }

  // Child i: the loading spot of truck i; none while the world has no vehicle area.
  engine::Ref<engine::Transform> truckWaitRoot;
  // The camera point of the collect area; none while the world has no vehicle area.
  engine::Ref<engine::Transform> collectCameraPoint;
};

}  // namespace rw
