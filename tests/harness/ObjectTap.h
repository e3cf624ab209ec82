#pragma once

#include <optional>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/scene/Transform.h"

namespace rw::test {

// Taps an object of the 3D scene by its path, as a finger does on a world-space panel: the centre of
// the object's collider (for a button of a panel, its rectangle) is projected to the screen through
// the main camera and pressed there through the input, so the game's own tap handling decides what
// was hit. "Dam/Floor0/UI" is the child "Floor0/UI" of the first active scene object named "Dam".
class ObjectTap {
 public:
  // The screen point of the centre of the button's rectangle or else of the object's first enabled
  // collider; none when the path leads nowhere, the object is hidden or has neither, or the point
  // lies behind the camera or off the screen.
  static std::optional<engine::Vector2> ScreenPointOf(std::string_view worldPath);
  // Queues a tap there for the next frames; false, with nothing queued, when there is no point.
  static bool Tap(std::string_view worldPath);
  // The same for an object in hand, where its path is not unique (the floors of a dam share one
  // name); a null object has no point.
  static std::optional<engine::Vector2> ScreenPointOf(const engine::Transform* target);
  static bool Tap(const engine::Transform* target);
};

}  // namespace rw::test
