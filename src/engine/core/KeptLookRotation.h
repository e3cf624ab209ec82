// Quaternion::LookRotation of the last forward direction asked for, kept for the next ask.
#pragma once

#include <cstring>

#include "engine/core/Math.h"

namespace engine {

// Something that faces one way for many frames in a row often asks for the very same bits of
// direction again: those get the rotation worked out last time instead of another one.
class KeptLookRotation {
 public:
  // Quaternion::LookRotation(forward) with the world's up.
  Quaternion For(Vector3 forward) {
    if (std::memcmp(&forward, &forward_, sizeof forward) != 0) {
      forward_ = forward;
      rotation_ = Quaternion::LookRotation(forward);
    }
    return rotation_;
  }

 private:
  // The zero direction looks along the identity, so the two start as a true pair.
  Vector3 forward_{};
  Quaternion rotation_{};
};

}  // namespace engine
