#pragma once

#include <SDL2/SDL.h>

#include "engine/core/Math.h"

namespace engine::render {

// Turns the desktop mouse into the phone's fingers, queued through InputSimulator so the game,
// its ray casts and the EventSystem see them as touches: the left button is one finger (press,
// drag, release), the wheel scrolls (zoom), and the right button with a drag is a two-finger
// pinch, the second finger mirroring the first about the window's centre. One gesture runs at a
// time; losing the focus cancels it.
class PointerInput {
 public:
  // Window points (what SDL's mouse events give) map onto a target of pixels.
  void SetViewport(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight);

  // Takes one event; those that are not the pointer's are ignored.
  void Handle(const SDL_Event& event);

  // A window point as an engine screen point: pixels from the bottom-left corner, y up.
  Vector2 ToScreen(int x, int y) const;

 private:
  enum class Gesture { None, Finger, Pinch };

  Vector2 Mirrored(Vector2 screen) const;
  void Cancel();

  Gesture gesture_ = Gesture::None;
  float scaleX_ = 1, scaleY_ = 1;
  float pixelWidth_ = 0, pixelHeight_ = 0;
};

}  // namespace engine::render
