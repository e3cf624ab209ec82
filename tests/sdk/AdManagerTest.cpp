// The ad facade in the running game: the open cool-down and the interval between interstitials,
// the rewarded ad and its substitute, the reward on real time, the counters and their milestones,
// and its store keys across a restart.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/input/InputSimulator.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"
#include "sdk/AdsFixture.h"

namespace rw::test {
namespace {

using engine::PlayerPrefs;
using Fill = engine::AdServiceBehaviour::Fill;
using nlohmann::json;
using Quenvar::AdManager;
using Quenvar::Bundles::RewardShowType;

// Plays ads through the facade against a simulated ad service and checks when an ad may show, what
// its callbacks do and what is counted. A test sets the service's behaviour, the settings and any
// stored counters, starts the ads, shows one and lets game time run. An interstitial has to pass
// the open cool-down and then the interval, which starts anew when an interstitial closes or a
// reward is given. Counters and flags live in the player preferences, so values set before the
// start are picked up by it.
class AdManagerTest : public AdsFixture {
 protected:
  // Shows a rewarded ad for `placement` and plays it through; true when the done callback ran.
  bool WatchRewardedAd(const std::string& placement = "Offline") {
    bool done = false;
    Ads().ShowRewardAD(placement, [&done] { done = true; });
    // The extra second covers the short delay between the grant and the reward. The callback holds
    // a reference to the local `done`, so it has to run before this method returns.
    game_->RunSeconds(behaviour_.showSeconds + 1);
    return done;
  }
};

TEST_F(AdManagerTest, TheOpenCoolDownHoldsTheFirstInterstitialForItsSecondsAfterStart) {
  StartAds();
  // The countdown starts from 60 and only moments have passed since the start.
  EXPECT_GT(Ads().cutdownOpenTime, 59);
  // Leaves up to two seconds of the cool-down, which the three-second limit below covers.
  game_->RunSeconds(58);
  EXPECT_FALSE(Ads().IsInterstitialCanShow());
  Ads().ShowInterstitialAD();
  EXPECT_TRUE(Logged("Skip Inter, CutDown Open Time"));
  ASSERT_TRUE(RunUntil([] { return Ads().IsInterstitialCanShow(); }, 3));
  EXPECT_EQ(PlayerPrefs::GetInt(AdManager::AD_IS_FIRST_OPEN, 0), -1);
}

TEST_F(AdManagerTest, WithoutTheOpenCoolDownAnInterstitialCanShowOnceOneIsLoaded) {
  Settings().enableOpenIntervalTime = false;
  Ads().Init();
  // Nothing has been loaded yet right after Init, so the answer is no even without a cool-down.
  EXPECT_FALSE(Ads().IsInterstitialCanShow());
  ASSERT_TRUE(RunUntil([] { return Ads().IsInterstitialCanShow(); }, 1));
  Ads().ShowInterstitialAD();
  // The count rises when the ad is shown, not when it closes.
  EXPECT_EQ(Ads().InterstitialAdCount(), 1);
  EXPECT_TRUE(Ads().IsPlayingAD);
  // The next one waits a full interval after this one closed.
  game_->RunSeconds(behaviour_.showSeconds + 1);
  EXPECT_FALSE(Ads().IsPlayingAD);
  // With the second already run since the closing this makes about 59, just short of the 60-second
  // interval.
  game_->RunSeconds(58);
  EXPECT_FALSE(Ads().IsInterstitialCanShow());
  Ads().ShowInterstitialAD();
  EXPECT_TRUE(Logged("Skip Inter, IsRemoveAD_False:InterTime_False"));
  EXPECT_EQ(Ads().InterstitialAdCount(), 1);
  ASSERT_TRUE(RunUntil([] { return Ads().IsInterstitialCanShow(); }, 3));
}

TEST_F(AdManagerTest, TheInterstitialStandsInForTheRewardedAdWhenItPaysMore) {
  struct Case {
    double rewarded;
    double interstitial;
    bool substitute;
  };
  // The interstitial has to pay strictly more: 0.02 against 0.02 keeps the rewarded ad. A revenue
  // of -1 on either side also rules out the substitute.
  for (const Case& c :
       std::vector<Case>{{0.01, 0.02, true}, {0.02, 0.02, false}, {-1, 0.02, false}, {0.01, -1, false}}) {
    behaviour_.rewardedRevenue = c.rewarded;
    behaviour_.interstitialRevenue = c.interstitial;
    UseService(behaviour_);
    // Each case starts a new game, so its ads are loaded with the revenues just set.
    game_->KillAndBoot();
    StartAds();
    EXPECT_EQ(Ads().ShouldUseInterForHighEcpm(), c.substitute) << c.rewarded << " " << c.interstitial;
    EXPECT_TRUE(WatchRewardedAd());
    EXPECT_EQ(game_->log().Contains("ShowRewardAD -> InterAsReward(HighEcpm)"), c.substitute);
    // Without this the substitute line logged by the first case would still be found in the later
    // ones, which expect none.
    game_->log().Clear();
  }
}

TEST_F(AdManagerTest, ARewardedAdIsReadyThroughTheInterstitialOnlyWhenTheSettingAllowsIt) {
  StartAds();
  Ads().ShowRewardAD("Offline", nullptr);  // the rewarded ad is in use while it plays
  game_->Step(2);
  // Sets the stage: only the interstitial is ready, so the facade's yes below can come from
  // nothing else.
  ASSERT_FALSE(Handler().IsRewardADReady());
  ASSERT_TRUE(Handler().IsInterstitialADReady());
  EXPECT_TRUE(Ads().IsRewardADReady());
  Settings().enableAndroidInterstitialAsReward = false;
  // The setting takes effect at once, without a restart.
  EXPECT_FALSE(Ads().IsRewardADReady());
}

TEST_F(AdManagerTest, NothingReadyRunsTheFailureAtOnceAndSaysSo) {
  UseService(engine::AdServiceBehaviour::WithFill(Fill::None));
  StartAds();
  bool done = false, failed = false;
  // The failure callback runs inside this call, so its flag can be checked without stepping a
  // frame.
  Ads().ShowRewardAD(
      "Offline", [&] { done = true; }, [&] { failed = true; });
  EXPECT_TRUE(failed);
  EXPECT_FALSE(done);
  EXPECT_TRUE(Logged("ShowRewardAD -> Failed, nothing ready"));
}

TEST_F(AdManagerTest, TheRewardArrivesATenthOfARealSecondAfterTheGrantEvenWithTheGameStopped) {
  StartAds();
  // Scaled game time now stands still, so a reward delay counted in it would never end.
  engine::Time::timeScale = 0;
  bool done = false;
  bool grantedWithoutDone = false;
  // Runs at the moment of the grant and notes whether the reward was still to come, which proves
  // the delay between the two.
  Handler().OnRVRewardUserEvent.Add([&] { grantedWithoutDone = !done; });
  Ads().ShowRewardAD("Offline", [&] { done = true; });
  // The show event is already there before a single frame has run.
  EXPECT_EQ(TotalEvents(), (std::vector<json>{json{"ad_aa_Reward_Showed", "ad_Offline_Reward_Showed"}}));
  ASSERT_TRUE(RunUntil([&] { return done; }, behaviour_.showSeconds + 1));
  EXPECT_TRUE(grantedWithoutDone);
  EXPECT_EQ(Ads().RewardAdCount(), 1);
  EXPECT_EQ(PlayerPrefs::GetInt(AdManager::REWARD_AD_COUNT, 0), 1);
  EXPECT_FALSE(Ads().isReadyInterTime);  // the reward restarted the interstitial timer
}

TEST_F(AdManagerTest, AnAdClosedBeforeItsRewardRunsNothing) {
  StartAds();
  bool done = false;
  Ads().ShowRewardAD("Offline", [&] { done = true; });
  // A few frames let the ad's overlay open before the test looks for its button.
  game_->Step(3);
  ASSERT_TRUE(Service().IsShowingAd());
  // The player taps the overlay's close button.
  engine::Transform* close =
      engine::Scene::Current().Find("AdOverlay(Clone)")->transform()->Find("BG/btnClose");
  ASSERT_NE(close, nullptr);
  auto box = close->gameObject()->GetComponent<engine::RectTransform>()->screenRect();
  ASSERT_TRUE(box.has_value());
  engine::InputSimulator::Tap(box->center());
  game_->Step(2);
  EXPECT_FALSE(Service().IsShowingAd());
  // A second is well past the reward delay, so a late reward would show up here.
  game_->RunSeconds(1);
  EXPECT_FALSE(done);
  EXPECT_FALSE(Ads().IsPlayingAD);
  EXPECT_EQ(Ads().RewardAdCount(), 0);
}

TEST_F(AdManagerTest, ADoneCallbackThatThrowsStillCountsTheRewardAndRestartsTheTimer) {
  Settings().enableOpenIntervalTime = false;
  StartAds();
  // The interstitial must be allowed beforehand; otherwise its being blocked below would not prove
  // that the reward restarted the timer.
  ASSERT_TRUE(Ads().IsInterstitialCanShow());
  Ads().ShowRewardAD("Offline", [] { throw std::runtime_error("broken reward"); });
  game_->RunSeconds(behaviour_.showSeconds + 1);
  EXPECT_TRUE(game_->log().Contains(engine::LogType::Error, "Reward callback exception: broken reward"));
  EXPECT_EQ(Ads().RewardAdCount(), 1);
  EXPECT_FALSE(Ads().IsInterstitialCanShow());
  // The facade stays usable.
  EXPECT_TRUE(WatchRewardedAd());
}

TEST_F(AdManagerTest, CountMilestonesGoToTheAppAnalyticsAndAttributionServicesOnce) {
  // Seeded before the start, so the next rewarded ad is the fifth and hits a milestone, while the
  // sixth does not.
  PlayerPrefs::SetInt(AdManager::REWARD_AD_COUNT, 4);
  PlayerPrefs::SetInt(AdManager::INTERSTITIAL_AD_COUNT, 0);
  Settings().enableOpenIntervalTime = false;
  StartAds();
  EXPECT_TRUE(WatchRewardedAd());
  EXPECT_EQ(AppAnalyticsEvents("ad_Reward_Count_5").size(), 1u);
  EXPECT_EQ(Attributed("attribution_second", "ad_Reward_Count_5").size(), 1u);
  EXPECT_TRUE(WatchRewardedAd());
  EXPECT_TRUE(AppAnalyticsEvents("ad_Reward_Count_6").empty());

  // The last reward restarted the interval, so a full minute has to pass first.
  game_->RunSeconds(60);
  ASSERT_TRUE(Ads().IsInterstitialCanShow());
  Ads().ShowInterstitialAD("Home");
  EXPECT_EQ(AppAnalyticsEvents("ad_Interstitial_Count_1").size(), 1u);
  EXPECT_EQ(TotalEvents().back(), (json{"ad_aa_Interstitial_Showed", "ad_Home_Interstitial_Showed"}));
}

TEST_F(AdManagerTest, StoreKeysSurviveARestartAndALaterStartUsesTheLaterOpenCoolDown) {
  Settings().OpenInterstitialIntervalTime = 30;
  StartAds();
  EXPECT_TRUE(WatchRewardedAd());
  Ads().RemoveAds();
  EXPECT_TRUE(Logged("Remove Inter AD Success!"));
  EXPECT_EQ(PlayerPrefs::GetInt(AdManager::REMOVE_AD_KEY, 0), 1);

  game_->Restart();
  // Set again after the restart and before the start, which begins its cool-down from this value.
  Settings().OpenInterstitialIntervalTime = 30;
  StartAds();
  EXPECT_EQ(Ads().RewardAdCount(), 1);
  EXPECT_TRUE(Ads().IsRemoveAD());
  EXPECT_FALSE(Ads().IsFirstOpen());
  EXPECT_NEAR(Ads().cutdownOpenTime, 30, 1);
  // Interstitials stay off inside the bundle: the timer does not count.
  game_->RunSeconds(100);
  EXPECT_FALSE(Ads().IsInterstitialCanShow());
}

}  // namespace
}  // namespace rw::test
