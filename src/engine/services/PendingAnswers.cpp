/*
 * Keeps delayed callbacks sorted by due time, so each frame takes the ones now due from the front
 * and runs them.
 */
#include "engine/services/PendingAnswers.h"

#include <algorithm>
#include <iterator>

#include "engine/core/Time.h"
#include "engine/scene/Scene.h"

namespace engine {

void PendingAnswers::After(double realSeconds, std::function<void()> answer) {
  Scene& scene = Scene::Current();
  if (FrameService::scene() != &scene) {
    answers_.clear();
    scene.AddFrameService(this);
  }
  Pending pending{Time::realtimeSinceStartup + std::max(0.0, realSeconds), std::move(answer)};
  // upper_bound finds the place after equal times: with 1.0, 2.0 and 3.0 waiting, a new 2.0 goes
  // just before 3.0.
  auto at = std::upper_bound(answers_.begin(), answers_.end(), pending.due,
                             [](double due, const Pending& other) { return due < other.due; });
  answers_.insert(at, std::move(pending));
  SetIdle(false);
}

void PendingAnswers::RunFrame() {
  const double now = Time::realtimeSinceStartup;
  auto end = std::find_if(answers_.begin(), answers_.end(), [now](const Pending& p) { return p.due > now; });
  if (end == answers_.begin()) return;
  // Answers given by these wait for a later frame.
  std::vector<Pending> due(std::make_move_iterator(answers_.begin()), std::make_move_iterator(end));
  // The due answers leave the list before one runs, so an answer may call After or Clear without
  // upsetting the loop below.
  answers_.erase(answers_.begin(), end);
  SetIdle(answers_.empty());
  for (Pending& pending : due) pending.answer();
}

}  // namespace engine
