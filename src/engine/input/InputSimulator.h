#pragma once

#include "engine/core/Math.h"

namespace engine {

// Scripted pointer input for tests, scripts and the desktop front end. Each call queues raw events
// that Input applies at the start of the next frame. The pointer calls act on finger 0 when
// Input::touchSupported is set and on the left mouse button otherwise.
class InputSimulator {
 public:
  static void PointerDown(Vector2 position);
  static void PointerMove(Vector2 position);
  static void PointerUp(Vector2 position);
  // A press and a release at one point: down in the next frame, up in the one after.
  static void Tap(Vector2 position);

  static void TouchDown(int fingerId, Vector2 position);
  static void TouchMove(int fingerId, Vector2 position);
  static void TouchUp(int fingerId, Vector2 position);
  static void TouchCancel(int fingerId);

  static void MouseDown(int button, Vector2 position);
  static void MouseMove(Vector2 position);
  static void MouseUp(int button, Vector2 position);
  static void Wheel(float delta);
};

}  // namespace engine
