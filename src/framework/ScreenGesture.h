#pragma once

#include <functional>

#include "engine/core/Math.h"

namespace rw {

// Scripted pointer gestures for the test harness and the program's script file, played through the
// input one frame at a time; `stepFrame` runs one frame. The pointer is finger 0 on a touch screen
// and the left mouse button on a desktop.
class ScreenGesture {
 public:
  using StepFrame = std::function<void()>;

  // Down at `from` in the first frame, then one even step a frame towards `to` for `seconds` (at
  // least one step), then up at `to` in the frame after.
  static void Drag(engine::Vector2 from, engine::Vector2 to, double seconds, float frameTime,
                   const StepFrame& stepFrame);
  // The mouse wheel turned by `notches` (positive away from the player) during one frame.
  static void Wheel(float notches, const StepFrame& stepFrame);
};

}  // namespace rw
