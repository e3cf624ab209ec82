// Answers of a service stand-in that the platform would give some time later.
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "engine/scene/FrameService.h"

namespace engine {

// Each answer runs on the main thread in the first frame whose real clock has reached its due time,
// in the order they fell due (and, at one time, were given). Hooked on the current scene as a frame
// service when the first answer is given, and passed by while it holds none; answers given for an
// earlier scene are dropped unrun.
class PendingAnswers : private FrameService {
 public:
  PendingAnswers() = default;
  ~PendingAnswers() override = default;

  // `answer` runs once at least `realSeconds` from now have passed.
  void After(double realSeconds, std::function<void()> answer);
  void Clear() {
    answers_.clear();
    SetIdle(true);
  }
  bool empty() const { return answers_.empty(); }

 private:
  struct Pending {
    double due;
    std::function<void()> answer;
  };
  void RunFrame() override;

  std::vector<Pending> answers_;
};

}  // namespace engine
