// The lifetime-value tracker in the running game: tiers by the install's summed ad revenue within
// their day windows, each sent once, also across restarts, and finished after the game-analytics
// service starts when it was queued before.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/services/ServiceSettings.h"
#include "sdk/RevenueFixture.h"
#include "sdk/analytics/QVLtvTracker.h"

namespace rw::test {
namespace {

using engine::PlayerPrefs;
using Quenvar::Analytics::QVLtvTracker;
using Names = std::vector<std::string>;

// Each test sets the revenue of one ad with NewInstall, watches ads, and compares the tiers that
// reached the channels with the marks left in the store.
class LtvTrackerTest : public RevenueFixture {
 protected:
  void TearDown() override {
    // One test overrides the app-analytics answer, which must not reach the next test.
    engine::ServiceSettings::Reset();
    RevenueFixture::TearDown();
  }
};

// The number ending a tier's name acts as hundredths of the summed revenue. At 0.04 an ad the sums
// are 0.04, 0.08, 0.12 and 0.16, so the second ad completes tier 5, the third tier 10 and the
// fourth both tiers of 15.
TEST_F(LtvTrackerTest, TiersFireAsTheSumPassesThemWithinTheirDayWindows) {
  struct Case {
    // Whole days between install and the ads. The 1d tiers still fire on day 1 and the 2d tier on
    // day 2, while on day 3 even 0.2 sends nothing.
    int day;
    // Revenue of a single impression, not the sum.
    double revenue;
    int impressions;
    // After each impression, the tiers it completed.
    std::vector<Names> sent;
  };
  const std::vector<Case> cases{
      {0, 0.04, 4, {{}, {"qv_ltv_1d_5"}, {"qv_ltv_1d_10"}, {"qv_ltv_1d_15", "qv_ltv_2d_15"}}},
      {1, 0.051, 1, {{"qv_ltv_1d_5"}}},
      {2, 0.08, 2, {{}, {"qv_ltv_2d_15"}}},
      {3, 0.2, 1, {{}}},
      {0,
       0.7,
       1,
       {{"qv_ltv_1d_5", "qv_ltv_1d_10", "qv_ltv_1d_15", "qv_ltv_1d_20", "qv_ltv_1d_30", "qv_ltv_1d_40",
         "qv_ltv_1d_50", "qv_ltv_1d_60", "qv_ltv_2d_15"}}},
  };
  for (const Case& c : cases) {
    const std::string what = "day " + std::to_string(c.day) + ", " + std::to_string(c.revenue);
    NewInstall(c.revenue);
    RunUntilReady();
    if (c.day > 0) {
      // Days pass with the process dead: 86400 s each.
      game_->KillInBackground(c.day * 86400.0);
      RunUntilReady();
    }
    double sum = 0;
    for (const Names& expected : c.sent) {
      // Leaves only the events of the coming ad, so each step is compared with its own list.
      game_->played().Clear();
      WatchRewardedAd();
      sum += c.revenue;
      EXPECT_EQ(UserValueEvents(), expected) << what;
      EXPECT_EQ(AttributionNames("qv_ltv_"), expected) << what;
      const auto social = SocialEvents("qv_ltv_");
      // Stops the test on a wrong size, as the loop below indexes both lists together.
      ASSERT_EQ(social.size(), expected.size()) << what;
      for (std::size_t i = 0; i < social.size(); ++i) {
        EXPECT_EQ(social[i].first, expected[i]) << what;
        // The value sent is the install's sum so far, not the revenue of this ad: the third ad at
        // 0.04 sends 0.12.
        EXPECT_NEAR(social[i].second.at("value").get<double>(), sum, 1e-6) << what;
        EXPECT_EQ(social[i].second.at("currency"), "USD") << what;
      }
      for (const std::string& name : expected)
        EXPECT_EQ(PlayerPrefs::GetInt(QVLtvTracker::DONE_KEY_PREFIX + name, 0), 1) << what << " " << name;
    }
    EXPECT_TRUE(QVLtvTracker::pending().empty()) << what;
    // An empty queue takes its key out of the store.
    EXPECT_FALSE(PlayerPrefs::HasKey(QVLtvTracker::PENDING_KEY)) << what;
  }
}

TEST_F(LtvTrackerTest, WithoutASocialNetworkAppIdATierIsDoneOnceGameAnalyticsHasIt) {
  NewInstall(0.06);
  // With a blank app id the social network gets no event, and the tier must not stay pending for
  // it.
  Settings().facebookAppId = "  ";
  RunUntilReady();
  WatchRewardedAd();
  EXPECT_EQ(UserValueEvents(), Names{"qv_ltv_1d_5"});
  EXPECT_TRUE(SocialEvents("qv_ltv_").empty());
  EXPECT_EQ(PlayerPrefs::GetInt(std::string(QVLtvTracker::DONE_KEY_PREFIX) + "qv_ltv_1d_5"), 1);
  EXPECT_TRUE(QVLtvTracker::pending().empty());
}

TEST_F(LtvTrackerTest, ATierIsSentOnceAndTheSumGoesOnAcrossAKilledProcess) {
  NewInstall(0.06);
  RunUntilReady();
  WatchRewardedAd();
  EXPECT_EQ(UserValueEvents(), Names{"qv_ltv_1d_5"});
  game_->KillAndBoot();
  game_->played().Clear();
  RunUntilReady();
  WatchRewardedAd();
  WatchRewardedAd();
  // The sum goes on from the stored 0.06 to 0.12 and 0.18. Starting again from zero it would end
  // at 0.12 and never reach the tiers of 15.
  EXPECT_EQ(UserValueEvents(), (Names{"qv_ltv_1d_10", "qv_ltv_1d_15", "qv_ltv_2d_15"}));
  EXPECT_NEAR(PlayerPrefs::GetFloat(QVLtvTracker::LTV_TOTAL_KEY), 0.18, 1e-6);
}

TEST_F(LtvTrackerTest, ATierQueuedBeforeGameAnalyticsStartsWaitsInTheStoreAndIsSentOnceAfterTheStart) {
  // The app-analytics check, and so the game-analytics start, answers long after the ads run.
  engine::ServiceSettings::Override("app_analytics",
                                    {{"dependencies", "available"}, {"check_seconds", 20.0}});
  NewInstall(0.06);
  // Ads are ready within 5 s while the check takes 20 s, which leaves time to complete a tier
  // before game analytics runs.
  ASSERT_TRUE(RunUntil([] { return Ads().IsRewardADReady(); }, 5));
  WatchRewardedAd();
  ASSERT_FALSE(Quenvar::Analytics::AnalyticsManager::IsGAReadyForUserValueEvent());
  ASSERT_EQ(QVLtvTracker::pending().size(), 1u);
  EXPECT_TRUE(PlayerPrefs::HasKey(QVLtvTracker::PENDING_KEY));
  // The done mark is set only after sending, so a tier still waiting has none.
  EXPECT_FALSE(PlayerPrefs::HasKey(std::string(QVLtvTracker::DONE_KEY_PREFIX) + "qv_ltv_1d_5"));

  // Killed before the start: the next run still owes it, and sends it once the service runs, even
  // though the day window is over by then.
  game_->KillInBackground(3 * 86400.0);
  game_->played().Clear();
  RunUntilReady();
  EXPECT_EQ(UserValueEvents(), Names{"qv_ltv_1d_5"});
  EXPECT_FALSE(PlayerPrefs::HasKey(QVLtvTracker::PENDING_KEY));
  EXPECT_EQ(PlayerPrefs::GetInt(std::string(QVLtvTracker::DONE_KEY_PREFIX) + "qv_ltv_1d_5"), 1);
  game_->KillAndBoot();
  RunUntilReady();
  // The events were not cleared before this boot, so a single name shows that nothing was sent
  // again.
  EXPECT_EQ(UserValueEvents(), Names{"qv_ltv_1d_5"});
}

TEST_F(LtvTrackerTest, ADamagedStoredQueueIsLoggedAndDroppedAndTheTiersGoOn) {
  NewInstall(0.06);
  RunUntilReady();
  // The text is well-formed JSON, but its entry holds nothing except the name. Loading fails on it
  // and drops the queue.
  StoreAndKill({{QVLtvTracker::PENDING_KEY, "{\"Events\":[{\"EventName\":\"qv_ltv_1d_5\"}]}"}});
  game_->played().Clear();
  RunUntilReady();
  WatchRewardedAd();
  EXPECT_TRUE(Logged(" QVSDKBundle/[QVLtv]: Load pending ltv events failed: "));
  // The tier has no done mark, so the ad's 0.06 completes it in the usual way.
  EXPECT_EQ(UserValueEvents(), Names{"qv_ltv_1d_5"});
  EXPECT_FALSE(PlayerPrefs::HasKey(QVLtvTracker::PENDING_KEY));
}

}  // namespace
}  // namespace rw::test
