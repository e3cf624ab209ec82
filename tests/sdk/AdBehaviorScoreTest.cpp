// The ad-behaviour score in the running game: the records and their window of living days, the
// points, the cool-down tiers with the tolerance and the caps, click jumps, and the stored profile.
#include <gtest/gtest.h>

#include <thread>

#include "engine/android/AndroidJava.h"
#include "engine/prefs/PlayerPrefs.h"
#include "sdk/AdsFixture.h"
#include "sdk/ads/AdBehaviorLifecycleBridge.h"
#include "sdk/ads/AdBehaviorScoreService.h"
#include "sdk/core/QVSDKTime.h"

namespace rw::test {
namespace {

using engine::PlayerPrefs;
using Quenvar::Bundles::QVSDKTime;
using Quenvar::Bundles::Internal::AdBehaviorLifecycleBridge;
using Quenvar::Bundles::Internal::AdBehaviorScoreService;
using Type = Quenvar::Bundles::Internal::LivingDaysAdActionType;

// Checks how the score service turns ad actions into a score, a completion rate and a cool-down
// between interstitials. Action records feed the score and ad samples feed the rate; both live in
// one profile that is stored as JSON and read back at a start. A click jump runs through several
// calls in order: an ad play opens a sample, a click makes a jump pending, a pause or native
// background marks it, and a return or cold start resolves it. Time is moved by the harness clock,
// so days pass without waiting.
constexpr double kDay = 86400;

// Builds on the ads fixture with the Android score tiering switched on. A test that restarts or
// kills the game and goes on using the service sets the switch again.
class AdBehaviorScoreTest : public AdsFixture {
 protected:
  void SetUp() override {
    AdsFixture::SetUp();
    Settings().enableAndroidAdBehaviorScoreTiering = true;
    QVSDKTime::Instance();
    game_->Step();
  }
  static AdBehaviorScoreService& Score() { return AdBehaviorScoreService::Instance(); }
  static void Add(Type type, int times) {
    for (int i = 0; i < times; ++i) Score().AddLivingDaysAdRecord(type);
  }
  // The game starts again over a stored profile with this score and completion rate.
  void StoreProfile(int score, float completedRate) {
    // The record and sample lists stay empty while a score and a rate are given, so the cool-down
    // tests depend on the stored numbers and not on a calculation from records.
    nlohmann::json profile{{"livingDaysAdRecords", nlohmann::json::array()},
                           {"adCompletedSamples", nlohmann::json::array()},
                           {"livingDaysAdActionScore", score},
                           {"adCompletedRate", completedRate},
                           {"pendingAdClickJump", nullptr}};
    PlayerPrefs::SetString(AdBehaviorScoreService::AD_BEHAVIOR_PROFILE_KEY, profile.dump());
    // The restart makes the service load the profile just written, in place of the one it held.
    game_->Restart();
    Settings().enableAndroidAdBehaviorScoreTiering = true;
  }
};

TEST_F(AdBehaviorScoreTest, ActionsScoreOnlyFromTheMinimumCountAndTheNewestTwentyAreKept) {
  // Five actions are one short of the minimum and score nothing; the sixth makes all six count at
  // once, 6 * 27 = 162.
  Add(Type::ClosedInterAd, 5);
  EXPECT_EQ(Score().GetLivingDaysAdActionScore(), 0);
  Add(Type::ClosedInterAd, 1);
  EXPECT_EQ(Score().GetLivingDaysAdActionScore(), 6 * 27);
  EXPECT_TRUE(Logged("AddRecord: ClosedInterAd, livingDays=0, score=162"));
  // Neither of these two actions enters the list, so it stays at six records.
  Add(Type::None, 1);
  Add(Type::AdLeaveGame, 1);
  EXPECT_EQ(Score().profile().livingDaysAdRecords.size(), 6u);
  // 6 + 15 makes 21 records, one over the limit, so the oldest closed interstitial drops out. That
  // leaves 5 * 27 + 15 * 6 = 225.
  Add(Type::ClickRewardAdBtn, 15);
  ASSERT_EQ(Score().profile().livingDaysAdRecords.size(), 20u);
  EXPECT_EQ(Score().profile().livingDaysAdRecords.front().actionType, Type::ClosedInterAd);
  EXPECT_EQ(Score().GetLivingDaysAdActionScore(), 5 * 27 + 15 * 6);
}

TEST_F(AdBehaviorScoreTest, PointsFollowTheActionAndTheBaseOfTheLivingDays) {
  struct Case {
    int days;
    Type type;
    int points;
  };
  // Points shrink as the living days grow: a closed interstitial is worth 27 on day 0, 18 on day
  // 101 and 3 on day 801, and a press on the rewarded button goes from 6 to 1. Leaving the game is
  // worth nothing.
  const std::vector<Case> cases{{1, Type::ClickRewardAdBtn, 6}, {1300, Type::ClickRewardAdBtn, 1},
                                {100, Type::GainRewardAd, 13},  {101, Type::ClosedInterAd, 18},
                                {250, Type::ClickAd, 24},       {1250, Type::AdQuitGame, 12},
                                {500, Type::AdLeaveGame, 0},    {801, Type::ClosedInterAd, 3}};
  for (const Case& c : cases)
    EXPECT_EQ(AdBehaviorScoreService::AdActionToScore(c.days, c.type), c.points) << c.days;
}

TEST_F(AdBehaviorScoreTest, OldBehaviourAgesOutAsTheLivingDaysPass) {
  // Six clicks on day 0 just reach the minimum count, giving 6 * 54 = 324.
  Add(Type::ClickAd, 6);
  EXPECT_EQ(Score().GetLivingDaysAdActionScore(), 6 * 54);
  game_->clock().AdvanceSeconds(10 * kDay);
  Add(Type::ClickRewardAdBtn, 1);  // day 10: the actions of day 0 still count
  EXPECT_EQ(Score().GetLivingDaysAdActionScore(), 6 * 54 + 6);
  game_->clock().AdvanceSeconds(kDay);
  Add(Type::ClickRewardAdBtn, 1);  // day 11: only two recent actions are left
  EXPECT_EQ(Score().profile().livingDaysAdRecords.back().livingDays, 11);
  // The clicks of day 0 are now 11 days old and no longer count. The two presses left are below
  // the minimum of six, so the score is 0 and not 12.
  EXPECT_EQ(Score().GetLivingDaysAdActionScore(), 0);
}

TEST_F(AdBehaviorScoreTest, TheCoolDownFollowsTheScoreTierTheToleranceAndTheCaps) {
  struct Case {
    int score;
    float rate;
    int interstitialsShown;
    float cooldown;
  };
  // A rate of 0.5 gives 1.2 times the value of rate 1.0: for score 10, 140 becomes 168. The
  // interstitials shown lower score 20 from 120 to 90 at five and to 60 at ten. The row with 15
  // shown gives 60 * 1.2 = 72, so the factor is applied after that reduction.
  const std::vector<Case> cases{{10, 0.5f, 0, 168}, {10, 1.0f, 0, 140}, {1, 0.5f, 0, 216}, {0, 1.0f, 0, 180},
                                {20, 1.0f, 0, 120}, {20, 1.0f, 4, 120}, {20, 1.0f, 5, 90}, {20, 1.0f, 9, 90},
                                {20, 1.0f, 10, 60}, {20, 0.5f, 15, 72}, {5, 1.0f, 0, 160}};
  for (const Case& c : cases) {
    StoreProfile(c.score, c.rate);
    // The count belongs to the session and begins again at zero with the restart in StoreProfile:
    // the last row, with none shown, expects 160 straight after a row of 15.
    for (int i = 0; i < c.interstitialsShown; ++i) Score().IncrementSessionInterstitialShown();
    EXPECT_EQ(Score().GetCurrentInterstitialCooldown(), c.cooldown)
        << c.score << " " << c.rate << " " << c.interstitialsShown;
  }
}

TEST_F(AdBehaviorScoreTest, TheCoolDownIsRoundedHalfToEven) {
  // Halves go to the even neighbour: 62.5 gives 62 where rounding up would give 63, and 67.5 gives
  // 68. 61.4 is the ordinary case.
  for (auto [base, cooldown] : std::vector<std::pair<float, float>>{{62.5f, 62}, {67.5f, 68}, {61.4f, 61}}) {
    StoreProfile(20, 1.0f);
    Settings().interstitialIntervalTime = base;
    // Score 20 with ten shown gives a cool-down equal to the interval itself, so only the rounding
    // is left to see.
    for (int i = 0; i < 10; ++i) Score().IncrementSessionInterstitialShown();
    EXPECT_EQ(Score().GetCurrentInterstitialCooldown(), cooldown) << base;
  }
}

TEST_F(AdBehaviorScoreTest, TheFacadeWaitsTheScoresCoolDownBetweenInterstitials) {
  StoreProfile(10, 0.5f);
  // Without this the open cool-down would hold back the first interstitial, and the assertion
  // below would fail.
  Settings().enableOpenIntervalTime = false;
  StartAds();
  ASSERT_TRUE(Ads().IsInterstitialCanShow());
  Ads().ShowInterstitialAD();
  game_->RunSeconds(behaviour_.showSeconds + 1);
  // Closing it completed the sample its display opened, and added a closed-interstitial action.
  EXPECT_EQ(Score().GetAdCompletedRate(), 1.0f);
  EXPECT_EQ(Score().profile().livingDaysAdRecords.back().actionType, Type::ClosedInterAd);
  const float cooldown = Ads().interIntervalTime;
  EXPECT_EQ(cooldown, Score().GetCurrentInterstitialCooldown());
  // About one second has passed since the ad closed, so this stops some two seconds short of the
  // cool-down; the four seconds below carry it past the end.
  game_->RunSeconds(cooldown - 3);
  EXPECT_FALSE(Ads().IsInterstitialCanShow());
  game_->RunSeconds(4);
  EXPECT_TRUE(Ads().IsInterstitialCanShow());
}

TEST_F(AdBehaviorScoreTest, ARewardedAdRecordsThePressTheGainAndItsCompletion) {
  StartAds();
  bool done = false;
  Ads().ShowRewardAD("Offline", [&] { done = true; });
  game_->RunSeconds(behaviour_.showSeconds + 1);
  ASSERT_TRUE(done);
  const auto& records = Score().profile().livingDaysAdRecords;
  // The press is recorded when the ad is asked for and the gain when the reward is granted, in
  // that order.
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].actionType, Type::ClickRewardAdBtn);
  EXPECT_EQ(records[1].actionType, Type::GainRewardAd);
  ASSERT_EQ(Score().profile().adCompletedSamples.size(), 1u);
  EXPECT_TRUE(Score().profile().adCompletedSamples[0].completed);
}

TEST_F(AdBehaviorScoreTest, APauseTooLongAfterAClickIsNotAJump) {
  Score().RecordAdPlay();
  Score().OnAdClicked("Rewarded", "unit", "AppLovin");
  // 1.6 seconds between click and pause is too long for the pause to be put down to the click; the
  // half second in the next test is short enough.
  game_->clock().AdvanceSeconds(1.6);
  Score().OnAppPause();
  Score().OnForegroundReturn();
  EXPECT_FALSE(Score().profile().pendingAdClickJump.has_value());
  // The sample stays unlocked, so the ad could still be completed.
  EXPECT_FALSE(Score().profile().adCompletedSamples.back().lockedIncomplete);
}

TEST_F(AdBehaviorScoreTest, AReturnAfterAClickJumpLocksTheOpenSample) {
  Score().RecordAdPlay();
  Score().OnAdClicked("Rewarded", "unit", "AppLovin");
  game_->clock().AdvanceSeconds(0.5);
  Score().OnAppPause();
  EXPECT_TRUE(Logged("App Pause detected within 0.50s after ad click"));
  Score().OnForegroundReturn();
  EXPECT_TRUE(Logged("AdLeaveGame: user returned after ad click jump"));
  EXPECT_TRUE(Score().profile().adCompletedSamples.back().lockedIncomplete);
  Score().RecordAdCompleted();  // a locked sample cannot be completed later
  // The only sample is locked as incomplete, so the rate is 0 of 1.
  EXPECT_EQ(Score().GetAdCompletedRate(), 0.0f);
}

TEST_F(AdBehaviorScoreTest, TheAndroidObserverReachesTheScoreOnlyThroughTheMainThread) {
  StartAds();  // registers the observer
  ASSERT_TRUE(AdBehaviorLifecycleBridge::Instance().registered());
  Score().RecordAdPlay();
  Score().OnAdClicked("Rewarded", "unit", "AppLovin");
  auto fromUiThread = [](const char* callback) {
    // Joining at once means the delivery has ended before the test goes on, so the checks do not
    // depend on thread timing.
    std::thread([callback] {
      engine::AndroidBridge::Deliver(AdBehaviorLifecycleBridge::CALLBACK_INTERFACE, callback, {"activity"});
    }).join();
  };
  fromUiThread("onActivityPaused");
  // The callback has already returned, yet the flag is unchanged: the work waits for the main
  // thread's next frame.
  EXPECT_FALSE(Score().profile().pendingAdClickJump->sawNativeBackgroundAfterClick);
  game_->Step();
  EXPECT_TRUE(Score().profile().pendingAdClickJump->sawNativeBackgroundAfterClick);
  fromUiThread("onActivityResumed");
  game_->Step();
  EXPECT_FALSE(Score().profile().pendingAdClickJump.has_value());
  EXPECT_TRUE(Score().profile().adCompletedSamples.back().lockedIncomplete);
}

TEST_F(AdBehaviorScoreTest, AGameKilledAfterANativeBackgroundCountsAsQuittingOnTheNextStart) {
  Score().RecordAdPlay();
  Score().OnAdClicked("Interstitial", "unit", "AppLovin");
  game_->clock().AdvanceSeconds(1);
  // Marks the pending jump as having reached the background. The game is killed before any return,
  // so the next start has to settle it.
  Score().OnNativeBackground();
  // 300 seconds is inside the ten minutes for which a pending click stays valid.
  game_->KillInBackground(300);
  Settings().enableAndroidAdBehaviorScoreTiering = true;
  Score().OnColdStart();
  EXPECT_TRUE(Logged("ResolvePendingAdClickJump: confidence=High"));
  const auto& records = Score().profile().livingDaysAdRecords;
  ASSERT_EQ(records.size(), 1u);
  // The player never came back to the killed game, so the action is a quit, which is recorded, and
  // not a leave.
  EXPECT_EQ(records[0].actionType, Type::AdQuitGame);
  EXPECT_TRUE(Score().profile().adCompletedSamples.back().lockedIncomplete);
  EXPECT_FALSE(Score().profile().pendingAdClickJump.has_value());
}

TEST_F(AdBehaviorScoreTest, APendingClickOlderThanTenMinutesIsDiscarded) {
  Score().RecordAdPlay();
  Score().OnAdClicked("Interstitial", "unit", "AppLovin");
  Score().OnAppPause();
  // 601 seconds is one past the ten-minute limit.
  game_->KillInBackground(601);
  Settings().enableAndroidAdBehaviorScoreTiering = true;
  Score().OnColdStart();
  EXPECT_TRUE(Logged("Pending AdClickJump expired, discarding"));
  EXPECT_TRUE(Score().profile().livingDaysAdRecords.empty());
  // Discarding the click adds no action and leaves the sample open, as if there had been no click.
  EXPECT_FALSE(Score().profile().adCompletedSamples.back().lockedIncomplete);
}

TEST_F(AdBehaviorScoreTest, TheProfileSurvivesARestartAndADamagedOneStartsEmpty) {
  Add(Type::GainRewardAd, 7);
  Score().RecordAdPlay();
  game_->KillAndBoot();  // every change is flushed at once
  EXPECT_EQ(Score().profile().livingDaysAdRecords.size(), 7u);
  EXPECT_EQ(Score().profile().adCompletedSamples.size(), 1u);
  // The sample was opened but never completed, so the rate is 0 of 1.
  EXPECT_EQ(Score().GetAdCompletedRate(), 0.0f);

  // The closing brace is missing, so the text does not parse. The service logs the error and
  // begins with an empty profile instead of failing the start.
  PlayerPrefs::SetString(AdBehaviorScoreService::AD_BEHAVIOR_PROFILE_KEY, "{\"livingDaysAdRecords\": 5");
  game_->Restart();
  EXPECT_TRUE(Score().profile().livingDaysAdRecords.empty());
  EXPECT_TRUE(game_->log().Contains(engine::LogType::Error, "反序列化行为档案失败: "));
}

}  // namespace
}  // namespace rw::test
