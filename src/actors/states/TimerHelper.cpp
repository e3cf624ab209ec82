/*
 * Adds up frame time until the period is reached, then fires and restarts from zero; a one-shot
 * timer then waits for its state's next entry.
 */
#include "actors/states/TimerHelper.h"

#include "engine/core/Time.h"

namespace rw {

void TimerHelper::OnEnter() {
  timer = 0;
  isFinish = false;
  isPause = false;
}

void TimerHelper::OnLogic() {
  if (isPause || (!canLoop && isFinish)) return;
  timer += engine::Time::deltaTime;
  if (timer < duration()) return;
  timer = 0;
  if (finishAction) finishAction();
  if (!canLoop) isFinish = true;
}

void TimerHelper::OnExit() {
  timer = 0;
  if (!canLoop) isFinish = false;
}

}  // namespace rw
