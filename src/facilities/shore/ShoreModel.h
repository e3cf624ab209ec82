#pragma once

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace rw {

// The pooled models of the shore areas: trees, rocks, sand portions and the vehicle, in pool
// folder "Tree".
struct ShoreModel {
  static constexpr const char* kFolder = "Tree";

  // Model `name` under `parent` at its local origin, unrotated and at scale 1, with no tween left
  // running on it; none (logged by the pool) when the template is missing.
  static engine::GameObject* Place(engine::Transform* parent, const std::string& name);
};

}  // namespace rw
