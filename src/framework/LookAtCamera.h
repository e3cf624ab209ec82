#pragma once

#include "engine/scene/Behaviour.h"

namespace rw {

// A billboard: turns with the main camera every frame.
class LookAtCamera : public engine::Behaviour {
 public:
  void Update() override;
};

}  // namespace rw
