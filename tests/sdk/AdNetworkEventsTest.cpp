// The ad-network event tracker and the short-video platform's client in the running game: events
// held until the ad-mediation service is initialised, and paid impressions reported to the
// short-video SDK only when its setting is on and its start succeeded.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/services/AdMediationService.h"
#include "engine/services/ServiceSettings.h"
#include "harness/GameHarness.h"
#include "sdk/analytics/MaxEventTracker.h"
#include "sdk/analytics/TikTokIaaSdkMgr.h"
#include "sdk/core/SDKBundle.h"

namespace rw::test {
namespace {

using engine::ServiceSettings;
using nlohmann::json;
using Quenvar::Analytics::MaxEventTracker;
using Quenvar::Analytics::TikTokIaaSdkMgr;
using Quenvar::Bundles::SDKBundle;

// The short-video SDK switched on with its three ids.
json ShortVideoOn() {
  // All three ids must be non-blank: if one is blank, the SDK's start is skipped with an error.
  return {{"enableAndroidTikTokIaaSdk", true},
          {"androidTikTokAppSecret", "placeholder-secret"},
          {"androidTikTokAppId", "placeholder-app"},
          {"androidTikTokTTAppId", "placeholder-platform-app"}};
}

// Runs a booted game and reads back the calls its SDK services recorded. Each Boot builds a new
// game, so the events seen afterwards are that game's own.
class AdNetworkEventsTest : public ::testing::Test {
 protected:
  void TearDown() override {
    game_.reset();
    ServiceSettings::Reset();
  }

  void Boot(const json& sdkSettings = nullptr, const json& shortVideo = json::object()) {
    // Clears the answer set by an earlier case. Both settings calls come before the harness is
    // built, because its constructor boots the game.
    ServiceSettings::Reset();
    ServiceSettings::Override("short_video", shortVideo);
    GameHarness::Options options;
    // Null adds no SDK settings, which the "switched off" case relies on.
    options.sdkSettings = sdkSettings;
    game_ = std::make_unique<GameHarness>(options);
  }

  void RunUntilAdsInitialised() {
    for (int frame = 0; frame < 600 && !engine::AdMediationService::Instance().IsInitialized(); ++frame)
      game_->Step();
    ASSERT_TRUE(engine::AdMediationService::Instance().IsInitialized());
    // One more second gives whatever waits for the initialisation time to run before a test looks
    // at the events.
    game_->RunSeconds(1);
  }

  // The custom events the ad-mediation service sent, as name and parameters.
  std::vector<json> AdNetworkEvents() const {
    std::vector<json> events;
    for (const json& line : game_->played().sdkEvents()) {
      if (line.value("service", "") != "ads" || line.value("call", "") != "TrackEvent") continue;
      // The pair becomes a JSON array of name and parameters, the same shape as the braces in the
      // expected lists. An event without parameters gets an empty object, so it compares equal to
      // `none`.
      events.push_back({line.at("name"), line.value("parameters", json::object())});
    }
    return events;
  }

  std::vector<json> ShortVideo(const std::string& event) const {
    std::vector<json> lines;
    for (const json& line : game_->played().sdkEvents()) {
      if (line.value("service", "") == "short_video" && line.value("event", "") == event)
        lines.push_back(line);
    }
    return lines;
  }

  // Raises the paid-impression callback directly, without playing an ad. The unit id arrives
  // twice, as the argument and inside the info, so a test can leave the argument empty and see
  // which one is used.
  static void Paid(const std::string& adUnitId, const std::string& placement) {
    engine::AdInfo info;
    info.adUnitIdentifier = "placeholder-rewarded-unit";
    info.format = engine::AdFormat::Rewarded;
    info.networkName = "AppLovin";
    info.networkPlacement = "net-7";
    info.placement = placement;
    info.revenue = 0.02;
    engine::AdMediationService::Instance().rewarded.revenuePaid.Invoke(adUnitId, info);
  }

  std::unique_ptr<GameHarness> game_;
};

TEST_F(AdNetworkEventsTest, EventsBeforeTheServiceIsInitialisedAreSentInOrderThenAppOpen) {
  Boot();
  // Guards the test's premise: if the service were already running, nothing would be held.
  ASSERT_FALSE(engine::AdMediationService::Instance().IsInitialized());
  MaxEventTracker::TrackAdView();
  SDKBundle::OnGameStarted(12);
  MaxEventTracker::TrackAdView();
  MaxEventTracker::TrackAdView();
  SDKBundle::UseProp();
  // Four calls to the tracker and one level start have been made, yet nothing has gone out.
  EXPECT_TRUE(AdNetworkEvents().empty());
  RunUntilAdsInitialised();
  // These two come after the initialisation, so they need no holding and follow app_open.
  SDKBundle::GameSuccess(12);
  SDKBundle::TutorialComplete();
  const json none = json::object();
  // The held level_start was raised second but goes out after the three ad_view events and
  // use_prop. app_open follows all the held events.
  EXPECT_EQ(AdNetworkEvents(), (std::vector<json>{{"ad_view", none},
                                                  {"ad_view", none},
                                                  {"ad_view", none},
                                                  {"use_prop", none},
                                                  {"level_start", {{"value", "12"}}},
                                                  {"app_open", none},
                                                  {"level_complete", {{"value", "12"}}},
                                                  {"tutorial_complete", none}}));
}

TEST_F(AdNetworkEventsTest, PaidImpressionsReachTheShortVideoSdkOnlyOnceItsStartSucceeded) {
  struct Case {
    const char* what;
    json sdkSettings;
    json shortVideo;
    bool started;
    const char* error;
  };
  json withoutId = ShortVideoOn();
  // A single space counts as empty, so the check looks at more than the string's length.
  withoutId["androidTikTokTTAppId"] = " ";
  // A null error means that no message is looked for: leaving the SDK switched off is an ordinary
  // state, unlike a missing id or a refused start.
  const Case cases[] = {
      {"switched on", ShortVideoOn(), json::object(), true, nullptr},
      {"switched off", nullptr, json::object(), false, nullptr},
      {"an id missing", withoutId, json::object(), false,
       "Init skipped: App Secret, App ID or TikTok App ID is empty."},
      {"refused by the SDK",
       ShortVideoOn(),
       {{"init", "failure"}, {"error_code", 4001}, {"error_message", "bad app"}},
       false,
       "Init failed: 4001_bad app"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Boot(c.sdkSettings, c.shortVideo);
    RunUntilAdsInitialised();
    // A start that was skipped or refused leaves the client uninitialised, and that state decides
    // whether paid impressions are passed on.
    EXPECT_EQ(TikTokIaaSdkMgr::Instance().IsInitialized(), c.started);
    if (c.error) {
      EXPECT_TRUE(game_->log().Contains(engine::LogType::Error, c.error));
    }
    // The first call has a placement but no unit id, and the second the reverse, so the two cover
    // both fallbacks.
    Paid("", "Home");
    Paid("rewarded-unit-2", "");
    const std::vector<json> revenue = ShortVideo("ad_revenue");
    if (!c.started) {
      EXPECT_TRUE(revenue.empty());
      // The old game must be gone before the next Boot: assigning a new harness to game_ builds it
      // first and destroys the old one only afterwards, so two would exist at once.
      game_.reset();
      continue;
    }
    // at(0) throws if no start was recorded. The secret is not among the recorded fields.
    EXPECT_EQ(ShortVideo("init").at(0), (json{{"service", "short_video"},
                                              {"event", "init"},
                                              {"app_id", "placeholder-app"},
                                              {"platform_app_id", "placeholder-platform-app"},
                                              {"debug", false},
                                              {"log_level", "default"},
                                              {"auto_iap_track", false}}));
    ASSERT_EQ(revenue.size(), 2u);
    // The empty unit id was replaced by the one in the ad info, the format is written in capitals,
    // and the revenue of 0.02 is passed on unchanged.
    EXPECT_EQ(revenue[0].at("payload"), (json{{"revenue", 0.02},
                                              {"network_name", "AppLovin"},
                                              {"ad_unit_id", "placeholder-rewarded-unit"},
                                              {"ad_format", "REWARDED"},
                                              {"placement", "Home"},
                                              {"network_placement", "net-7"},
                                              {"device_ad_mediation_platform", "applovin_max_sdk"},
                                              {"revenue_precision", "exact"},
                                              {"country_code", "US"}}));
    // A unit id given by the callback wins over the one in the ad info.
    EXPECT_EQ(revenue[1].at("payload").at("ad_unit_id"), "rewarded-unit-2");
    // An empty placement is left out of the payload altogether instead of being sent as an empty
    // string.
    EXPECT_FALSE(revenue[1].at("payload").contains("placement"));
    game_.reset();
  }
}

}  // namespace
}  // namespace rw::test
