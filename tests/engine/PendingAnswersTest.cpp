// Answers a stand-in platform service gives later, across frames and the stretches it holds none.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Time.h"
#include "engine/scene/Scene.h"
#include "engine/services/PendingAnswers.h"

namespace engine {
namespace {

class PendingAnswersTest : public ::testing::Test {
 protected:
  void SetUp() override { Time::Reset(); }
  void TearDown() override { Scene::DestroyCurrent(); }

  // Runs frames of a tenth of a second up to frame `last`.
  void FramesUpTo(int last) {
    while (Time::frameCount < last) Scene::Current().Step(0.1f);
  }
  auto Note(std::string what) {
    return [this, what = std::move(what)] { journal.emplace_back(Time::frameCount, what); };
  }

  std::vector<std::pair<int, std::string>> journal;
};

TEST_F(PendingAnswersTest, AnswersRunInTheFrameTheyFallDueAlsoAfterTheQueueStoodEmpty) {
  PendingAnswers answers;
  answers.After(0.15, Note("a"));
  FramesUpTo(4);  // a in frame 2, then nothing waits
  EXPECT_TRUE(answers.empty());

  answers.After(0, [&] {
    Note("b")();
    answers.After(0, Note("c"));  // given while answering: a later frame
  });
  FramesUpTo(6);

  answers.After(0.1, Note("dropped"));
  answers.Clear();
  answers.After(0.25, Note("d"));
  FramesUpTo(12);
  EXPECT_EQ(journal, (std::vector<std::pair<int, std::string>>{{2, "a"}, {5, "b"}, {6, "c"}, {9, "d"}}));
}

}  // namespace
}  // namespace engine
