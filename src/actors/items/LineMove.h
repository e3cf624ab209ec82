// A straight run at a steady speed to a point, stepped frame by frame, for the factory line's
// batteries.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/scene/Transform.h"

namespace rw {

// Runs in the space of the mover's parent, which stands still while it runs, so a step moves the
// local position alone and never walks the hierarchy for the world pose.
struct LineMove {
  engine::Vector3 end;
  float speed = 0;

  // Aims `self` at `target`'s position at `worldSpeed` units a second.
  void Start(const engine::Transform& self, const engine::Transform& target, float worldSpeed) {
    const engine::Vector3 worldEnd = target.position();
    const engine::Transform* parent = self.parent();
    end = parent != nullptr ? parent->InverseTransformPoint(worldEnd) : worldEnd;
    const float world = engine::Vector3::Distance(self.position(), worldEnd);
    const float local = engine::Vector3::Distance(self.localPosition(), end);
    speed = world > 0 ? worldSpeed * local / world : worldSpeed;
  }

  // One frame's step; true on arrival.
  bool Step(engine::Transform& self) const {
    const engine::Vector3 next =
        engine::Vector3::MoveTowards(self.localPosition(), end, speed * engine::Time::deltaTime);
    self.SetLocalPosition(next);
    return next == end;
  }
};

}  // namespace rw
