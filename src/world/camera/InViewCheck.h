#pragma once

#include "framework/SendType.h"

namespace rw {

// One of the world camera's periodic checks of whether a scene point is on screen: due every
// `duration` seconds of its own timer, so two checks never hold each other up; a result that
// differs from the last one is kept and announced with `message` [bool].
class InViewCheck {
 public:
  InViewCheck(SendType message, float duration) : message_(message), duration_(duration) {}

  // Counts the frame's time; true when a check is due (the timer then starts again).
  bool Due(float deltaTime);
  void Report(bool inView);

  bool focus = false;

 private:
  SendType message_;
  float duration_;
  float timer_ = 0;
};

}  // namespace rw
