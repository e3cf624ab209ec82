// Ad revenue through the app-analytics client in the running game: the impression events, the
// cumulative thresholds below, at and across each, their accumulators and queue across a killed
// process, the player's lifetime and the play-time and since-first-open windows.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/services/ServiceSettings.h"
#include "sdk/RevenueFixture.h"
#include "sdk/core/QVSDKTime.h"

namespace rw::test {
namespace {

using engine::PlayerPrefs;
using nlohmann::json;
using Quenvar::Analytics::FirebaseMgr;

// Plays the game through rewarded impressions of a known value and checks what reaches the
// app-analytics service and what stays in PlayerPrefs. Each impression adds to several stored
// sums; a sum that reaches its limit is sent as an event and returns to zero, while the others go
// on growing. Each test makes a new install, runs until the client is ready and watches ads, and
// some store values and kill the process in between to check the next boot. ThresholdEvents reads
// the sent side and Accumulators the stored side, so a test can show that the two agree.
class AdRevenueTest : public RevenueFixture {
 protected:
  void TearDown() override {
    // Overrides are static state that would outlive the test, so the late-answering service set by
    // the queue tests must not reach the next one.
    engine::ServiceSettings::Reset();
    RevenueFixture::TearDown();
  }

  // The threshold events sent, as (name, total), in order.
  std::vector<std::pair<std::string, double>> ThresholdEvents() const {
    std::vector<std::pair<std::string, double>> events;
    for (const json& line : game_->played().sdkEvents()) {
      // Lines of other kinds may lack these fields, so a missing one reads as an empty string and
      // fails the match instead of throwing.
      const std::string name = line.value("event", "");
      if (line.value("service", "") == "app_analytics" && name.rfind("Total_Ads_Revenue_", 0) == 0)
        events.emplace_back(name, line.at("parameters").at("value").get<double>());
    }
    return events;
  }
  static std::vector<float> Accumulators() {
    std::vector<float> sums;
    // The order is that of the client's threshold list, which the expected vectors rely on. A key
    // that was never written reads as -1, so it cannot pass for a sum reset to 0.
    for (const auto& threshold : FirebaseMgr::Instance().adRevenueThresholds())
      sums.push_back(PlayerPrefs::GetFloat(threshold.PrefsKey, -1));
    return sums;
  }
};

void ExpectNear(const std::vector<float>& actual, const std::vector<double>& expected, const char* what) {
  // A size mismatch leaves this helper before the loop can index past the shorter vector, but the
  // calling test carries on. The sums are stored as floats, hence the tolerance.
  ASSERT_EQ(actual.size(), expected.size()) << what;
  for (std::size_t i = 0; i < actual.size(); ++i)
    EXPECT_NEAR(actual[i], expected[i], 1e-6) << what << " " << i;
}

TEST_F(AdRevenueTest, EachImpressionIsReportedWithItsNetworkUnitFormatAndValue) {
  NewInstall(0.004);
  RunUntilReady();
  WatchRewardedAd();
  const std::vector<json> impressions = AppAnalyticsEvents("ad_impression");
  ASSERT_EQ(impressions.size(), 1u);
  // The whole parameter object is compared, so an extra, missing or renamed parameter fails as
  // well as a wrong value.
  EXPECT_EQ(impressions[0].at("parameters"),
            (json{{"ad_platform", "AppLovin"},
                  {"ad_source", "AppLovin"},
                  {"ad_unit_name", Quenvar::Bundles::SDKBundle::GetRewardUnitID()},
                  {"ad_format", "REWARDED"},
                  {"value", 0.004},
                  {"currency", "USD"}}));
  EXPECT_EQ(AppAnalyticsEvents("Ad_Impression_Revenue").size(), 1u);
}

TEST_F(AdRevenueTest, ThresholdsFireBelowAtAndAcrossEachWithTheTotalTheyReached) {
  struct Case {
    double revenue;
    int impressions;
    std::vector<std::pair<std::string, double>> events;
    std::vector<double> accumulators;
  };
  // Each threshold has its own sum, and reaching the limit exactly is enough. With 0.03 twice, the
  // first three fire and reset on both impressions, the fourth fires once at 0.06, and the fifth
  // still holds 0.06. An impression that jumps far past a limit fires it once with the full total
  // and keeps no remainder.
  const std::vector<Case> cases{
      {0.006, 1, {}, {0.006, 0.006, 0.006, 0.006, 0.006}},
      {0.006, 2, {{"Total_Ads_Revenue_001", 0.012}}, {0, 0.012, 0.012, 0.012, 0.012}},
      {0.01, 1, {{"Total_Ads_Revenue_001", 0.01}}, {0, 0.01, 0.01, 0.01, 0.01}},
      {0.025,
       1,
       {{"Total_Ads_Revenue_001", 0.025}, {"Total_Ads_Revenue_002", 0.025}},
       {0, 0, 0.025, 0.025, 0.025}},
      {0.03,
       2,
       {{"Total_Ads_Revenue_001", 0.03},
        {"Total_Ads_Revenue_002", 0.03},
        {"Total_Ads_Revenue_003", 0.03},
        {"Total_Ads_Revenue_001", 0.03},
        {"Total_Ads_Revenue_002", 0.03},
        {"Total_Ads_Revenue_003", 0.03},
        {"Total_Ads_Revenue_005", 0.06}},
       {0, 0, 0, 0, 0.06}},
      {0.12,
       1,
       {{"Total_Ads_Revenue_001", 0.12},
        {"Total_Ads_Revenue_002", 0.12},
        {"Total_Ads_Revenue_003", 0.12},
        {"Total_Ads_Revenue_005", 0.12},
        {"Total_Ads_Revenue_01", 0.12}},
       {0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    const std::string what = std::to_string(c.revenue) + " x" + std::to_string(c.impressions);
    // The expected sums count from zero, so every case needs its own install.
    NewInstall(c.revenue);
    RunUntilReady();
    for (int i = 0; i < c.impressions; ++i) WatchRewardedAd();
    const auto events = ThresholdEvents();
    ASSERT_EQ(events.size(), c.events.size()) << what;
    for (std::size_t i = 0; i < events.size(); ++i) {
      EXPECT_EQ(events[i].first, c.events[i].first) << what;
      EXPECT_NEAR(events[i].second, c.events[i].second, 1e-6) << what;
    }
    // One "Total_Revenue" for each completed threshold, with that threshold's total.
    const std::vector<double> totals = Sent("Total_Revenue");
    ASSERT_EQ(totals.size(), c.events.size()) << what;
    for (std::size_t i = 0; i < totals.size(); ++i) EXPECT_NEAR(totals[i], c.events[i].second, 1e-6) << what;
    ExpectNear(Accumulators(), c.accumulators, what.c_str());
    // Every completed threshold was sent, so nothing waits in the store.
    EXPECT_FALSE(PlayerPrefs::HasKey(FirebaseMgr::PENDING_REVENUE_EVENTS_KEY)) << what;
  }
}

TEST_F(AdRevenueTest, AccumulatorsSurviveAKilledProcess) {
  NewInstall(0.006);
  RunUntilReady();
  WatchRewardedAd();
  game_->KillAndBoot();
  game_->played().Clear();
  RunUntilReady();
  WatchRewardedAd();
  // Neither impression reaches 0.01 alone; the event can come only from 0.006 kept by the killed
  // process plus 0.006 from this one.
  const auto events = ThresholdEvents();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].first, "Total_Ads_Revenue_001");
  EXPECT_NEAR(events[0].second, 0.012, 1e-6);
  ExpectNear(Accumulators(), {0, 0.012, 0.012, 0.012, 0.012}, "after the kill");
}

TEST_F(AdRevenueTest, AStoredQueueIsSentOnceReadyOldRecordsUpgradedAndADamagedOneDropped) {
  // The app-analytics service answers late, so the stored queue is read well before it can be sent.
  engine::ServiceSettings::Override("app_analytics", {{"dependencies", "available"}, {"check_seconds", 3.0}});
  NewInstall(0.001);
  RunUntilReady();
  const std::string key = FirebaseMgr::PENDING_REVENUE_EVENTS_KEY;
  // The first record has the old version and requires no platform; the second is already in the
  // current form. Both are marked unsent, so both are due after the boot.
  StoreAndKill(
      {{key, R"({"Events":[{"SchemaVersion":2,"RequiredPlatforms":0,"EventName":"Total_Ads_Revenue_002",
      "TotalRevenue":0.021,"FirebaseSent":false,"AppsFlyerSent":false,"FacebookSent":false,
      "GameAnalyticsSent":false},{"SchemaVersion":3,"RequiredPlatforms":1,"EventName":"Total_Ads_Revenue_001",
      "TotalRevenue":0.011,"FirebaseSent":false,"AppsFlyerSent":false,"FacebookSent":false,
      "GameAnalyticsSent":false}]})"}});
  game_->played().Clear();
  // Read when the client starts: the old record now requires this client and is written back so.
  ASSERT_TRUE(RunUntil(
      [&] { return PlayerPrefs::GetString(key).find("\"SchemaVersion\":2") == std::string::npos; }, 3));
  // An emptied store would also have ended the wait above. The client not being ready yet shows
  // that the record was rewritten while still waiting.
  EXPECT_FALSE(FirebaseMgr::Instance().isInit());
  // The ordered parser keeps the fields as written. The plain one sorts them by name, which would
  // put another field first and defeat the check on the leading key.
  const auto upgraded = nlohmann::ordered_json::parse(PlayerPrefs::GetString(key));
  EXPECT_EQ(upgraded.at("Events").at(0).at("SchemaVersion"), 3);
  EXPECT_EQ(upgraded.at("Events").at(0).at("RequiredPlatforms"), 1);
  EXPECT_EQ(upgraded.at("Events").at(0).begin().key(), "SchemaVersion");
  RunUntilReady();
  EXPECT_EQ(Sent("Total_Ads_Revenue_002"), std::vector<double>{0.021});
  EXPECT_EQ(Sent("Total_Ads_Revenue_001"), std::vector<double>{0.011});
  EXPECT_FALSE(PlayerPrefs::HasKey(key));

  // A damaged queue is logged and dropped; the game starts and goes on reporting.
  for (const std::string damaged : {"{\"Events\":[{\"EventName\":5}]}", "not json", "{\"Events\":3}"}) {
    // The three texts break at different depths: a field of the wrong type, text that does not
    // parse, and a list that is a number.
    StoreAndKill({{key, damaged}});
    RunUntilReady();
    EXPECT_TRUE(Logged(" QVSDKBundle/[Firebase]: Load pending revenue events failed: ")) << damaged;
    EXPECT_FALSE(PlayerPrefs::HasKey(key)) << damaged;
    // Without this, the message of one round would satisfy the check of the next.
    game_->log().Clear();
  }
  game_->played().Clear();
  WatchRewardedAd();
  EXPECT_EQ(AppAnalyticsEvents("ad_impression").size(), 1u);
}

TEST_F(AdRevenueTest, AStoredQueueBeyondItsCapKeepsTheNewestAndWarnsOfEachDropped) {
  engine::ServiceSettings::Override("app_analytics", {{"dependencies", "available"}, {"check_seconds", 3.0}});
  NewInstall(0.001);
  RunUntilReady();
  json events = json::array();
  // Five records over the cap, each with its own total, so the values sent tell which records
  // survived.
  const int stored = static_cast<int>(FirebaseMgr::kMaxPendingRevenueEvents) + 5;
  for (int i = 0; i < stored; ++i) {
    events.push_back({{"SchemaVersion", 3},
                      {"RequiredPlatforms", 1},
                      {"EventName", "Total_Ads_Revenue_001"},
                      {"TotalRevenue", 0.01 + i * 0.0001}});
  }
  StoreAndKill({{FirebaseMgr::PENDING_REVENUE_EVENTS_KEY, json{{"Events", events}}.dump()}});
  game_->played().Clear();
  RunUntilReady();
  // The logged text says that the queue is full at 100 and the earliest event is dropped, so this
  // literal has to follow any change of the cap.
  EXPECT_EQ(game_->log().Count(" QVSDKBundle/[Firebase]: 待发送事件已满 100 个，丢弃最早的事件"), 5);
  const std::vector<double> sent = Sent("Total_Ads_Revenue_001");
  ASSERT_EQ(sent.size(), FirebaseMgr::kMaxPendingRevenueEvents);
  // Indexes 0 to 4 are gone: the first total sent is 0.0105, from index 5, and the last is that of
  // the final record, so the order is kept too.
  EXPECT_NEAR(sent.front(), 0.01 + 5 * 0.0001, 1e-9);
  EXPECT_NEAR(sent.back(), 0.01 + (stored - 1) * 0.0001, 1e-9);
}

TEST_F(AdRevenueTest, PastItsFirstMonthAPlayerReportsOnlyTheImpressionRevenueAndTheSinceFirstOpenWindows) {
  NewInstall(0.02);
  RunUntilReady();
  // 32 days away put the next boot past the first month and past both the 24 and the 48 hour
  // marks.
  game_->KillInBackground(32 * 86400.0);
  game_->played().Clear();
  RunUntilReady();
  WatchRewardedAd();
  EXPECT_EQ(AppAnalyticsEvents("Ad_Impression_Revenue").size(), 1u);
  EXPECT_TRUE(AppAnalyticsEvents("ad_impression").empty());
  // 0.02 would complete the first two thresholds for a new player, so the silence comes from the
  // player's age and not from the amount.
  EXPECT_TRUE(ThresholdEvents().empty());
  EXPECT_TRUE(Sent("Total_Revenue").empty());
  EXPECT_EQ(Sent("QV_Ad_After24H_001"), std::vector<double>{0.02});
  EXPECT_EQ(Sent("QV_Ad_After48H_001"), std::vector<double>{0.02});
  EXPECT_TRUE(AppAnalyticsEvents("QV_Ad_Play10M").empty());
}

TEST_F(AdRevenueTest, PlayTimeWindowsSendWhatAccumulatedOnceTheirPlayTimeHasPassed) {
  NewInstall(0.006);
  RunUntilReady();
  // 595 s of active play already behind this player.
  StoreAndKill({{Quenvar::Bundles::QVSDKTime::ACTIVE_PLAY_SECONDS_KEY, "595"}});
  game_->played().Clear();
  RunUntilReady();
  WatchRewardedAd();
  EXPECT_TRUE(AppAnalyticsEvents("QV_Ad_Play10M").empty());
  // A banner impression never feeds the play-time windows.
  game_->RunSeconds(6);
  engine::AdInfo banner;
  banner.adUnitIdentifier = "banner";
  banner.format = engine::AdFormat::Banner;
  // Ten minutes have now passed and 0.5 is far above a cent, so a banner that counted would send
  // the event at once.
  banner.revenue = 0.5;
  Service().banner.revenuePaid.Invoke(banner.adUnitIdentifier, banner);
  EXPECT_TRUE(AppAnalyticsEvents("QV_Ad_Play10M").empty());
  WatchRewardedAd();
  EXPECT_EQ(AppAnalyticsEvents("QV_Ad_Play10M").size(), 1u);
  // The 0.006 earned before the ten minutes were up is included: 0.006 + 0.006.
  EXPECT_NEAR(Sent("QV_Ad_Play10M").at(0), 0.012, 1e-6);
  EXPECT_TRUE(AppAnalyticsEvents("QV_Ad_Play20M").empty());
  // Sending clears the window that sent. The twenty-minute window keeps its own sum and still
  // holds the same 0.012.
  EXPECT_NEAR(PlayerPrefs::GetFloat("QV_AD_PLAY_10M_REVENUE", -1), 0, 1e-9);
  EXPECT_NEAR(PlayerPrefs::GetFloat("QV_AD_PLAY_20M_REVENUE", -1), 0.012, 1e-6);
  // Below a cent nothing goes out, even with the time passed; the window starts again from there.
  WatchRewardedAd();
  EXPECT_EQ(AppAnalyticsEvents("QV_Ad_Play10M").size(), 1u);
  // The third ad left 0.006 in the window; this one brings it to 0.012 and the second event goes
  // out.
  WatchRewardedAd();
  EXPECT_EQ(AppAnalyticsEvents("QV_Ad_Play10M").size(), 2u);
  // The day is young: the since-first-open windows hold everything, banner included.
  EXPECT_TRUE(AppAnalyticsEvents("QV_Ad_After24H_001").empty());
  EXPECT_NEAR(PlayerPrefs::GetFloat("QV_AD_AFTER_24H_REVENUE", -1), 0.006 * 4 + 0.5, 1e-6);
}

}  // namespace
}  // namespace rw::test
