/*
 * Accumulates frame time until a check is due, and broadcasts a view result only when it changes.
 */
#include "world/camera/InViewCheck.h"

#include "framework/Send.h"

namespace rw {

bool InViewCheck::Due(float deltaTime) {
  timer_ += deltaTime;
  if (timer_ < duration_) return false;
  timer_ = 0;
  return true;
}

void InViewCheck::Report(bool inView) {
  if (inView == focus) return;
  focus = inView;
  Send::SendMsg(message_, {inView});
}

}  // namespace rw
