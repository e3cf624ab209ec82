// One timer of a timer state: fires its action every period, or once per entry of its state.
#pragma once

#include <functional>

#include "actors/states/TimerEnum.h"

namespace rw {

class TimerHelper {
 public:
  TimerHelper(std::function<void()> onFinish, std::function<float()> period, bool loops, TimerEnum kind)
      : duration(std::move(period)), finishAction(std::move(onFinish)), type(kind), canLoop(loops) {}

  void OnEnter();
  // Advances by the frame's delta time and fires at most once a frame; the overshoot is dropped.
  void OnLogic();
  void OnExit();
  // Seconds run over the current period, not clamped.
  float GetProgress() const { return timer / duration(); }
  void SetPause(bool enable) { isPause = enable; }

  float timer = 0;
  // Read at every check, so the period may change while the timer runs.
  std::function<float()> duration;
  std::function<void()> finishAction;
  TimerEnum type;
  bool isPause = false;
  bool canLoop;
  bool isFinish = false;
};

}  // namespace rw
