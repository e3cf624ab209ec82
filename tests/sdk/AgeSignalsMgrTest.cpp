// Age signals in the running game: the restriction rule and texts of a result, the service's
// errors, a failed request after a good one, and the hand-over from the service's thread.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include "engine/services/ServiceSettings.h"
#include "harness/GameHarness.h"
#include "sdk/consent/AgeSignalsMgr.h"
#include "sdk/consent/MainThreadDispatcher.h"
#include "sdk/core/QVCoDelegator.h"

namespace rw::test {
namespace {

using engine::ServiceSettings;
using Quenvar::Bundles::AgeSignalsMgr;
using Quenvar::Bundles::MainThreadDispatcher;
using Quenvar::Bundles::QVCoDelegator;

// Rows are written straight into CurrentResult, so no request or frame is needed to test the rule.
// The table shows that status counts as well as age: 13-15 is restricted under status 1 but not
// under status 5, while 0-12 is restricted under 5 too. Statuses 2 and 3 are restricted, 2 even
// with no ages at all.
TEST(AgeSignalsResultTest, TheRestrictionRuleAndTheTextsOfEachKindOfAnswer) {
  GameHarness game;
  struct Case {
    std::optional<int> status, lower, upper;
    bool restricted;
    const char* range;
    const char* text;
  };
  // The two texts treat a missing bound differently. With no lower and an upper of 12, the range
  // reads 0-12 but ToString keeps null-12. With 16 and no upper, the range reads 16+ and ToString
  // gives 16-null. Without ages the range falls back to the status name, to the bare number for 9,
  // or to N/A when there is no status.
  const Case cases[] = {
      {0, 18, std::nullopt, false, "18+ (Verified)", "AgeSignalsResult[Status=Verified, Age=18-null]"},
      {1, 13, 15, true, "13-15", "AgeSignalsResult[Status=Supervised, Age=13-15]"},
      {2, std::nullopt, std::nullopt, true, "SupervisedApprovalPending",
       "AgeSignalsResult[Status=SupervisedApprovalPending, Age=null-null]"},
      {3, std::nullopt, 12, true, "0-12", "AgeSignalsResult[Status=SupervisedApprovalDenied, Age=null-12]"},
      {5, 13, 15, false, "13-15", "AgeSignalsResult[Status=Declared, Age=13-15]"},
      {5, 0, 12, true, "0-12", "AgeSignalsResult[Status=Declared, Age=0-12]"},
      {5, 16, std::nullopt, false, "16+", "AgeSignalsResult[Status=Declared, Age=16-null]"},
      {4, std::nullopt, std::nullopt, false, "Unknown", "AgeSignalsResult[Status=Unknown, Age=null-null]"},
      {9, std::nullopt, std::nullopt, false, "9", "AgeSignalsResult[Status=9, Age=null-null]"},
      {std::nullopt, std::nullopt, std::nullopt, false, "N/A",
       "AgeSignalsResult[Status=null, Age=null-null]"},
  };
  AgeSignalsMgr& ages = AgeSignalsMgr::Instance();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ages.CurrentResult.emplace(c.status, c.lower, c.upper, std::nullopt, std::nullopt, 0);
    EXPECT_EQ(ages.ShouldRestrictAds(), c.restricted);
    EXPECT_EQ(ages.CurrentResult->GetAgeRangeDescription(), c.range);
    EXPECT_EQ(ages.CurrentResult->ToString(), c.text);
  }
  ages.ClearCache();
  EXPECT_FALSE(ages.ShouldRestrictAds());
}

class AgeSignalsMgrTest : public ::testing::Test {
 protected:
  // The overrides are static and would otherwise carry over into the next test.
  void TearDown() override { ServiceSettings::Reset(); }
  // Both overrides must be set before the harness is built, because building it boots the game.
  // Consent is answered in zero seconds so that the age request is what a test waits for.
  void Boot(const nlohmann::json& ageSignals) {
    ServiceSettings::Override("consent", {{"answer", "not-required"}, {"answer_seconds", 0}});
    ServiceSettings::Override("age_signals", ageSignals);
    game_ = std::make_unique<GameHarness>();
  }
  // Returns a count, not a yes or no, so a test can require that a line was logged exactly once.
  int Logged(const std::string& line) const {
    return game_->log().Count(" QVSDKBundle/AgeSignalsMgr: " + line);
  }

  std::unique_ptr<GameHarness> game_;
};

TEST_F(AgeSignalsMgrTest, TheServicesErrorsEndTheRequestWithTheirCodes) {
  struct Case {
    int code;
    const char* logged;
  };
  // Codes -3 and -10 have a hint of their own. -42 stands for a code without one and must still be
  // logged with its number.
  for (const Case& c :
       {Case{-3, "Error -3 is retryable, consider implementing retry logic"},
        Case{-10, "SDK version is outdated, please upgrade age-signals dependency"},
        Case{-42,
             "Age signals error: AgeSignalsError[Code=-42, Message=Age signals check failed with "
             "code -42]"}}) {
    SCOPED_TRACE(c.code);
    // The old game has to go first: make_unique in Boot builds the new harness before the pointer
    // releases the old one, so two would be alive at once.
    game_.reset();
    Boot({{"answer", "error"}, {"error_code", c.code}, {"answer_seconds", 1.0}});
    // The error comes after one second, so two seconds leave room for it.
    game_->RunSeconds(2);
    AgeSignalsMgr& ages = AgeSignalsMgr::Instance();
    ASSERT_TRUE(ages.LastError.has_value());
    EXPECT_EQ(ages.LastError->errorCode, c.code);
    EXPECT_FALSE(ages.CurrentResult.has_value());
    EXPECT_TRUE(ages.LastFetchFailed);
    EXPECT_EQ(Logged(c.logged), 1);
    EXPECT_EQ(Logged("Extracted error code: " + std::to_string(c.code)), 1);
  }
}

TEST_F(AgeSignalsMgrTest, AFailedRequestAfterAGoodOneKeepsTheGoodResult) {
  Boot({{"answer", "minor"}, {"answer_seconds", 0.5}});
  game_->RunSeconds(2);
  AgeSignalsMgr& ages = AgeSignalsMgr::Instance();
  ASSERT_TRUE(ages.CurrentResult.has_value());
  EXPECT_TRUE(ages.ShouldRestrictAds());

  // Changed while the game runs, so the good answer from boot stays in memory and just the next
  // request fails.
  ServiceSettings::Override("age_signals", {{"answer", "error"}, {"error_code", -1}});
  int ended = 0;
  // A notification with a result adds 1 and one without adds 100. A total of 1 therefore proves
  // both that a single notification came and that it carried the kept result.
  ages.OnAgeSignalsComplete.Add([&](const auto& result) { ended += result.has_value() ? 1 : 100; });
  ages.RequestAgeSignals();
  // Comes while the first request is pending: it is logged and dropped, and adds no notification
  // of its own.
  ages.RequestAgeSignals();
  EXPECT_EQ(Logged("Age signals request already in progress"), 1);
  game_->RunSeconds(1);
  EXPECT_EQ(ended, 1);
  EXPECT_TRUE(ages.LastFetchFailed);
  EXPECT_TRUE(ages.HasSuccessfulFetch);
  EXPECT_TRUE(ages.ShouldRestrictAds());
  EXPECT_EQ(Logged("Keeping previous successful result after error"), 1);
}

TEST_F(AgeSignalsMgrTest, TheQueueHandsOverFromOtherThreadsAndDropsTheOldestBeyondItsCap) {
  Boot({{"answer", "adult"}});
  game_->RunSeconds(2);
  std::vector<int> ran;
  // Enqueued from another thread; every action also enqueues a follower, which waits a frame.
  std::thread producer([&] {
    // 300 actions against a cap of 256 lose the first 44, numbers 0 to 43, so the first to run is
    // 44.
    for (int i = 0; i < 300; ++i) {
      MainThreadDispatcher::Enqueue([&ran, i] {
        ran.push_back(i);
        // Queued while the frame's actions are running, so it must wait for the next Step. That
        // keeps an action that queues another from prolonging its own frame.
        if (i == 299) MainThreadDispatcher::Enqueue([&ran] { ran.push_back(-1); });
      });
    }
  });
  producer.join();
  // Nothing may run on the producer's thread. As the actions run inside Step, after the join, the
  // vector needs no lock.
  EXPECT_TRUE(ran.empty());
  game_->Step();
  ASSERT_EQ(ran.size(), MainThreadDispatcher::kMaxQueued);
  EXPECT_EQ(ran.front(), 300 - static_cast<int>(MainThreadDispatcher::kMaxQueued));
  EXPECT_EQ(ran.back(), 299);
  EXPECT_EQ(game_->log().Count("44 queued actions were dropped, the oldest first"), 1);
  game_->Step();
  EXPECT_EQ(ran.back(), -1);
  EXPECT_EQ(MainThreadDispatcher::Pending(), 0u);
}

TEST_F(AgeSignalsMgrTest, WithoutAManagerARequestEndsAtOnceWithoutAnyNotification) {
  Boot({{"available", false}});
  AgeSignalsMgr& ages = AgeSignalsMgr::Instance();
  EXPECT_FALSE(ages.IsInitialized);
  EXPECT_EQ(Logged("Failed to initialize AgeSignalsMgr: the age-signals library is not on this device"), 1);
  int ended = 0;
  // Added after the boot, so it counts just the notifications of the request made below.
  ages.AgeSignalsCallBackEvent.Add([&] { ++ended; });
  QVCoDelegator::Coroutine(ages.RequestAgeSignalsCoroutine(5));
  game_->RunSeconds(6);
  EXPECT_EQ(ended, 0);
  // The count covers the log since boot, not this request alone.
  EXPECT_EQ(Logged("AgeSignalsMgr not initialized"), 2);
}

}  // namespace
}  // namespace rw::test
