// The mediation handler in the running game: loads kept going with a growing back-off, the display
// reports, the interstitial standing in for a rewarded ad and its fallbacks, the play-time report.
#include <gtest/gtest.h>

#include "engine/prefs/PlayerPrefs.h"
#include "sdk/AdsFixture.h"
#include "sdk/ads/AdsHandler.h"
#include "sdk/analytics/AppsFlyerMgr.h"

namespace rw::test {
namespace {

using engine::AdServiceBehaviour;
using Fill = engine::AdServiceBehaviour::Fill;
using nlohmann::json;
using Quenvar::Bundles::AdPrivacy;
using Quenvar::Bundles::AdsHandler;
using Quenvar::Bundles::RewardShowType;

// Drives the ads handler against a simulated ad service and checks its loads, shows, fallbacks and
// reports. A test sets the service's behaviour and the settings first, then calls StartAds,
// because the first loads follow from the initialisation; two tests leave StartAds out on purpose.
// After that it shows an ad, runs game time for it to play and close, and reads the handler's
// events, the log and the recorded analytics. Rewarded ads and interstitials can stand in for each
// other, so several tests count rewards, closes and failures together to prove that one show ends
// in one outcome.
class AdsHandlerTest : public AdsFixture {};

TEST_F(AdsHandlerTest, FailedLoadsBackOffUpTo64SecondsAndOneSuccessResetsTheBackOff) {
  UseService(AdServiceBehaviour::WithFill(Fill::None));
  std::vector<float> failedAt, requestedAt;
  // The two lists pair up: a failure's time, and the time of the request that follows it. The load
  // event fires for requests that never fill, which is what makes it usable as the request time.
  Handler().OnInterLoadFailEvent.Add([&] { failedAt.push_back(engine::Time::time); });
  Handler().OnInterLoadEvent.Add([&] { requestedAt.push_back(engine::Time::time); });
  StartAds();
  // The seven waits add up to 190 s; the last 5 s leave room for the frames each load takes to
  // fail.
  game_->RunSeconds(2 + 4 + 8 + 16 + 32 + 64 + 64 + 5);
  const std::vector<float> expected{2, 4, 8, 16, 32, 64, 64};
  // The first request is the one made at start-up, so seven retries make eight. Retry i is
  // therefore request i + 1, measured from failure i.
  ASSERT_GE(requestedAt.size(), expected.size() + 1);
  for (std::size_t i = 0; i < expected.size(); ++i) {
    // Time moves in whole frames, so a delay can end slightly late.
    EXPECT_NEAR(requestedAt[i + 1] - failedAt[i], expected[i], 2 * GameDriver::kFrameTime)
        << "retry " << i + 1;
  }
  EXPECT_TRUE(Logged("OnInterstitiaLoadlFailedEvent:No Fill_NoFill"));
  EXPECT_TRUE(Logged("OnRewardedAdFailedEvent:No Fill_NoFill"));
  // Rewarded ads keep a count of their own, apart from the interstitial's.
  EXPECT_GE(Handler().retryRVAttemptCount(), 7);

  // Ads fill again: the next retry loads, the count resets, and a later failure waits 2 s.
  Service().SetBehaviour(AdServiceBehaviour::WithFill(Fill::Ready));
  // The retry already pending may have almost its full 64 s left, hence the 70 s limit.
  ASSERT_TRUE(RunUntil([] { return Handler().IsInterstitialADReady(); }, 70));
  EXPECT_EQ(Handler().retryAttemptCount(), 0);
  // The interstitial is already loaded, so it can still be shown; it is the load after it that
  // finds no fill.
  Service().SetBehaviour(AdServiceBehaviour::WithFill(Fill::None));
  failedAt.clear();
  requestedAt.clear();
  Handler().ShowInterstitialAD();  // it shows; the load after its close fails, then the retry
  ASSERT_TRUE(RunUntil([&] { return requestedAt.size() >= 2; }, behaviour_.showSeconds + 10));
  // Exactly one failure lies between the two requests, so the gap measured next is a first retry.
  // A count that had not been reset would give a wait of up to 64 s.
  ASSERT_EQ(failedAt.size(), 1u);
  EXPECT_NEAR(requestedAt[1] - failedAt[0], 2, 2 * GameDriver::kFrameTime);
}

TEST_F(AdsHandlerTest, RetryDelaysDoubleFromTwoSecondsAndStopGrowingAtTheSixthFailure) {
  // 30 stands for a long outage: doubling without a limit would ask for more than a billion
  // seconds.
  const std::vector<std::pair<int, float>> cases{{1, 2},  {2, 4},  {3, 8},  {4, 16},
                                                 {5, 32}, {6, 64}, {7, 64}, {30, 64}};
  for (auto [attempt, seconds] : cases) EXPECT_EQ(AdsHandler::RetryDelaySeconds(attempt), seconds) << attempt;
}

TEST_F(AdsHandlerTest, PlayTimeIsRoundedHalfToEvenAndCappedAt180WithAPlus) {
  // Rounding comes before the cap: 180.4 rounds to 180 and stays plain, while 180.6 rounds to 181
  // and becomes 180+. The halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4.
  const std::vector<std::pair<double, std::string>> cases{
      {2.5, "2"}, {3.5, "4"}, {35.2, "35"}, {180, "180"}, {180.4, "180"}, {180.6, "180+"}, {200, "180+"}};
  for (const auto& [seconds, text] : cases)
    EXPECT_EQ(AdsHandler::PlayDurationValue(seconds), text) << seconds;
}

TEST_F(AdsHandlerTest, ARewardedAdWatchedFor200SecondsReportsItsPlayTimeAs180Plus) {
  behaviour_.showSeconds = 200;
  // SetUp has already handed the service the earlier behaviour, so changing the field alone would
  // have no effect.
  UseService(behaviour_);
  StartAds();
  ASSERT_TRUE(Handler().IsRewardADReady());
  Handler().ShowRewardAD();
  // Long enough for the 200 s ad to close and for its replacement to load.
  game_->RunSeconds(205);
  EXPECT_EQ(game_->played().EventsNamed("ad_play_duration"),
            (std::vector<json>{json{"Rewarded", "AppLovin", "180+"}}));
  // The closed ad is replaced after 0.3 s.
  EXPECT_TRUE(Handler().IsRewardADReady());
}

TEST_F(AdsHandlerTest, DisplaysAreReportedToEveryChannel) {
  // The first attribution client refuses what comes before its start.
  ASSERT_TRUE(RunUntil([] { return Quenvar::Analytics::AppsFlyerMgr::Instance().IsInitialized(); }, 5));
  StartAds();
  Handler().ShowInterstitialAD();
  game_->RunSeconds(behaviour_.showSeconds + 1);
  EXPECT_EQ(TotalEvents(), std::vector<json>{json{"ad_Total_Interstitial_Showed"}});
  EXPECT_EQ(AppAnalyticsEvents("ad_Total_Interstitial_Showed").size(), 1u);
  EXPECT_EQ(Attributed("attribution_second", "ad_Total_Interstitial_Showed").size(), 1u);
  EXPECT_EQ(Attributed("attribution", "ad_Total_Interstitial_Showed").size(), 1u);
  // These records have no name to match, and Calls reads a missing name as empty, so the empty
  // string selects them.
  auto ga = Calls("TrackGAAdEvent", "");
  ASSERT_EQ(ga.size(), 1u);
  EXPECT_EQ(ga[0]["placement"], "ad_Total_Interstitial_Showed");
  EXPECT_EQ(ga[0]["sdk"], "MAX");
  // The impression paid its revenue, with the ad's placement and value.
  auto paid = Calls("AdRevenuePaid", "");
  ASSERT_EQ(paid.size(), 1u);
  EXPECT_EQ(paid[0]["format"], "INTER");
  EXPECT_DOUBLE_EQ(paid[0]["revenue"].get<double>(), behaviour_.interstitialRevenue);
}

TEST_F(AdsHandlerTest, ASubstituteInterstitialRewardsOnceOnDisplayAndClosesAsARewardedAd) {
  StartAds();
  int rewards = 0, rvClosed = 0, interClosed = 0;
  Handler().OnRVRewardUserEvent.Add([&] { ++rewards; });
  Handler().OnRVCloseEvent.Add([&] { ++rvClosed; });
  Handler().OnInterCloseEvent.Add([&] { ++interClosed; });
  Handler().ShowInterstitialAsReward(RewardShowType::NotReady);
  // Two frames are enough for the ad to appear but far too few for it to finish, which separates a
  // reward on display from one on close.
  game_->Step(2);
  EXPECT_EQ(rewards, 1);  // on display, before the ad has played
  EXPECT_EQ(Handler().currentRewardShowType(), RewardShowType::NotReady);
  game_->RunSeconds(behaviour_.showSeconds + 1);
  EXPECT_EQ(rewards, 1);
  // The game asked for a rewarded ad, so the close arrives as a rewarded one and the
  // interstitial's own close event stays silent.
  EXPECT_EQ(rvClosed, 1);
  EXPECT_EQ(interClosed, 0);
  EXPECT_EQ(Handler().currentRewardShowType(), RewardShowType::None);
  // The display is counted as a rewarded one, and a second event gives the reason for the
  // replacement.
  EXPECT_EQ(TotalEvents(), (std::vector<json>{json{"ad_Total_Reward_Showed"},
                                              json{"ad_Total_Replace_Rewarded_Showed", "NotReady"}}));
}

TEST_F(AdsHandlerTest, ARewardedAdThatCannotDisplayFallsBackToTheInterstitialWhichMayFailToo) {
  // With this fill an ad loads and reports itself ready, but its display fails.
  behaviour_.rewardedFill = Fill::Fail;
  UseService(behaviour_);
  StartAds();
  int rewards = 0, failed = 0;
  Handler().OnRVRewardUserEvent.Add([&] { ++rewards; });
  Handler().OnRVFailedToShowEvent.Add([&] { ++failed; });
  Handler().ShowRewardAD();
  game_->RunSeconds(behaviour_.showSeconds + 1);
  EXPECT_TRUE(Logged("Reward FailedToDisplay, fallback to InterAsReward(NotReady)"));
  EXPECT_EQ(rewards, 1);
  // The failure event is held back while a fallback remains, so a caller does not hear both a
  // failure and a reward for one show.
  EXPECT_EQ(failed, 0);

  // Both fail: a NotReady substitute does not fall back again.
  Service().SetBehaviour(AdServiceBehaviour::WithFill(Fill::Fail));
  // Gives the handler time to finish its loads under the new behaviour before the next show.
  game_->RunSeconds(1);
  ASSERT_TRUE(Handler().IsRewardADReady());
  Handler().ShowRewardAD();
  game_->RunSeconds(1);
  EXPECT_TRUE(Logged("InterAsReward FailedToDisplay, type=NotReady"));
  // Raised once for the whole chain, not once for each ad that failed. The single reward is still
  // the one from the first half.
  EXPECT_EQ(failed, 1);
  EXPECT_EQ(rewards, 1);
}

TEST_F(AdsHandlerTest, AHighEcpmSubstituteThatCannotDisplayShowsTheRewardedAdInstead) {
  behaviour_.interstitialFill = Fill::Fail;
  UseService(behaviour_);
  StartAds();
  int rewards = 0, failed = 0;
  Handler().OnRVRewardUserEvent.Add([&] { ++rewards; });
  Handler().OnRVFailedToShowEvent.Add([&] { ++failed; });
  Handler().ShowInterstitialAsReward(RewardShowType::HighEcpm);
  game_->RunSeconds(behaviour_.showSeconds + 1);
  EXPECT_TRUE(Logged("InterAsReward HighEcpm failed, fallback to Reward"));
  // The interstitial never appeared, so this reward comes from the rewarded ad that replaced it.
  EXPECT_EQ(rewards, 1);
  EXPECT_EQ(failed, 0);
}

TEST_F(AdsHandlerTest, WithInterstitialAsRewardOffAFailedRewardedDisplayFailsAndReloads) {
  // Turning this off removes the fallback, so the failed display is reported straight away.
  Settings().enableAndroidInterstitialAsReward = false;
  behaviour_.rewardedFill = Fill::Fail;
  UseService(behaviour_);
  StartAds();
  int failed = 0;
  Handler().OnRVFailedToShowEvent.Add([&] { ++failed; });
  Handler().ShowRewardAD();
  game_->RunSeconds(1);
  EXPECT_EQ(failed, 1);
  EXPECT_TRUE(Handler().IsRewardADReady());  // loaded again at once
}

TEST_F(AdsHandlerTest, TheServiceKeepsACappedQueueOfAnswersAndDropsTheOldestWithAWarning) {
  int answered = 0;
  Service().interstitial.loaded.AddListener([&](const std::string&, const engine::AdInfo&) { ++answered; });
  // 44 more requests than the queue holds, all made within one frame so that none is answered in
  // between.
  const int asked = static_cast<int>(engine::AdMediationService::kMaxPendingAnswers) + 44;
  for (int i = 0; i < asked; ++i) Service().LoadInterstitial("unit-" + std::to_string(i));
  EXPECT_TRUE(game_->log().Contains(engine::LogType::Warning, "too many answers waiting"));
  game_->Step(behaviour_.loadFrames + 1);
  // The 44 oldest requests get no answer at all: unit-0 never becomes ready, while the last unit
  // asked for does.
  EXPECT_EQ(answered, static_cast<int>(engine::AdMediationService::kMaxPendingAnswers));
  EXPECT_FALSE(Service().IsInterstitialReady("unit-0"));
  EXPECT_TRUE(Service().IsInterstitialReady("unit-" + std::to_string(asked - 1)));
}

TEST_F(AdsHandlerTest, ShowsBeforeTheInitialisationAreLoggedAndDropped) {
  int failed = 0;
  Handler().OnRVFailedToShowEvent.Add([&] { ++failed; });
  // StartAds has not been called, so the handler has nothing to show with.
  Handler().ShowRewardAD();
  Handler().ShowInterstitialAsReward(RewardShowType::NotReady);
  game_->Step(3);
  EXPECT_TRUE(Logged("Max not Initialize"));
  // A dropped show raises no failure event either, so a caller cannot count on hearing back from
  // it.
  EXPECT_EQ(failed, 0);
  EXPECT_FALSE(Handler().IsRewardADReady());
  // -1 marks the absence of a rewarded ad, which keeps it apart from an ad worth 0.
  EXPECT_EQ(Handler().GetRewardRevenue(), -1);
}

TEST_F(AdsHandlerTest, TheServiceHearsThePlayersOwnConsentAndNoConsentWhenAgeRestricted) {
  struct Case {
    std::optional<bool> consent;
    bool ageRestricted;
    bool told;
    bool doNotSell;
  };
  // An unanswered question counts as a refusal. An age restriction overrides even a given consent
  // and is what sets doNotSell; a refusal alone leaves that false.
  const std::vector<Case> cases{{true, false, true, false},
                                {false, false, false, false},
                                {std::nullopt, false, false, false},
                                {true, true, false, true},
                                {std::nullopt, true, false, true}};
  for (const Case& c : cases) {
    AdPrivacy privacy = AdPrivacy::From(c.consent, c.ageRestricted);
    EXPECT_EQ(privacy.hasUserConsent, c.told);
    EXPECT_EQ(privacy.doNotSell, c.doNotSell);
  }
  // The answer is set before the start so that the service is told of it during the
  // initialisation, and once.
  Handler().SetPrivacyAnswers(false);
  StartAds();
  EXPECT_FALSE(Service().hasUserConsent());
  auto told = Calls("SetHasUserConsent", "");
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0]["value"], false);
}

TEST_F(AdsHandlerTest, TheBannerPaysWhileShownAndItsHeightIsInCanvasUnitsWithPadding) {
  // Set before StartAds, because the banner is prepared as the ads start.
  Settings().enableBanner = true;
  StartAds();
  ASSERT_TRUE(Handler().BannerInitialize);
  EXPECT_TRUE(Handler().IsBannerLoad);
  Handler().ShowBanner();
  game_->RunSeconds(behaviour_.bannerRefreshSeconds + 1);
  // One impression when the banner appears and one after its first refresh, each paying its own
  // revenue.
  EXPECT_EQ(Calls("AdRevenuePaid", "").size(), 2u);
  EXPECT_EQ(Calls("TrackGAAdEvent", "").back()["placement"], "ad_Total_Banner_Showed");
  // 1080 px wide on a 750-unit canvas matched by width: 50 dp at density 2.75 is 95.5 units, + 10.
  EXPECT_NEAR(Handler().GetBannerHeigh(), 50 * 2.75f / (1080.0f / 750.0f) + 10, 0.01);
}

}  // namespace
}  // namespace rw::test
