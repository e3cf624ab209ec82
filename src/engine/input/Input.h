#pragma once

#include "engine/core/Math.h"
#include "engine/input/InputEvent.h"
#include "engine/input/Touch.h"

namespace engine {

// The pointer as the game reads it during a frame: touches, the mouse and its wheel. Raw events
// queue up between frames and are applied at the start of the next one (the frame driver calls
// BeginFrame before any Update), so every behaviour of a frame sees the same state.
//
// A touch is Began in the frame its finger comes down, then Moved or Stationary, then Ended or
// Canceled for one frame before it disappears. An event that would undo another of the same frame
// (a finger lifting in the frame it came down, a button going down again in the frame it went up)
// waits for the next frame, with every event behind it, so no state is ever skipped.
//
// As on a phone, the first finger down also drives the mouse: button 0 and mousePosition follow
// it until it lifts.
class Input {
 public:
  // Whether the device has a touch screen (a phone) or a mouse (a desktop); InputSimulator's
  // pointer goes to finger 0 or to the left button accordingly.
  static bool touchSupported;

  static int touchCount();
  // The touch at `index` (0 .. touchCount - 1, in the order they began); out of range logs an
  // error and gives a cancelled touch of finger -1.
  static Touch GetTouch(int index);

  static Vector2 mousePosition();
  // Buttons 0 (left), 1 (right), 2 (middle): held, went down this frame, went up this frame.
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  // The wheel's scroll this frame (y; positive away from the user).
  static Vector2 mouseScrollDelta();

  static void Queue(const InputEvent& event);
  // Advances the state by one frame and applies the queued events; the frame driver's call.
  static void BeginFrame();
  // Forgets every touch, button and queued event.
  static void Reset();
};

}  // namespace engine
