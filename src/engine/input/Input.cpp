/*
 * Turns queued touch and mouse events into a per-frame state that the getters read. Queue only
 * stores an event; BeginFrame clears the one-frame marks of the last frame, then applies events in
 * order until one must wait. Waiting keeps a quick press and release apart, so that a reader
 * polling once a frame sees both. One finger at a time also drives mouse button 0 and the mouse
 * position.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr int kButtons = 3;

struct MouseButton {
  bool held = false;
  bool down = false;
  bool up = false;
};

// Touches stay in landing order, and an index can pass to another finger once an earlier one is
// removed; fingerId is what identifies a touch.
struct InputState {
  std::vector<Touch> touches;
  int mouseFinger = -1;  // the finger that drives the mouse, -1 for none
  Vector2 mousePosition;
  std::array<MouseButton, kButtons> buttons;
  Vector2 scroll;
  std::vector<InputEvent> queue;
};

// Built before any code runs, so the many reads of a frame need no first-use check.
constinit InputState inputState;

InputState& State() { return inputState; }

bool Gone(const Touch& touch) {
  return touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
}

Touch* FindTouch(int fingerId) {
  auto& touches = State().touches;
  auto it = std::find_if(touches.begin(), touches.end(),
                         [fingerId](const Touch& t) { return t.fingerId == fingerId; });
  return it == touches.end() ? nullptr : &*it;
}

// Each Apply answers false when the event must wait for the next frame.

bool PressButton(int button, Vector2 position) {
  // An unknown button counts as applied, because answering false would hold up the queue for good.
  if (button < 0 || button >= kButtons) return true;
  MouseButton& state = State().buttons[static_cast<std::size_t>(button)];
  // Down and up are never both set in one frame. Press, release, press queued together show as
  // down in frame 1, up in frame 2 and down in frame 3.
  if (state.up) return false;
  if (state.held) return true;
  state.held = state.down = true;
  State().mousePosition = position;
  return true;
}

bool ReleaseButton(int button, Vector2 position) {
  if (button < 0 || button >= kButtons) return true;
  MouseButton& state = State().buttons[static_cast<std::size_t>(button)];
  if (state.down) return false;
  if (!state.held) return true;
  state.held = false;
  state.up = true;
  State().mousePosition = position;
  return true;
}

bool TouchDown(int fingerId, Vector2 position) {
  InputState& state = State();
  if (Touch* existing = FindTouch(fingerId)) {
    // The lifted touch is listed until the next BeginFrame, so a new landing under its id waits
    // and ids stay unique in the list.
    if (Gone(*existing)) return false;
    Log::Warning("Input: finger " + std::to_string(fingerId) + " is already down");
    return true;
  }
  // A finger landing in the frame the mouse's finger lifted leaves the mouse alone.
  bool drivesMouse = state.mouseFinger < 0 && !state.buttons[0].up;
  state.touches.push_back(Touch{fingerId, position, {}, TouchPhase::Began});
  if (drivesMouse) {
    state.mouseFinger = fingerId;
    PressButton(0, position);
  }
  return true;
}

bool TouchMove(int fingerId, Vector2 position) {
  Touch* touch = FindTouch(fingerId);
  if (!touch) return true;
  if (Gone(*touch)) return false;
  // Moves within a frame add up: x going 10, 14, 19 gives a delta of 4 + 5 = 9.
  touch->deltaPosition += position - touch->position;
  touch->position = position;
  // A finger that landed this frame stays Began even if it moves.
  if (touch->phase != TouchPhase::Began && touch->deltaPosition != Vector2{})
    touch->phase = TouchPhase::Moved;
  if (State().mouseFinger == fingerId) State().mousePosition = position;
  return true;
}

bool TouchLift(int fingerId, Vector2 position, TouchPhase phase) {
  InputState& state = State();
  Touch* touch = FindTouch(fingerId);
  if (!touch || Gone(*touch)) return true;
  // Lifting now would overwrite Began before a reader saw it, so the lift waits a frame.
  if (touch->phase == TouchPhase::Began) return false;
  touch->deltaPosition += position - touch->position;
  touch->position = position;
  touch->phase = phase;
  if (state.mouseFinger == fingerId) {
    // Fingers already down do not take over the mouse; the next one to land can.
    state.mouseFinger = -1;
    ReleaseButton(0, position);
  }
  return true;
}

bool Apply(const InputEvent& event) {
  switch (event.kind) {
    case InputEvent::Kind::TouchDown:
      return TouchDown(event.id, event.value);
    case InputEvent::Kind::TouchMove:
      return TouchMove(event.id, event.value);
    case InputEvent::Kind::TouchUp:
      return TouchLift(event.id, event.value, TouchPhase::Ended);
    case InputEvent::Kind::TouchCancel: {
      Touch* touch = FindTouch(event.id);
      // A cancel uses the touch's last position, so it adds nothing to the delta.
      return TouchLift(event.id, touch ? touch->position : Vector2{}, TouchPhase::Canceled);
    }
    case InputEvent::Kind::MouseDown:
      return PressButton(event.id, event.value);
    case InputEvent::Kind::MouseMove:
      State().mousePosition = event.value;
      return true;
    case InputEvent::Kind::MouseUp:
      return ReleaseButton(event.id, event.value);
    case InputEvent::Kind::Wheel:
      State().scroll += event.value;
      return true;
  }
  return true;
}

// Null for a button out of range, which the getters answer as false.
const MouseButton* Button(int button) {
  if (button < 0 || button >= kButtons) return nullptr;
  return &State().buttons[static_cast<std::size_t>(button)];
}

}  // namespace

bool Input::touchSupported = false;

int Input::touchCount() { return static_cast<int>(State().touches.size()); }

Touch Input::GetTouch(int index) {
  if (index < 0 || index >= touchCount()) {
    Log::Error("Input.GetTouch: index " + std::to_string(index) + " is out of range");
    return Touch{};
  }
  return State().touches[static_cast<std::size_t>(index)];
}

Vector2 Input::mousePosition() { return State().mousePosition; }

bool Input::GetMouseButton(int button) {
  const MouseButton* state = Button(button);
  return state && state->held;
}

bool Input::GetMouseButtonDown(int button) {
  const MouseButton* state = Button(button);
  return state && state->down;
}

bool Input::GetMouseButtonUp(int button) {
  const MouseButton* state = Button(button);
  return state && state->up;
}

Vector2 Input::mouseScrollDelta() { return State().scroll; }

void Input::Queue(const InputEvent& event) { State().queue.push_back(event); }

void Input::BeginFrame() {
  InputState& state = State();
  // Last frame's lifted fingers leave; the others stand still until an event moves them.
  std::erase_if(state.touches, Gone);
  for (Touch& touch : state.touches) {
    touch.phase = TouchPhase::Stationary;
    touch.deltaPosition = {};
  }
  // `held` is left alone, as it lasts until the release.
  for (MouseButton& button : state.buttons) button.down = button.up = false;
  state.scroll = {};

  // The first event that must wait also holds back those behind it, which keeps the input in order
  // for the next frame.
  std::size_t applied = 0;
  while (applied < state.queue.size() && Apply(state.queue[applied])) ++applied;
  state.queue.erase(state.queue.begin(), state.queue.begin() + static_cast<std::ptrdiff_t>(applied));
}

// Drops the events still queued as well; touchSupported is kept.
void Input::Reset() { State() = InputState{}; }

}  // namespace engine
