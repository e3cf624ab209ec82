/*
 * Translates SDL mouse events into simulated touches, with gesture_ deciding which events count. A
 * press starts a gesture only when none is running, motion moves its fingers, and the matching
 * release or a loss of focus ends it. Positions go through the scale and size stored by
 * SetViewport, so that has to be called before events are handled.
 */
#include "engine/render/PointerInput.h"

#include "engine/input/InputSimulator.h"

namespace engine::render {
namespace {

constexpr int kFinger = 0;
constexpr int kSecondFinger = 1;

}  // namespace

void PointerInput::SetViewport(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight) {
  // A window without a size, which would divide by zero, gets a scale of 1.
  scaleX_ = windowWidth > 0 ? static_cast<float>(pixelWidth) / static_cast<float>(windowWidth) : 1.0f;
  scaleY_ = windowHeight > 0 ? static_cast<float>(pixelHeight) / static_cast<float>(windowHeight) : 1.0f;
  pixelWidth_ = static_cast<float>(pixelWidth);
  pixelHeight_ = static_cast<float>(pixelHeight);
}

Vector2 PointerInput::ToScreen(int x, int y) const {
  // SDL's y runs down, so it is flipped: with 1200 pixels for 600 points, y 100 becomes 1200 - 200
  // = 1000.
  return {static_cast<float>(x) * scaleX_, pixelHeight_ - static_cast<float>(y) * scaleY_};
}

Vector2 PointerInput::Mirrored(Vector2 screen) const { return Vector2{pixelWidth_, pixelHeight_} - screen; }

void PointerInput::Cancel() {
  if (gesture_ == Gesture::None) return;
  InputSimulator::TouchCancel(kFinger);
  // The second finger is down only during a pinch.
  if (gesture_ == Gesture::Pinch) InputSimulator::TouchCancel(kSecondFinger);
  gesture_ = Gesture::None;
}

void PointerInput::Handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN: {
      // Another button pressed during a gesture is ignored, so kFinger is not put down twice.
      if (gesture_ != Gesture::None) break;
      Vector2 at = ToScreen(event.button.x, event.button.y);
      if (event.button.button == SDL_BUTTON_LEFT) {
        InputSimulator::TouchDown(kFinger, at);
        gesture_ = Gesture::Finger;
      } else if (event.button.button == SDL_BUTTON_RIGHT) {
        InputSimulator::TouchDown(kFinger, at);
        InputSimulator::TouchDown(kSecondFinger, Mirrored(at));
        gesture_ = Gesture::Pinch;
      }
      break;
    }
    case SDL_MOUSEMOTION: {
      Vector2 at = ToScreen(event.motion.x, event.motion.y);
      if (gesture_ != Gesture::None) InputSimulator::TouchMove(kFinger, at);
      if (gesture_ == Gesture::Pinch) InputSimulator::TouchMove(kSecondFinger, Mirrored(at));
      break;
    }
    case SDL_MOUSEBUTTONUP: {
      // Only the button that began the gesture ends it. After a cancel the late release finds None
      // and queues nothing.
      bool ends = (gesture_ == Gesture::Finger && event.button.button == SDL_BUTTON_LEFT) ||
                  (gesture_ == Gesture::Pinch && event.button.button == SDL_BUTTON_RIGHT);
      if (!ends) break;
      Vector2 at = ToScreen(event.button.x, event.button.y);
      InputSimulator::TouchUp(kFinger, at);
      if (gesture_ == Gesture::Pinch) InputSimulator::TouchUp(kSecondFinger, Mirrored(at));
      gesture_ = Gesture::None;
      break;
    }
    case SDL_MOUSEWHEEL: {
      float delta = event.wheel.preciseY;
      // SDL negates the values of a flipped wheel, so this restores the usual sign.
      InputSimulator::Wheel(event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -delta : delta);
      break;
    }
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) Cancel();
      break;
    default:
      break;
  }
}

}  // namespace engine::render
