#pragma once

#include "engine/core/Math.h"

namespace engine {

// One raw happening of a pointer device, queued for the start of the next frame: what a phone's
// touch screen or a desktop's mouse reports (see InputSimulator).
struct InputEvent {
  enum class Kind { TouchDown, TouchMove, TouchUp, TouchCancel, MouseDown, MouseMove, MouseUp, Wheel };

  Kind kind = Kind::MouseMove;
  int id = 0;     // finger id of a touch, button of the mouse (0 left, 1 right, 2 middle)
  Vector2 value;  // screen position; for Wheel the scroll amount in y
};

}  // namespace engine
