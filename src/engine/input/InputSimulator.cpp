/*
 * Turns scripted pointer calls into raw events on Input's queue and keeps no state of its own. The
 * pointer calls read Input::touchSupported anew each time, so a change of it between a press and
 * its release would send the two to different devices.
 */
#include "engine/input/InputSimulator.h"

#include "engine/input/Input.h"

namespace engine {
namespace {

void Queue(InputEvent::Kind kind, int id, Vector2 value) { Input::Queue(InputEvent{kind, id, value}); }

}  // namespace

void InputSimulator::PointerDown(Vector2 position) {
  if (Input::touchSupported) {
    TouchDown(0, position);
  } else {
    MouseDown(0, position);
  }
}

void InputSimulator::PointerMove(Vector2 position) {
  if (Input::touchSupported) {
    TouchMove(0, position);
  } else {
    MouseMove(position);
  }
}

void InputSimulator::PointerUp(Vector2 position) {
  if (Input::touchSupported) {
    TouchUp(0, position);
  } else {
    MouseUp(0, position);
  }
}

// Both events are queued at once; the two-frame press comes from Input, which holds back a release
// that would undo a press of the same frame.
void InputSimulator::Tap(Vector2 position) {
  PointerDown(position);
  PointerUp(position);
}

void InputSimulator::TouchDown(int fingerId, Vector2 position) {
  Queue(InputEvent::Kind::TouchDown, fingerId, position);
}

void InputSimulator::TouchMove(int fingerId, Vector2 position) {
  Queue(InputEvent::Kind::TouchMove, fingerId, position);
}

void InputSimulator::TouchUp(int fingerId, Vector2 position) {
  Queue(InputEvent::Kind::TouchUp, fingerId, position);
}

// A cancel has no place of its own, so its position is zero.
void InputSimulator::TouchCancel(int fingerId) { Queue(InputEvent::Kind::TouchCancel, fingerId, {}); }

void InputSimulator::MouseDown(int button, Vector2 position) {
  Queue(InputEvent::Kind::MouseDown, button, position);
}

void InputSimulator::MouseMove(Vector2 position) { Queue(InputEvent::Kind::MouseMove, 0, position); }

void InputSimulator::MouseUp(int button, Vector2 position) {
  Queue(InputEvent::Kind::MouseUp, button, position);
}

// The scroll travels in y; the id means nothing here.
void InputSimulator::Wheel(float delta) { Queue(InputEvent::Kind::Wheel, 0, {0, delta}); }

}  // namespace engine
