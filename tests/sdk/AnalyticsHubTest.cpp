// The analytics hub in the running game: design-event ids, the cache before the game-analytics
// service starts and its replay, and the app-analytics client's held events and dependency check.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/scene/Scene.h"
#include "engine/services/GameAnalyticsService.h"
#include "engine/services/ServiceSettings.h"
#include "harness/GameHarness.h"
#include "sdk/analytics/AnalyticsManager.h"
#include "sdk/analytics/FirebaseMgr.h"
#include "sdk/core/SDKBundle.h"

namespace rw::test {
namespace {

using engine::ServiceSettings;
using nlohmann::json;
using Quenvar::Analytics::AnalyticsManager;
using Quenvar::Bundles::SDKBundle;

// Tests act through the hub's public calls and then read back the lines the harness recorded for
// the services. Received and ReceivedIds look at game analytics, AppAnalytics at the other client.
// The length of the dependency check given to Boot decides how long events stay cached, so each
// test picks it to suit the state it wants to see.
class AnalyticsHubTest : public ::testing::Test {
 protected:
  void TearDown() override { ServiceSettings::Reset(); }

  // Boots with the app-analytics dependency check answering `dependencies` after `checkSeconds`.
  void Boot(double checkSeconds, const std::string& dependencies = "available") {
    // Clears what an earlier Boot may have set. The override must then be in place before the
    // harness boots the game, which starts the check.
    ServiceSettings::Reset();
    ServiceSettings::Override("app_analytics",
                              {{"dependencies", dependencies}, {"check_seconds", checkSeconds}});
    game_ = std::make_unique<GameHarness>();
  }

  // Plays until the game-analytics service has started, at most a minute.
  void RunUntilStarted() {
    // Stops at the first frame in which the service is ready, so callers see the state right after
    // the replay.
    for (int frame = 0; frame < 3600 && !AnalyticsManager::IsGAReadyForUserValueEvent(); ++frame)
      game_->Step();
    // A failed ASSERT in a helper returns from the helper alone. The test is marked as failed but
    // runs on.
    ASSERT_TRUE(AnalyticsManager::IsGAReadyForUserValueEvent());
  }

  // What the game-analytics service received, each line without its service name.
  std::vector<json> Received(const std::string& event) const {
    std::vector<json> lines;
    // Taken by value because the two erases below change the line.
    for (json line : game_->played().sdkEvents()) {
      if (line.value("service", "") != "game_analytics" || line.value("event", "") != event) continue;
      line.erase("service");
      line.erase("event");
      lines.push_back(line);
    }
    return lines;
  }

  std::vector<std::string> ReceivedIds(const std::string& prefix) const {
    std::vector<std::string> ids;
    for (const json& line : Received("design")) {
      const std::string id = line.at("id");
      // rfind with position 0 matches just at the start of the id. The tests name their events t_
      // so that this prefix keeps the game's own events out.
      if (id.rfind(prefix, 0) == 0) ids.push_back(id);
    }
    return ids;
  }

  // Unlike Received, this leaves the service and event names in the lines, so expected values must
  // contain them.
  std::vector<json> AppAnalytics(const std::string& event) const {
    std::vector<json> lines;
    for (const json& line : game_->played().sdkEvents()) {
      if (line.value("service", "") == "app_analytics" && line.value("event", "") == event)
        lines.push_back(line);
    }
    return lines;
  }

  std::unique_ptr<GameHarness> game_;
};

TEST_F(AnalyticsHubTest, EventsBeforeTheStartAreReplayedOnceInOrderBeforeAnyLaterEvent) {
  Boot(3.0);
  // A design event, a progression event and another design event go into the one cache, so the
  // replay has to handle both kinds. The value 1 becomes part of the id, t_early:1.
  SDKBundle::TrackCustomEvent("t_early", {1});
  SDKBundle::GameFailed(7);
  SDKBundle::TrackCustomEvent("t_early", {2});
  // One second is well within the three seconds of the check, so the service cannot have started
  // yet.
  game_->RunSeconds(1.0);
  EXPECT_FALSE(AnalyticsManager::IsGAReadyForUserValueEvent());
  EXPECT_TRUE(ReceivedIds("t_").empty());
  EXPECT_TRUE(game_->log().Contains(
      engine::LogType::Info, " QVSDKBundle/QuenvarAnalytics: GA未初始化，缓存 Design 事件: t_early:1"));

  RunUntilStarted();
  // Sent with no frame in between once readiness is seen. Its last place in the list shows that
  // the replay had finished by then.
  SDKBundle::TrackCustomEvent("t_late", {});
  EXPECT_EQ(ReceivedIds("t_"), (std::vector<std::string>{"t_early:1", "t_early:2", "t_late"}));
  // The level number arrives as text, the unused progression parts as empty strings and the absent
  // custom fields as null.
  EXPECT_EQ(Received("progression"), (std::vector<json>{{{"status", "Fail"},
                                                         {"progression01", "7"},
                                                         {"progression02", ""},
                                                         {"progression03", ""},
                                                         {"custom_fields", nullptr},
                                                         {"merge_fields", false}}}));
  EXPECT_TRUE(AnalyticsManager::cachedGAEvents().empty());
  EXPECT_EQ(Received("start").size(), 1u);

  // A second start keeps the service's one scene object and replays nothing again.
  AnalyticsManager::InstantiateGameAnalytics();
  EXPECT_EQ(ReceivedIds("t_").size(), 3u);
  int objects = 0;
  // Counts objects that have both the component and the expected name; a second start that built
  // its own object would make it 2.
  for (const auto& object : engine::Scene::Current().objects()) {
    objects +=
        object->GetComponent<engine::GameAnalyticsSettings>() != nullptr && object->name() == "GameAnalytics";
  }
  EXPECT_EQ(objects, 1);
}

TEST_F(AnalyticsHubTest, ArgumentsJoinIntoOneIdAndAMapSendsOneEventPerEntry) {
  Boot(0.0);
  RunUntilStarted();
  struct Case {
    const char* name;
    std::vector<json> values;
    const char* id;
  };
  // Null values are left out without an empty part: 1, null, 2.5 gives t_a:1:2.5, and a lone null
  // gives the bare name. A true is written as True.
  const std::vector<Case> cases{{"t_a", {1, nullptr, 2.5}, "t_a:1:2.5"},
                                {"t_b", {"x", true, -3}, "t_b:x:True:-3"},
                                {"t_c", {}, "t_c"},
                                {"t_d", {nullptr}, "t_d"}};
  for (const Case& c : cases) {
    SDKBundle::TrackCustomEvent(c.name, c.values);
    // The names share no prefix with one another, so each lookup finds the events of its own row
    // alone.
    EXPECT_EQ(ReceivedIds(c.name), std::vector<std::string>{c.id}) << c.name;
  }
  // An object sends one event per entry, with key and value both in the id. Its entries are held
  // sorted by key, which fixes the order k1, k2.
  SDKBundle::TrackCustomEvent("t_map", json::object_t{{"k1", "v1"}, {"k2", 2}});
  EXPECT_EQ(ReceivedIds("t_map"), (std::vector<std::string>{"t_map:k1:v1", "t_map:k2:2"}));
  // An empty map has no entries and so sends nothing, whereas the null value below sends the bare
  // name.
  SDKBundle::TrackCustomEvent("t_empty", json::object_t{});
  EXPECT_TRUE(ReceivedIds("t_empty").empty());
  AnalyticsManager::TrackCustomEvent("t_none", json());
  EXPECT_EQ(ReceivedIds("t_none"), std::vector<std::string>{"t_none"});
}

TEST_F(AnalyticsHubTest, TheCacheKeepsItsOwnCopyOfACallersCustomFields) {
  // Two seconds keep the event in the cache while the caller's object is changed.
  Boot(2.0);
  json fields{{"world", 1}};
  AnalyticsManager::TrackGameStarted(4, "a", "b", fields, true);
  // Changes one field and adds another after the call. If the cache referred to the caller's
  // object, the replay would show 9 and the extra field.
  fields["world"] = 9;
  fields["extra"] = "reused";
  RunUntilStarted();
  // Guards the index 0 used below.
  ASSERT_EQ(Received("progression").size(), 1u);
  EXPECT_EQ(Received("progression")[0].at("custom_fields"), (json{{"world", 1}}));
  EXPECT_EQ(Received("progression")[0].at("progression01"), "4");
}

TEST_F(AnalyticsHubTest, AFullCacheDropsItsOldestEventWithAWarning) {
  // Long enough for the whole burst to meet a cache that is not yet being emptied. No frame is run
  // before the start, so nothing else joins the queue meanwhile.
  Boot(5.0);
  // The game's own start events are cached first, so they are the first to go.
  const int before = static_cast<int>(AnalyticsManager::cachedGAEvents().size());
  const int max = static_cast<int>(AnalyticsManager::kMaxCachedEvents);
  const int total = max + 3;
  for (int i = 0; i < total; ++i) SDKBundle::TrackCustomEvent("t_burst", {i});
  // With the cap of 2000 and, say, 5 events cached at boot, 2003 more make 2008, so 8 are dropped:
  // the 5 from the boot and the first 3 of the burst. There is one warning for each.
  const int dropped = before + total - max;
  EXPECT_EQ(game_->log().Count(" QVSDKBundle/QuenvarAnalytics: GA 缓存已满 2000 个，丢弃最早的事件"),
            dropped);
  RunUntilStarted();
  const std::vector<std::string> ids = ReceivedIds("t_burst");
  ASSERT_EQ(ids.size(), static_cast<std::size_t>(max));
  // dropped - before is total - max, here 3, whatever the game cached at boot. The surviving burst
  // therefore runs from t_burst:3 to t_burst:2002.
  EXPECT_EQ(ids.front(), "t_burst:" + std::to_string(dropped - before));
  EXPECT_EQ(ids.back(), "t_burst:" + std::to_string(total - 1));
}

TEST_F(AnalyticsHubTest, AppAnalyticsEventsAreHeldUntilReadyAndSentOneParameterAtATime) {
  Boot(2.0);
  AnalyticsManager::TrackFireBaseCustomEvent("t_fb", "level", 3);
  // An empty parameter name with a null value still sends the event, by itself.
  AnalyticsManager::TrackFireBaseCustomEvent("t_bare", "", nullptr);
  game_->RunSeconds(0.5);
  EXPECT_TRUE(AppAnalytics("t_fb").empty());
  // Waiting for game analytics is enough for the other client too: its held events have gone out
  // by the time that service is ready.
  RunUntilStarted();
  // The number 3 is sent as the text "3".
  EXPECT_EQ(AppAnalytics("t_fb"),
            (std::vector<json>{
                {{"service", "app_analytics"}, {"event", "t_fb"}, {"parameters", {{"level", "3"}}}}}));
  EXPECT_EQ(AppAnalytics("t_bare").size(), 1u);
  EXPECT_EQ(Received("build"), (std::vector<json>{{{"build", engine::Application::version()}}}));
}

TEST_F(AnalyticsHubTest, APurchaseHeldUntilReadyGoesFirstLessTheStoresShareWithItsTotalRevenue) {
  Boot(2.0);
  AnalyticsManager::TrackFireBaseCustomEvent("t_fb", "level", 3);
  // Logged after t_fb but expected before it, since a held purchase goes ahead of held custom
  // events. The price is passed twice, as a double in the product and as a float.
  Quenvar::Analytics::FirebaseMgr::Instance().Log_Purchase({"pack", "T-1", "EUR", 4.99}, 4.99f);
  RunUntilStarted();
  std::vector<json> sent;
  // Collects three event names in one pass, because AppAnalytics looks at one name and could not
  // show the order between them.
  for (const json& line : game_->played().sdkEvents()) {
    const std::string event = line.value("event", "");
    if (line.value("service", "") == "app_analytics" &&
        (event == "purchase" || event == "Total_Revenue" || event == "t_fb"))
      sent.push_back(line.at("parameters"));
  }
  ASSERT_EQ(sent.size(), 3u);
  // The value is the double 4.99 times a float 0.8, which widens to 0.800000011920929. That gives
  // 3.99200005948 instead of 3.992, so the digits depend on the types used.
  EXPECT_EQ(sent[0], (json{{"transaction_id", "T-1"},
                           {"affiliation", "Google Store"},
                           {"currency", "EUR"},
                           {"value", "3.9920000594854357"},
                           {"tax", ""},
                           {"shipping", ""},
                           {"coupon", ""}}));
  // Here the product is rounded to float before it is widened, which gives 3.991999864578247. This
  // value is a number, while the purchase above carries text.
  EXPECT_EQ(sent[1], (json{{"value", 3.991999864578247}, {"currency", "USD"}}));
  EXPECT_EQ(sent[2], (json{{"level", "3"}}));
}

TEST_F(AnalyticsHubTest, AFailedDependencyCheckStillStartsGameAnalyticsButSendsNoAppEvents) {
  Boot(0.5, "missing");
  AnalyticsManager::TrackFireBaseCustomEvent("t_fb", "level", 3);
  SDKBundle::TrackCustomEvent("t_early", {1});
  RunUntilStarted();
  // Sent after the check has failed, while the first t_fb was held before it. Neither may reach
  // the service.
  AnalyticsManager::TrackFireBaseCustomEvent("t_fb", "level", 4);
  EXPECT_TRUE(
      game_->log().Contains(engine::LogType::Error, "Could not resolve all Firebase dependencies: missing"));
  EXPECT_TRUE(game_->log().Contains(engine::LogType::Warning,
                                    " QVSDKBundle/[Firebase]: Firebase初始化失败，执行降级处理"));
  EXPECT_TRUE(AppAnalytics("t_fb").empty());
  // The failure must not cost game analytics its cached events, which are replayed as in a normal
  // start.
  EXPECT_EQ(ReceivedIds("t_early"), std::vector<std::string>{"t_early:1"});
  EXPECT_EQ(Received("build"), (std::vector<json>{{{"build", engine::Application::version()}}}));
}

TEST_F(AnalyticsHubTest, EveryBootStartsTheHubAndTheAppAnalyticsClientAfresh) {
  Boot(1.0);
  // Declared outside the loop because the callback holds a reference to it and may run in the next
  // round's RunUntilStarted, after the loop body that subscribed has ended.
  bool answered = false;
  for (int boot = 0; boot < 3; ++boot) {
    RunUntilStarted();
    game_->KillAndBoot();
    // Readiness from the run before must not survive the boot. If it did, the event below would be
    // sent at once and not cached.
    EXPECT_FALSE(AnalyticsManager::IsGAReadyForUserValueEvent()) << boot;
    SDKBundle::TrackCustomEvent("t_boot", {boot});
    // The last entry is checked, not the first, since the game may cache events of its own during
    // the boot.
    EXPECT_EQ(AnalyticsManager::cachedGAEvents().back().EventName, "t_boot:" + std::to_string(boot)) << boot;
    // The dependency check of this run has not answered yet.
    answered = false;
    // The check takes one second and no frame has run since the boot, so a callback made during
    // the subscription could come just from the previous run's answer.
    Quenvar::Analytics::FirebaseMgr::SubscribeToDependencyCheck([&answered](bool) { answered = true; });
    EXPECT_FALSE(answered) << boot;
  }
}

}  // namespace
}  // namespace rw::test
