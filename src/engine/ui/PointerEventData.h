#pragma once

#include "engine/core/Math.h"

namespace engine {

// What a pointer event tells its handler. Positions are screen pixels from the bottom-left corner.
struct PointerEventData {
  Vector2 position;       // where the pointer is now
  Vector2 delta;          // how far it moved since the previous frame
  Vector2 pressPosition;  // where it went down
  int pointerId = -1;     // the finger id of a touch, -1 for the mouse
};

}  // namespace engine
