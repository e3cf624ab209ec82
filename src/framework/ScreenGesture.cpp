/*
 * Plays gestures by feeding the input simulator and running a frame after each step, so every
 * state is seen by one frame.
 */
#include "framework/ScreenGesture.h"

#include <algorithm>
#include <cmath>

#include "engine/input/InputSimulator.h"

namespace rw {

void ScreenGesture::Drag(engine::Vector2 from, engine::Vector2 to, double seconds, float frameTime,
                         const StepFrame& stepFrame) {
  engine::InputSimulator::PointerDown(from);
  stepFrame();
  // With 0.5 seconds at 0.1 a frame this gives 5 moves, 7 frames in all with press and release.
  const int moves = std::max(1, static_cast<int>(std::lround(seconds / frameTime)));
  for (int k = 1; k <= moves; ++k) {
    engine::InputSimulator::PointerMove(from +
                                        (to - from) * (static_cast<float>(k) / static_cast<float>(moves)));
    stepFrame();
  }
  engine::InputSimulator::PointerUp(to);
  stepFrame();
}

void ScreenGesture::Wheel(float notches, const StepFrame& stepFrame) {
  engine::InputSimulator::Wheel(notches);
  stepFrame();
}

}  // namespace rw
