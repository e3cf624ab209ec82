// The two attribution clients in the running game: what each SDK sends before and after it has
// started, the per-install cap of the two high-volume ad events, purchases, ad revenue and the
// uninstall token.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/services/AdMediationService.h"
#include "engine/services/AppAnalyticsService.h"
#include "engine/services/ServiceSettings.h"
#include "harness/GameHarness.h"
#include "sdk/SettingsFixture.h"
#include "sdk/analytics/AnalyticsManager.h"
#include "sdk/analytics/AppsFlyerMgr.h"
#include "sdk/core/SDKBundle.h"

namespace rw::test {
namespace {

using engine::ServiceSettings;
using nlohmann::json;
using Quenvar::Analytics::AnalyticsManager;
using Quenvar::Analytics::AppsFlyerMgr;
using Quenvar::Analytics::PurchaseProduct;
using Quenvar::Bundles::SDKBundle;

// Tests drive both attribution clients through one running game and read back what each sent, told
// apart by the service name attribution or attribution_second. Boot does not wait for the clients;
// RunUntilStarted does, so what a test sends between the two calls meets clients that have not
// started.
class AttributionClientTest : public ::testing::Test {
 protected:
  void TearDown() override {
    // The game goes first, so that it is taken down with its overrides still in place.
    game_.reset();
    ServiceSettings::Reset();
  }

  void Boot(const json& appAnalytics = json::object()) {
    ServiceSettings::Reset();
    ServiceSettings::Override("app_analytics", appAnalytics);
    game_ = std::make_unique<GameHarness>();
  }

  void RunUntilStarted() {
    // Waits at most 600 frames for the first client. The extra second afterwards lets queued lines
    // reach the services before a test reads them.
    for (int frame = 0; frame < 600 && !AppsFlyerMgr::Instance().IsInitialized(); ++frame) game_->Step();
    ASSERT_TRUE(AppsFlyerMgr::Instance().IsInitialized());
    game_->RunSeconds(1);
  }

  // What the attribution service `service` sent, each line without its service name.
  std::vector<json> Sent(const std::string& service, const std::string& event) const {
    std::vector<json> lines;
    for (json line : game_->played().sdkEvents()) {
      if (line.value("service", "") != service || line.value("event", "") != event) continue;
      line.erase("service");
      line.erase("event");
      lines.push_back(line);
    }
    return lines;
  }

  // Keeps the tests' own t_ events and the capped ad events, in the order sent. Other custom
  // events of the game would upset the exact comparisons.
  std::vector<std::string> Names(const std::string& service) const {
    std::vector<std::string> names;
    for (const json& line : Sent(service, "custom")) {
      const std::string name = line.at("name");
      if (name.rfind("t_", 0) == 0 || name.rfind("ad_Total", 0) == 0) names.push_back(name);
    }
    return names;
  }

  // Raises the mediation service's paid event directly, so revenue reaches both clients without an
  // ad being loaded or shown.
  static void Paid(const std::string& network, const std::string& placement) {
    engine::AdInfo info;
    info.adUnitIdentifier = "placeholder-interstitial-unit";
    info.format = engine::AdFormat::Interstitial;
    info.networkName = network;
    info.placement = placement;
    info.revenue = 0.012;
    engine::AdMediationService::Instance().interstitial.revenuePaid.Invoke(info.adUnitIdentifier, info);
  }

  std::unique_ptr<GameHarness> game_;
};

TEST_F(AttributionClientTest, EventsBeforeEachStartAreRefusedOrQueuedAsEachSdkDoesAndNoneIsSentTwice) {
  Boot();
  // Before the hub has started the clients: the first client refuses, the second SDK queues.
  SDKBundle::TrackAppsFlyerCustomEvent("t_early", json{{"a", 1}});
  SDKBundle::TrackSingularCustomEvent("t_early_1");
  SDKBundle::TrackSingularCustomEvent("t_early_2", json{{"b", 2}});
  // The second SDK holds its queue back until it has started.
  EXPECT_TRUE(Sent("attribution_second", "custom").empty());
  RunUntilStarted();
  // Of the three parameters one survives: the null value and the empty name are dropped, and 1.5
  // is sent as text.
  SDKBundle::TrackAppsFlyerCustomEvent("t_late", json{{"a", 1.5}, {"b", nullptr}, {"", "x"}});
  SDKBundle::TrackSingularCustomEvent("t_late");
  game_->RunSeconds(1);
  // t_early is missing for good: the first client refuses events before its start and does not
  // send them later.
  EXPECT_EQ(Names("attribution"), std::vector<std::string>{"t_late"});
  EXPECT_EQ(Sent("attribution", "custom").back().at("parameters"), (json{{"a", "1.5"}}));
  EXPECT_EQ(Names("attribution_second"), (std::vector<std::string>{"t_early_1", "t_early_2", "t_late"}));
  // This SDK passes attributes on with their types, so 2 stays a number. Index 1 is t_early_2,
  // which relies on the queue keeping its order.
  EXPECT_EQ(Sent("attribution_second", "custom")[1].at("attributes"), (json{{"b", 2}}));
  const std::vector<json> init = Sent("attribution_second", "init");
  ASSERT_EQ(init.size(), 1u);
  EXPECT_EQ(init[0].at("global_properties"), (json{{"app version", engine::Application::version()}}));
  // Compared as a float, because 0.8f read back from a JSON double is not exactly 0.8.
  EXPECT_FLOAT_EQ(init[0].at("price_multiplier").get<float>(), 0.8f);
  EXPECT_EQ(Sent("attribution", "start"),
            (std::vector<json>{{{"debug", false}, {"deep_link_timeout_ms", 60000}}}));
}

TEST_F(AttributionClientTest, TheTwoHighVolumeAdEventsStopAtFiftySendsPerInstall) {
  Boot();
  RunUntilStarted();
  AppsFlyerMgr& client = AppsFlyerMgr::Instance();
  // Stops one short of the cap, so that the limit is reached after the restart.
  for (int i = 0; i < 49; ++i) ASSERT_TRUE(client.LogEvent("ad_Total_Reward_Showed"));
  // The count has to be stored to survive this. If it lived in memory alone, another fifty sends
  // would be allowed.
  game_->KillAndBoot();
  RunUntilStarted();
  // Fetched anew, since the reference above belongs to the run before the kill.
  AppsFlyerMgr& again = AppsFlyerMgr::Instance();
  // The fiftieth send passes and the fifty-first is refused.
  EXPECT_TRUE(again.LogEvent("ad_Total_Reward_Showed"));
  EXPECT_FALSE(again.LogEvent("ad_Total_Reward_Showed"));
  // The two events are counted apart, so one at its cap does not block the other.
  EXPECT_TRUE(again.LogEvent("ad_Total_Interstitial_Showed"));
  // Sixty sends go past the cap of fifty to show that other names have none. No counter is stored
  // for them either.
  for (int i = 0; i < 60; ++i) ASSERT_TRUE(again.LogEvent("t_uncounted"));
  game_->RunSeconds(1);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("QV_AF_EVENT_COUNT_ad_Total_Reward_Showed"), 50);
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("QV_AF_EVENT_COUNT_t_uncounted"));
  std::size_t rewards = 0;
  for (const std::string& name : Names("attribution")) rewards += name == "ad_Total_Reward_Showed";
  // 49 before the kill and one after it: fifty in all.
  EXPECT_EQ(rewards, 50u);
}

TEST_F(AttributionClientTest, PurchasesAndAdRevenueCarryTheirNetPriceNetworkAndCountry) {
  Boot();
  RunUntilStarted();
  const PurchaseProduct product{"gold_pack", "tx-1", "EUR", 1.99};
  AnalyticsManager::TrackAttributionPurchaseEvent(&product, json{{"source", "shop"}}, 2);
  // A null product sends nothing, even with extra fields; the single purchase expected below
  // proves it.
  AnalyticsManager::TrackAttributionPurchaseEvent(nullptr, json{{"source", "shop"}}, 2);
  // The first payment has no network name and the second no placement, so each tests one missing
  // value.
  Paid("", "Home");
  Paid("Pangle", "");
  game_->RunSeconds(1);
  std::vector<json> purchases;
  for (const json& line : Sent("attribution", "custom"))
    if (line.at("name") == "af_purchase") purchases.push_back(line.at("parameters"));
  // The caller's fields and the product's are merged, with the numbers as text. The net price is
  // 1.99 times the float 0.8, 1.5920000237, and the revenue is that times the quantity 2,
  // 3.1840000474.
  EXPECT_EQ(purchases, (std::vector<json>{{{"source", "shop"},
                                           {"af_content_id", "gold_pack"},
                                           {"af_receipt_id", "tx-1"},
                                           {"af_currency", "EUR"},
                                           {"af_price", "1.5920000237226486"},
                                           {"af_quantity", "2"},
                                           {"af_revenue", "3.184000047445297"}}}));
  const std::vector<json> revenue = Sent("attribution", "ad_revenue");
  ASSERT_EQ(revenue.size(), 2u);
  // An empty network name is reported as the mediation platform itself, AppLovin.
  EXPECT_EQ(revenue[0], (json{{"monetization_network", "AppLovin"},
                              {"mediation_network", 3},
                              {"currency", "USD"},
                              {"revenue", 0.012},
                              {"parameters",
                               {{"ad_unit", "placeholder-interstitial-unit"},
                                {"ad_type", "INTER"},
                                {"placement", "Home"},
                                {"ad_unit_id", "placeholder-interstitial-unit"},
                                {"revenue_precision", "exact"},
                                {"country", "US"}}}}));
  EXPECT_EQ(revenue[1].at("monetization_network"), "Pangle");
  const std::vector<json> second = Sent("attribution_second", "ad_revenue");
  ASSERT_EQ(second.size(), 2u);
  // The second client keeps the missing placement as an empty string and does not leave the field
  // out.
  EXPECT_EQ(second[1], (json{{"mediation_platform", "AppLovin"},
                             {"currency", "USD"},
                             {"revenue", 0.012},
                             {"ad_unit_id", "placeholder-interstitial-unit"},
                             {"network_name", "Pangle"},
                             {"placement", ""}}));
}

TEST_F(AttributionClientTest, TheUninstallTokenIsSentOnceTheMessagingPartAnswersAndNeverLogged) {
  struct Case {
    const char* what;
    json appAnalytics;
    std::vector<json> tokens;
    const char* warning;
  };
  // One row yields a token and three do not, each with its own warning. The null warning in the
  // first row means there is none to look for.
  const Case cases[] = {
      {"a token", {{"messaging_token", "push-token-7"}}, {{{"token", "push-token-7"}}}, nullptr},
      {"an empty token", {{"messaging_token", ""}}, {}, "Firebase Messaging token is empty"},
      {"a failed request", {{"token_request", "failure"}}, {}, "Get Firebase Messaging token failed."},
      {"no dependencies", {{"dependencies", "missing"}}, {}, "Firebase dependencies not available"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Boot(c.appAnalytics);
    RunUntilStarted();
    EXPECT_EQ(Sent("attribution", "uninstall_token"), c.tokens);
    if (c.warning) {
      EXPECT_TRUE(game_->log().Contains(engine::LogType::Warning, c.warning));
    }
    // A token the platform hands over later is sent too.
    engine::AppAnalyticsService::Instance().tokenReceived.Invoke("push-token-8");
    game_->RunSeconds(1);
    // The later token is sent only if the dependencies were available. The totals are thus 2 for
    // the first row, 1 for the empty token and the failed request, and 0 without dependencies.
    const bool registered = c.appAnalytics.value("dependencies", "available") == "available";
    EXPECT_EQ(Sent("attribution", "uninstall_token").size(), c.tokens.size() + (registered ? 1 : 0));
    // The shared prefix covers both tokens, the one from the boot and the one handed over later.
    EXPECT_FALSE(game_->log().Contains("push-token"));
    // Ends this game before the next Boot clears the settings and builds another.
    game_.reset();
  }
}

// Runs without the game: the fixture supplies the settings, and the test starts the client itself.
class AttributionSettingsTest : public SettingsFixture {};

TEST_F(AttributionSettingsTest, WithoutADeveloperKeyTheFirstSdkNeverStartsAndRefusesEverything) {
  // Both sources of a key are closed: the default is empty and the override is off.
  UseSettings({{"DefaultAppsFlyerDevKey", ""}, {"enableAppsFlyerDevKeyOverride", false}});
  // Must exist before Init, or the warning would be missed.
  engine::CapturingLogSink log;
  AppsFlyerMgr& client = AppsFlyerMgr::Instance();
  client.Init();
  EXPECT_FALSE(AppsFlyerMgr::IsConfigured());
  EXPECT_FALSE(client.IsInitialized());
  EXPECT_TRUE(log.Contains(engine::LogType::Warning, "AppsFlyer Dev Key is empty, skip initialization."));
  EXPECT_FALSE(client.LogEvent("t_any", json{{"a", 1}}));
  const PurchaseProduct product{"gold_pack", "tx-1", "USD", 0.99};
  client.InAppPurchase(product, nullptr, 1);
  // Covers the event and the purchase together; neither left a trace with a service.
  EXPECT_TRUE(Events().empty());
}

}  // namespace
}  // namespace rw::test
