// The social-network client in the running game: events and purchases held until the SDK is
// initialised and replayed once, ad impressions and the revenue reported per country threshold,
// and the game's time scale around the SDK's own interface.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/services/AdMediationService.h"
#include "engine/services/ServiceSettings.h"
#include "engine/services/SocialNetworkService.h"
#include "harness/GameHarness.h"
#include "sdk/analytics/FBMgr.h"
#include "sdk/core/SDKBundle.h"

namespace rw::test {
namespace {

using engine::ServiceSettings;
using nlohmann::json;
using Quenvar::Analytics::FBMgr;
using Quenvar::Bundles::SDKBundle;

// Drives the client through whole booted games and judges it by the lines the simulated
// social-network service records. A test first calls Boot, which fixes the service answers and
// builds the harness, then either waits in RunUntilReady or works on with an initialisation set to
// fail. Calls go in through SDKBundle, FBMgr or a simulated paid impression, and Sent reads back
// what left the client. The service overrides are global while the game belongs to the fixture, so
// both are cleared after a test.
class SocialNetworkClientTest : public ::testing::Test {
 protected:
  void TearDown() override {
    game_.reset();
    ServiceSettings::Reset();
  }

  // The overrides are set before the harness is built, so the start-up already runs under them.
  // The reset first drops those of an earlier Boot, which matters where one test boots several
  // times.
  void Boot(const json& social, const std::string& country = "US") {
    ServiceSettings::Reset();
    ServiceSettings::Override("social", social);
    ServiceSettings::Override("ads", {{"country_code", country}});
    game_ = std::make_unique<GameHarness>();
  }

  // Gives up after 1200 frames, so a client that never initialises fails the test instead of
  // hanging it. The fatal assertion leaves only this helper; the calling test runs on.
  void RunUntilReady() {
    for (int frame = 0; frame < 1200 && !FBMgr::Instance().IsInit; ++frame) game_->Step();
    ASSERT_TRUE(FBMgr::Instance().IsInit);
  }

  // What the social-network SDK sent, each line without its service name.
  std::vector<json> Sent(const std::string& event) const {
    std::vector<json> lines;
    // Taken by value because the two erases below change the line; the record itself must stay
    // whole for later calls.
    for (json line : game_->played().sdkEvents()) {
      if (line.value("service", "") != "social" || line.value("event", "") != event) continue;
      line.erase("service");
      line.erase("event");
      lines.push_back(line);
    }
    return lines;
  }

  // An impression the ad-mediation service pays for a rewarded ad.
  static void Paid(double revenue) {
    // Raises the revenue event directly, with no ad loaded or shown, so a test sets the exact
    // amount the client hears.
    engine::AdInfo info;
    info.adUnitIdentifier = "placeholder-rewarded-unit";
    info.format = engine::AdFormat::Rewarded;
    info.networkName = "AppLovin";
    info.revenue = revenue;
    engine::AdMediationService::Instance().rewarded.revenuePaid.Invoke(info.adUnitIdentifier, info);
  }

  std::unique_ptr<GameHarness> game_;
};

// The replay goes by kind: both bare events come before the two with parameters, although t_map_1
// arrived first. An empty object counts as bare, so t_bare_2 is sent with null parameters.
TEST_F(SocialNetworkClientTest, EventsBeforeTheStartAreSentOnceByKindInArrivalOrderAndLaterOnesAtOnce) {
  Boot({{"init_seconds", 3.0}});
  SDKBundle::TrackFaceBookCustomEvent("t_map_1", json{{"a", 1}});
  SDKBundle::TrackFaceBookCustomEvent("t_bare_1", json());
  SDKBundle::TrackFaceBookFakePurchaseEvent(1.5f, "USD", json{{"sku", "gold"}});
  SDKBundle::TrackFaceBookCustomEvent("t_param", "level", 4);
  SDKBundle::TrackFaceBookCustomEvent("t_bare_2", json::object());
  SDKBundle::TrackFaceBookFakePurchaseEvent(2.0f, "USD", json());
  game_->RunSeconds(1);
  EXPECT_TRUE(Sent("app_event").empty());
  EXPECT_TRUE(Sent("purchase").empty());

  RunUntilReady();
  SDKBundle::TrackFaceBookCustomEvent("t_after", json{{"b", "x"}});
  // Five more seconds give a second replay time to show up as duplicates in the exact lists below.
  game_->RunSeconds(5);
  EXPECT_EQ(Sent("purchase"),
            (std::vector<json>{{{"amount", 1.5}, {"currency", "USD"}, {"parameters", {{"sku", "gold"}}}},
                               {{"amount", 2.0}, {"currency", "USD"}, {"parameters", nullptr}}}));
  std::vector<json> ours;
  for (const json& line : Sent("app_event")) {
    // The client's record may hold events the game sends itself, so only names starting with t_
    // are compared.
    if (line.at("name").get<std::string>().rfind("t_", 0) == 0) ours.push_back(line);
  }
  EXPECT_EQ(ours, (std::vector<json>{{{"name", "t_bare_1"}, {"parameters", nullptr}},
                                     {{"name", "t_bare_2"}, {"parameters", nullptr}},
                                     {{"name", "t_map_1"}, {"parameters", {{"a", 1}}}},
                                     {{"name", "t_param"}, {"parameters", {{"level", 4}}}},
                                     {{"name", "t_after"}, {"parameters", {{"b", "x"}}}}}));
  EXPECT_EQ(Sent("advertiser_tracking"), (std::vector<json>{{{"enabled", true}}}));
  EXPECT_EQ(Sent("activate_app").size(), 1u);
}

TEST_F(SocialNetworkClientTest, HoldingStopsAtTwoHundredAndRefusedInputHoldsNothing) {
  Boot({{"init", "failure"}});
  game_->RunSeconds(2);
  FBMgr& social = FBMgr::Instance();
  ASSERT_FALSE(social.IsReady());
  EXPECT_TRUE(game_->log().Contains(engine::LogType::Error, "Failed to initialize the Facebook SDK"));
  // With the initialisation failed nothing drains the held events, so true here means held.
  // Numbers 0 to 199 fill the limit for bare events and t_200 is refused, yet an event with a map
  // is still taken, so the kinds do not share one limit.
  for (int i = 0; i < 200; ++i) ASSERT_TRUE(social.TrackEvent("t_" + std::to_string(i), nullptr));
  EXPECT_FALSE(social.TrackEvent("t_200", nullptr));
  EXPECT_TRUE(social.TrackEvent("t_with_map", json{{"a", 1}}));
  // A currency of blanks, an empty parameter name and an empty event name are each refused with
  // false.
  EXPECT_FALSE(social.LogPurchase(1.0f, "  ", nullptr));
  EXPECT_FALSE(social.LogEvent("t_half", "", 3));
  EXPECT_FALSE(social.LogEvent("", "level", 3));
}

// Revenue adds up until it reaches the country's threshold, then goes out as one purchase and the
// stored sum returns to zero. For US, 0.02 + 0.04 is reported as 0.06, while 0.02 + 0.02 stays
// stored as 0.04. For BR, two impressions of 0.005 are not enough and the third, 0.015, releases
// 0.025.
TEST_F(SocialNetworkClientTest, AdRevenueIsReportedAsAPurchaseOnceTheCountrysThresholdIsReached) {
  struct Case {
    const char* country;
    std::vector<double> impressions;
    std::vector<float> purchases;
    float leftOver;
  };
  const Case cases[] = {
      {"US", {0.02, 0.04}, {0.06f}, 0.0f}, {"US", {0.02, 0.02}, {}, 0.04f},
      {"KR", {0.012}, {0.012f}, 0.0f},     {"BR", {0.005, 0.005, 0.015}, {0.025f}, 0.0f},
      {"", {0.009}, {}, 0.009f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.country);
    Boot(json::object(), c.country);
    RunUntilReady();
    for (double revenue : c.impressions) Paid(revenue);
    std::vector<float> purchases;
    for (const json& line : Sent("purchase")) purchases.push_back(line.at("amount").get<float>());
    ASSERT_EQ(purchases.size(), c.purchases.size());
    for (std::size_t i = 0; i < purchases.size(); ++i) EXPECT_FLOAT_EQ(purchases[i], c.purchases[i]);
    EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat(FBMgr::PURCHASE_ACCUM_KEY), c.leftOver);
    // Every impression sends its own event, whether or not its revenue has reached the threshold.
    int impressions = 0;
    for (const json& line : Sent("app_event")) impressions += line.at("name") == "AdImpression";
    EXPECT_EQ(impressions, static_cast<int>(c.impressions.size()));
    // Boot would build the next harness before the assignment destroyed the old one, so the old
    // game is ended here to keep two from living at once.
    game_.reset();
  }
}

TEST_F(SocialNetworkClientTest, TheGatheredRevenueSurvivesAKillAndNothingIsSentAfterTheThirtyFirstDay) {
  Boot(json::object());
  RunUntilReady();
  Paid(0.02);
  // The 0.02 must already be in the store when the process dies; only then does the 0.04 after the
  // boot make a purchase of 0.06.
  game_->KillAndBoot();
  RunUntilReady();
  Paid(0.04);
  ASSERT_EQ(Sent("purchase").size(), 1u);
  EXPECT_FLOAT_EQ(Sent("purchase")[0].at("amount").get<float>(), 0.06f);
  EXPECT_EQ(Sent("purchase")[0].at("currency"), "USD");
  // The impression's own event, beside the lifetime-value tier the sum now passes.
  json impression;
  // Keeps the last match, so the 0.04 impression is the one compared even if an earlier one is in
  // the record.
  for (const json& event : Sent("app_event")) {
    if (event.value("name", "") == "AdImpression") impression = event;
  }
  EXPECT_EQ(impression, (json{{"name", "AdImpression"},
                              {"parameters",
                               {{"ad_platform", "AppLovin"},
                                {"ad_source", "AppLovin"},
                                {"ad_unit_name", "placeholder-rewarded-unit"},
                                {"ad_format", "REWARDED"},
                                {"value", 0.04},
                                {"currency", "USD"}}}}));

  game_->clock().AdvanceSeconds(32 * 86400.0);
  game_->Restart();
  RunUntilReady();
  // The restart may send events of its own, so the count is taken after it and just before the
  // impression.
  const std::size_t before = Sent("app_event").size();
  // Far above the 0.06 that was reported for the same country, so a missing purchase cannot be put
  // down to too little revenue.
  Paid(0.5);
  EXPECT_EQ(Sent("app_event").size(), before);
  EXPECT_EQ(Sent("purchase").size(), 1u);
}

TEST_F(SocialNetworkClientTest, TheSdksInterfaceStopsTheGameAndGivesBackTheTimeScaleItFound) {
  Boot({{"init", "failure"}, {"interface_seconds", 0.5}});
  game_->RunSeconds(3);
  ASSERT_FALSE(FBMgr::Instance().IsReady());
  // A value other than the usual 1 shows that the scale found is put back, not a default.
  engine::Time::timeScale = 0.25f;
  SDKBundle::AnalyticsOnApplicationResume();
  EXPECT_EQ(engine::Time::timeScale, 0.0f);
  // Outlasts the 0.5 s interface; the harness has to keep advancing it while the game's time scale
  // is zero.
  game_->RunSeconds(1);
  EXPECT_EQ(engine::Time::timeScale, 0.25f);
}

}  // namespace
}  // namespace rw::test
