// The milestone tracker in the running game: levels passed and minutes of active play within their
// day windows, each milestone sent once to each channel, a channel that is not ready owing it
// across restarts until it is.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/services/ServiceSettings.h"
#include "sdk/RevenueFixture.h"
#include "sdk/analytics/QVMilestoneTracker.h"
#include "sdk/core/QVSDKTime.h"
#include "sdk/core/SDKBundle.h"

namespace rw::test {
namespace {

using engine::PlayerPrefs;
using Quenvar::Analytics::QVMilestoneTracker;
using Quenvar::Bundles::QVSDKTime;
using Quenvar::Bundles::SDKBundle;
using Names = std::vector<std::string>;

class MilestoneTrackerTest : public RevenueFixture {
 protected:
  void TearDown() override {
    engine::ServiceSettings::Reset();
    RevenueFixture::TearDown();
  }

  // A player on `day` after install, ready to play.
  void PlayerOnDay(int day) {
    NewInstall(0.001);
    RunUntilReady();
    if (day > 0) game_->KillInBackground(day * 86400.0);
    RunUntilReady();
    game_->played().Clear();
  }
  // The milestones each channel received, sorted.
  Names ToGameAnalytics() const { return Sorted(UserValueEvents()); }
  Names ToAppAnalytics() const { return Sorted(AppAnalyticsNames("qv_")); }
  Names ToAttribution() const { return Sorted(AttributionNames("qv_")); }
  Names ToSocialNetwork() const {
    Names names;
    for (const auto& [name, parameters] : SocialEvents("qv_")) names.push_back(name);
    return Sorted(names);
  }
  static Names Sorted(Names names) {
    std::sort(names.begin(), names.end());
    return names;
  }
};

TEST_F(MilestoneTrackerTest, LevelsAndActiveMinutesSendTheMilestonesOfTheirDayWindowsOnceEach) {
  struct Case {
    int day;
    bool minutes;  // else a level passed
    int value;
    Names sent;
  };
  const std::vector<Case> cases{
      {0,
       true,
       16,
       {"qv_time5_d0", "qv_time7_d0", "qv_time10_d0", "qv_time16_d0", "qv_time5_d2", "qv_time10_d2",
        "qv_time15_d2", "qv_time6_d3", "qv_time10_d3", "qv_time16_d3", "qv_time6_d7", "qv_time12_d7"}},
      {3, true, 100, {"qv_time6_d7", "qv_time12_d7", "qv_time20_d7", "qv_time32_d7"}},
      {7, true, 100, {}},
      {0, false, 5, {"qv_level2_d90"}},
      {1,
       false,
       10,
       {"qv_level2_d90", "qv_level6_d90", "qv_level10_d90", "qv_level7_d2", "qv_level9_d2", "qv_level7_d3",
        "qv_level9_d3", "qv_level8_d7", "qv_level10_d7"}},
      {89,
       false,
       20,
       {"qv_level2_d90", "qv_level6_d90", "qv_level10_d90", "qv_level15_d90", "qv_level20_d90"}},
      {90, false, 800, {}},
  };
  for (const Case& c : cases) {
    const std::string what =
        "day " + std::to_string(c.day) + (c.minutes ? ", minutes " : ", level ") + std::to_string(c.value);
    PlayerOnDay(c.day);
    for (int again = 0; again < 2; ++again) {
      if (c.minutes) {
        // A minute short of the value in a new run, then the minute played.
        PlayerPrefs::SetInt(QVSDKTime::COUNT_MINUTE_KEY, c.value - 1);
        PlayerPrefs::Save();
        game_->KillAndBoot();
        RunUntilReady();
        game_->RunSeconds(61);
      } else {
        SDKBundle::GameSuccess(c.value);
      }
    }
    EXPECT_EQ(ToGameAnalytics(), Sorted(c.sent)) << what;
    EXPECT_EQ(ToAppAnalytics(), Sorted(c.sent)) << what;
    EXPECT_EQ(ToSocialNetwork(), Sorted(c.sent)) << what;
    EXPECT_EQ(ToAttribution(), Sorted(c.sent)) << what;
    for (const std::string& name : c.sent) {
      EXPECT_EQ(PlayerPrefs::GetInt(QVMilestoneTracker::SentKey(name, "AF")), 1) << what << " " << name;
      EXPECT_EQ(PlayerPrefs::GetInt(QVMilestoneTracker::SentKey(name, "FB")), 1) << what << " " << name;
      EXPECT_EQ(PlayerPrefs::GetInt(QVMilestoneTracker::SentKey(name, "GA")), 1) << what << " " << name;
      EXPECT_EQ(PlayerPrefs::GetInt(QVMilestoneTracker::SentKey(name, "FIREBASE")), 1) << what << " " << name;
    }
  }
}

TEST_F(MilestoneTrackerTest, AnAttributionMarkUnderTheNameAloneCountsAsSentThereButNowhereElse) {
  PlayerOnDay(0);
  PlayerPrefs::SetInt(std::string(QVMilestoneTracker::SENT_KEY_PREFIX) + "qv_level2_d90", 1);
  SDKBundle::GameSuccess(5);
  EXPECT_TRUE(ToAttribution().empty());
  EXPECT_EQ(ToSocialNetwork(), Names{"qv_level2_d90"});
  EXPECT_EQ(ToAppAnalytics(), Names{"qv_level2_d90"});
  EXPECT_EQ(ToGameAnalytics(), Names{"qv_level2_d90"});
  EXPECT_FALSE(PlayerPrefs::HasKey(QVMilestoneTracker::PendingKey("qv_level2_d90", "AF")));
}

TEST_F(MilestoneTrackerTest, AMilestoneDueBeforeItsChannelsAreReadyIsOwedAcrossARestartAndSentOnce) {
  // Neither the app-analytics client nor the game-analytics service runs in the first 20 s; the
  // social-network and attribution clients do.
  engine::ServiceSettings::Override("app_analytics",
                                    {{"dependencies", "available"}, {"check_seconds", 20.0}});
  NewInstall(0.001);
  ASSERT_TRUE(RunUntil([] { return Quenvar::Analytics::FBMgr::Instance().IsReady(); }, 5));
  SDKBundle::GameSuccess(6);
  for (const char* channel : {"GA", "FIREBASE"}) {
    EXPECT_EQ(PlayerPrefs::GetInt(QVMilestoneTracker::PendingKey("qv_level6_d0", channel)), 1) << channel;
    EXPECT_EQ(PlayerPrefs::GetInt(QVMilestoneTracker::PendingKey("qv_level2_d90", channel)), 1) << channel;
  }
  const Names owed = Sorted({"qv_level2_d90", "qv_level6_d90", "qv_level6_d0"});
  EXPECT_EQ(ToSocialNetwork(), owed);
  EXPECT_EQ(ToAttribution(), owed);
  EXPECT_FALSE(PlayerPrefs::HasKey(QVMilestoneTracker::PendingKey("qv_level6_d0", "FB")));
  // The next run is a day later: the d0 window has closed, yet what is owed is delivered.
  game_->KillInBackground(86400.0);
  game_->played().Clear();
  RunUntilReady();
  EXPECT_EQ(ToGameAnalytics(), owed);
  EXPECT_EQ(ToAppAnalytics(), owed);
  for (const std::string& name : owed) {
    for (const char* channel : {"GA", "FIREBASE"})
      EXPECT_FALSE(PlayerPrefs::HasKey(QVMilestoneTracker::PendingKey(name, channel))) << name << channel;
  }
  // Passing the level again, or in a later run, sends nothing twice.
  SDKBundle::GameSuccess(6);
  game_->KillAndBoot();
  RunUntilReady();
  SDKBundle::GameSuccess(6);
  EXPECT_EQ(ToGameAnalytics(), owed);
  EXPECT_EQ(ToAppAnalytics(), owed);
  EXPECT_TRUE(ToSocialNetwork().empty());
  EXPECT_TRUE(ToAttribution().empty());
}

}  // namespace
}  // namespace rw::test
