#pragma once

#include <optional>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/scene/Transform.h"

namespace rw {

// Presses a control of a window by its path, as a finger would: "MainWindow/BG/btnCollect" is the
// control "BG/btnCollect" of the window MainWindow; a name that is no window's names a root object
// of the scene ("ConsentForm/BG/btnConsent"). The press goes through the input and the
// event system, so whatever lies over the control gets it instead, as on the phone.
class ScreenTap {
 public:
  // Frames a tap takes: the finger comes down in the first and lifts in the second.
  static constexpr int kFrames = 2;

  // The centre of the control on the screen; none when the window was never made, the path leads
  // nowhere, or the control is hidden or off screen.
  static std::optional<engine::Vector2> ScreenPointOf(std::string_view path);
  // Queues a tap on the control for the next frames; false, with nothing queued, when
  // ScreenPointOf finds no point.
  static bool Tap(std::string_view path);
  // The same for a control in hand, where its path is not unique (the rows of a list share one
  // name); a null control has no point.
  static std::optional<engine::Vector2> ScreenPointOf(const engine::Transform* control);
  static bool Tap(const engine::Transform* control);

 private:
  static bool TapAt(std::optional<engine::Vector2> point);
};

}  // namespace rw
