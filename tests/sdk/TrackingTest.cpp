// The tracking component of this platform: asking completes at once, and versions compare.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "harness/GameHarness.h"
#include "sdk/consent/Tracking.h"

namespace rw::test {
namespace {

using Quenvar::Bundles::ATTState;
using Quenvar::Bundles::Tracking;

// Runs the static Tracking component inside a booted game and watches its state, retry count, log
// and completion event. Its state and listeners outlive a test's locals, so each listener, which
// captures a local counter by reference, is removed before the test returns.
TEST(TrackingTest, AskingCompletesAtOnceAndForcingWithNothingRunningDoesNothing) {
  GameHarness game;
  int heard = 0;
  int id = Tracking::callBackEvent.Add([&] { ++heard; });
  // Drops the start-up's lines, so the empty log below speaks for the forced completion alone.
  game.log().Clear();
  Tracking::ForceCompleteATT();
  EXPECT_EQ(heard, 0);
  EXPECT_TRUE(game.log().Records().empty());
  Tracking::TryRequestTracking();
  EXPECT_EQ(Tracking::CurrentATTState(), ATTState::Completed);
  EXPECT_EQ(heard, 1);
  EXPECT_TRUE(game.log().Contains("[ATT_Tracking] 非iOS平台，跳过ATT请求"));
  EXPECT_FALSE(Tracking::isTrackingAllow());
  Tracking::callBackEvent.Remove(id);
}

TEST(TrackingTest, FailuresRetryUntilTheThirdMarksTheRequestFailed) {
  GameHarness game;
  int heard = 0;
  int id = Tracking::callBackEvent.Add([&] { ++heard; });
  Tracking::OnRequestFailed();
  // A timeout and a failure share one count, so this is the second of three.
  Tracking::OnRequestTimedOut();
  EXPECT_EQ(Tracking::retries(), 2);
  EXPECT_TRUE(game.log().Contains("[ATT_Tracking] 超时后准备重试ATT请求 (2/3)"));
  // Lets the delayed retry begin. It neither notifies listeners nor clears the count, so the next
  // failure is the third.
  game.RunSeconds(2.1);
  EXPECT_TRUE(game.log().Contains("[ATT_Tracking] 开始重试ATT请求"));
  EXPECT_EQ(heard, 0);
  Tracking::OnRequestFailed();
  EXPECT_EQ(Tracking::CurrentATTState(), ATTState::Failed);
  EXPECT_EQ(Tracking::retries(), 0);
  EXPECT_EQ(heard, 1);
  Tracking::callBackEvent.Remove(id);
  // Puts the shared state back for whatever runs next in this process.
  Tracking::ResetATTState();
  EXPECT_EQ(Tracking::CurrentATTState(), ATTState::NotInitialized);
}

TEST(TrackingTest, VersionsCompareByTheirPartsAndBetasComeFirst) {
  struct Case {
    const char* a;
    const char* b;
    int expected;
  };
  // Parts compare as numbers, so 1.10 is above 1.9 and beta10 above beta2. A missing or
  // non-numeric part counts as 0, and the beta mark decides only between equal numbers:
  // 1.2.3-beta2 is still above 1.2.0.
  const Case cases[] = {
      {"1.10", "1.9", 1},
      {"1.0", "1", 0},
      {"1.2.3-beta2", "1.2.3", -1},
      {"1.2.3", "1.2.3-beta2", 1},
      {"1.2.3-beta2", "1.2.3-beta10", -1},
      {"1.2.3-beta2", "1.2.3-beta2", 0},
      {"1.2.3-beta2", "1.2.0", 1},
      {"1.x.2", "1.0.2", 0},
      {"2", "10", -1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Tracking::CompareVersions(c.a, c.b), c.expected) << c.a << " vs " << c.b;
}

}  // namespace
}  // namespace rw::test
