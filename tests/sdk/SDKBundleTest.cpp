// The SDK facade: game and level events, the build version and A/B group, the trimmed settings
// and the test hooks.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "sdk/SettingsFixture.h"
#include "sdk/analytics/AnalyticsManager.h"
#include "sdk/core/SDKBundle.h"

namespace rw::test {
namespace {

using nlohmann::json;
using Quenvar::Analytics::AnalyticsManager;
using Quenvar::Bundles::SDKBundle;

// Calls the SDK facade directly, without a running game, and compares the recorded events, log
// lines and answers with exact expectations. The fixture builds the expected design event and
// switches the settings to local build mode, in which the build suffix is the A/B group. Event
// tests start game analytics first and then read the event log. The group and version tests put
// settings in place, set a suffix and ask the getters, and the last two tests contrast the A/B
// test hooks outside and inside developer mode.
class SDKBundleTest : public SettingsFixture {
 protected:
  static json Design(const std::string& id) {
    return json{{"service", "game_analytics"}, {"event", "design"}, {"id", id}};
  }
  // The changes in more are merged last and win over the two local-mode settings; a null among
  // them removes its key, as merge patches do.
  void UseLocalBuildConfig(json more = json::object()) {
    json changes{{"enableAutoBuildNumber", false}, {"buildNumberConfigSource", 0}};
    changes.merge_patch(more);
    UseSettings(changes);
  }
};

TEST_F(SDKBundleTest, TooManyValuesAreLoggedOnceAndStillReported) {
  AnalyticsManager::InstantiateGameAnalytics();
  engine::CapturingLogSink log;
  SDKBundle::TrackCustomEvent("x", {1, 2, 3, 4, 5});
  EXPECT_EQ(log.Count(" QVSDKBundle/Event Error: More than  4 events count, please use other methods!"), 1);
  // Five values pass the limit of four, yet none is dropped from the id.
  EXPECT_EQ(Events().back(), Design("x:1:2:3:4:5"));

  log.Clear();
  SDKBundle::TrackCustomEvent("y", {1, 2, 3, 4});
  EXPECT_EQ(log.Count("More than"), 0);
}

struct LevelCase {
  const char* what;
  std::function<void()> call;
  json expected;  // the one event recorded, or null for none
};

TEST_F(SDKBundleTest, LevelEventsPassTheirGateAndCarryCeilingMinutes) {
  AnalyticsManager::InstantiateGameAnalytics();
  auto custom = [](const char* id) { return Design(id); };
  // Events are compared as whole objects, so the unused fields must be listed with their empty
  // values as well.
  auto finished = [](int level, bool success) {
    return json{{"service", "game_analytics"},
                {"event", "progression"},
                {"status", success ? "Complete" : "Fail"},
                {"progression01", std::to_string(level)},
                {"progression02", ""},
                {"progression03", ""},
                {"custom_fields", nullptr},
                {"merge_fields", false}};
  };
  // Times become minutes rounded up: 61 s gives 2, 180 s gives 3, and 7200 s gives 120, cut to 60
  // unless the cap argument is 0. A level maximum of 0 or less lifts the upper limit, but level -1
  // is still refused. The default limits differ by event: relive refuses 201, a failure passes at
  // 300 but not at 301, and a success passes at 301 but not at 3001.
  const LevelCase cases[] = {
      {"relive above the default max", [] { SDKBundle::LevelReliveEvent(201); }, nullptr},
      {"relive with no max", [] { SDKBundle::LevelReliveEvent(201, 0); }, custom("level_relive:201")},
      {"relive with a negative max", [] { SDKBundle::LevelReliveEvent(201, -1); },
       custom("level_relive:201")},
      {"relive of a negative level", [] { SDKBundle::LevelReliveEvent(-1, 0); }, nullptr},
      {"help", [] { SDKBundle::LevelHelpEvent(200); }, custom("level_help:200")},
      {"61 s are 2 minutes", [] { SDKBundle::LevelSuccessTimeEvent(3, 61); },
       custom("level_play_time:success_time:3:2")},
      {"0 s are 0 minutes", [] { SDKBundle::LevelSuccessTimeEvent(3, 0); },
       custom("level_play_time:success_time:3:0")},
      {"not a number is 0 minutes", [] { SDKBundle::LevelSuccessTimeEvent(3, std::nan("")); },
       custom("level_play_time:success_time:3:0")},
      {"two hours are capped at 60", [] { SDKBundle::LevelSuccessTimeEvent(3, 7200); },
       custom("level_play_time:success_time:3:60")},
      {"two hours without a cap", [] { SDKBundle::LevelSuccessTimeEvent(3, 7200, 200, 0); },
       custom("level_play_time:success_time:3:120")},
      {"total time", [] { SDKBundle::LevelTotalTimeEvent(12, 180); },
       custom("level_play_time:total_time:12:3")},
      {"a negative life is 0", [] { SDKBundle::LevelLifeEvent(5, -3); }, custom("level_life:5:0")},
      {"failed above 300", [] { SDKBundle::GameFailed(301); }, nullptr},
      {"failed at 300", [] { SDKBundle::GameFailed(300); }, finished(300, false)},
      {"success above 300", [] { SDKBundle::GameSuccess(301); }, finished(301, true)},
      {"success above 3000", [] { SDKBundle::GameSuccess(3001); }, nullptr},
      {"started above 3000", [] { SDKBundle::OnGameStarted(3001); }, nullptr},
      {"world level", [] { SDKBundle::GameLevelEvent(2, 5); }, custom("level:2:5")},
      {"production", [] { SDKBundle::GameProductionEvent(4, 1); }, custom("production:4:1")},
  };
  // A passed level's milestones are the milestone tracker's own events.
  auto levelEvents = [] {
    std::vector<json> events;
    for (const json& event : Events()) {
      // Progression events carry no id; the empty default keeps them in the list instead of
      // failing on the missing field.
      if (event.value("id", "").rfind("user_value_achieved:", 0) != 0) events.push_back(event);
    }
    return events;
  };
  for (const LevelCase& c : cases) {
    SCOPED_TRACE(c.what);
    // The log gathers across cases, so without this the events of earlier cases would break the
    // count of one.
    engine::EventLog::Clear();
    c.call();
    const std::vector<json> events = levelEvents();
    if (c.expected.is_null()) {
      EXPECT_TRUE(events.empty()) << events.front().dump();
    } else {
      ASSERT_EQ(events.size(), 1u);
      EXPECT_EQ(events[0], c.expected);
    }
  }
}

// The two bad values are treated differently: level -4 makes the call drop its event, while the
// remaining life of -2 is raised to 0 and still reported.
TEST_F(SDKBundleTest, RefusedLevelsAndLivesAreLoggedInTheirWords) {
  engine::CapturingLogSink log;
  SDKBundle::LevelHelpEvent(-4);
  SDKBundle::LevelLifeEvent(1, -2);
  EXPECT_TRUE(log.Contains(engine::LogType::Warning,
                           " QVSDKBundle/QVSDKBundle: [GA][Level] 非法关卡ID -4，已忽略上报"));
  EXPECT_TRUE(log.Contains(engine::LogType::Warning,
                           " QVSDKBundle/QVSDKBundle: [GA][Level] 非法剩余生命值/步数 -2，已按0上报"));
}

TEST_F(SDKBundleTest, TheLocalGroupIndexIsTheWholeNumberOrItsTrailingDigits) {
  UseLocalBuildConfig();
  // A whole number is read with its sign, so -2 stays -2 rather than its trailing 2; B12 has a
  // letter in front, so only its last digits count. Text without digits gives 1.
  const std::pair<const char*, int> cases[] = {{"", 1},       {"default", 1}, {"control", 1}, {"3", 3},
                                               {"group3", 3}, {"-2", -2},     {"B12", 12}};
  for (const auto& [group, index] : cases) {
    SCOPED_TRACE(group);
    SDKBundle::SetBuildSuffix(group);
    EXPECT_EQ(SDKBundle::GetCurrentABGroupIndex(), index);
  }
  SDKBundle::SetBuildSuffix("control");
  // The argument replaces the 1 that is answered when the group holds no number.
  EXPECT_EQ(SDKBundle::GetCurrentABGroupIndex(7), 7);
}

TEST_F(SDKBundleTest, TheBuildVersionAndGroupFollowTheBuildNumberMode) {
  const std::string& version = engine::Application::version();
  struct Case {
    const char* what;
    json settings;
    std::string suffix;
    std::string fullVersion, group;
    bool local, remote, initialised;
  };
  // The suffix B counts in local mode alone. With an automatic build number the version itself is
  // the group, and remote mode stays at default until the A/B manager has an answer. Local mode is
  // initialised once a suffix is there.
  const Case cases[] = {
      {"automatic build number",
       {{"enableAutoBuildNumber", true}},
       "B",
       version,
       version,
       false,
       false,
       true},
      {"local with a suffix",
       {{"enableAutoBuildNumber", false}, {"buildNumberConfigSource", 0}, {"manualBuilds", {"A", "B"}}},
       "B",
       version + "B",
       "B",
       true,
       false,
       true},
      {"local before a suffix is drawn",
       {{"enableAutoBuildNumber", false}, {"buildNumberConfigSource", 0}, {"manualBuilds", {"A", "B"}}},
       "",
       version,
       "default",
       true,
       false,
       false},
      {"remote before the A/B manager answers",
       {{"enableAutoBuildNumber", false}, {"buildNumberConfigSource", 1}},
       "B",
       version,
       "default",
       false,
       true,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    UseSettings(c.settings);
    SDKBundle::SetBuildSuffix(c.suffix);
    EXPECT_EQ(SDKBundle::GetFullBuildVersion(), c.fullVersion);
    EXPECT_EQ(SDKBundle::GetCurrentABGroup(), c.group);
    EXPECT_EQ(SDKBundle::IsLocalBuildConfigEnabled(), c.local);
    EXPECT_EQ(SDKBundle::IsRemoteBuildConfigEnabled(), c.remote);
    EXPECT_EQ(SDKBundle::IsABInitialized(), c.initialised);
  }
}

TEST_F(SDKBundleTest, AnAutomaticBuildNumberLeavesTheAnalyticsBuildAlone) {
  for (bool automatic : {true, false}) {
    SCOPED_TRACE(automatic);
    UseSettings({{"enableAutoBuildNumber", automatic}, {"buildNumberConfigSource", 1}});
    engine::EventLog::Clear();
    int before = 0, remote = 0;
    SDKBundle::OnBeforeGameAnalyticsInitialize.Add([&] { ++before; });
    SDKBundle::OnRemoteConfigUpdated.Add([&] { ++remote; });
    SDKBundle::SetGABuildNumber("1.0.0B");
    SDKBundle::BeforeGameAnalyticsInitialize();
    SDKBundle::RemoteConfigUpdated();
    EXPECT_EQ(Events().size(), automatic ? 0u : 1u);
    EXPECT_EQ(before, automatic ? 0 : 1);
    EXPECT_EQ(remote, automatic ? 0 : 1);
    // The events are static and their handlers refer to counters of this pass, so they must be
    // emptied before the counters go out of scope; a handler left over would run in the next pass
    // and write to a dead variable.
    SDKBundle::OnBeforeGameAnalyticsInitialize = {};
    SDKBundle::OnRemoteConfigUpdated = {};
  }
}

TEST_F(SDKBundleTest, AttributionIdsAreTrimmedAndTheDevKeyOverrideNeedsText) {
  struct Case {
    json settings;
    // Optional, because a null setting gives no id at all, while "id" gives an empty one.
    std::optional<std::string> iosAppId;
    std::string devKey;
  };
  // Spaces are trimmed and a leading id is cut, in capitals too: "  ID123 " becomes 123, while
  // app7, without the prefix, stays whole. The own dev key needs both its flag and some text left
  // after trimming; otherwise the answer is the placeholder.
  const Case cases[] = {
      {{{"appsFlyerIosAppId", "  ID123 "}}, "123", "placeholder"},
      {{{"appsFlyerIosAppId", "id"}}, "", "placeholder"},
      {{{"appsFlyerIosAppId", "app7"}}, "app7", "placeholder"},
      {{{"enableAppsFlyerDevKeyOverride", true}, {"appsFlyerDevKey", " own-key "}}, "", "own-key"},
      {{{"enableAppsFlyerDevKeyOverride", true}, {"appsFlyerDevKey", "   "}}, "", "placeholder"},
      {{{"enableAppsFlyerDevKeyOverride", false}, {"appsFlyerDevKey", "own-key"}}, "", "placeholder"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.settings.dump());
    UseSettings(c.settings);
    EXPECT_EQ(SDKBundle::GetAppsFlyerIosAppId(), c.iosAppId);
    EXPECT_EQ(SDKBundle::GetAppsFlyerDevKey(), c.devKey);
  }
  json none = ShippedSettings();
  none["appsFlyerIosAppId"] = nullptr;
  UseSettingsText(none.dump());
  EXPECT_EQ(SDKBundle::GetAppsFlyerIosAppId(), std::nullopt);
}

TEST_F(SDKBundleTest, TestHooksOutsideDeveloperModeOnlyWarn) {
  UseLocalBuildConfig();
  SDKBundle::SetBuildSuffix("B");
  engine::CapturingLogSink log;
  SDKBundle::TestResetAB();
  SDKBundle::TestForceABGroup("C");
  // In developer mode the reset clears this suffix, so finding B here shows that the hook did
  // nothing.
  EXPECT_EQ(SDKBundle::BuildSuffix(), "B");
  EXPECT_TRUE(log.Contains(engine::LogType::Warning,
                           " QVSDKBundle/QVSDKBundle: [AB][TEST] 非 DevMode，测试接口 TestResetAB 已忽略"));
  EXPECT_TRUE(log.Contains("[AB][TEST] 非 DevMode，测试接口 TestForceABGroup 已忽略"));
  EXPECT_EQ(SDKBundle::TestGetABSnapshot(), "[AB][TEST] 非 DevMode，快照不可用");
}

TEST_F(SDKBundleTest, InDeveloperModeTheLocalABStateIsResetAndShown) {
  UseLocalBuildConfig({{"enableDevMode", true}});
  const std::string& version = engine::Application::version();
  SDKBundle::SetBuildSuffix("B");
  // Filled so that the reset further down has a second value to clear beside the suffix.
  SDKBundle::SetLocalABLastVersion(version);
  EXPECT_EQ(SDKBundle::TestGetABSnapshot(),
            "===== AB Decision Snapshot (LocalAB) =====\n"
            "mode             : LocalAB\n"
            "buildSuffix(real): B\n"
            "forcedGroup      : (none)\n"
            "effectiveGroup   : B\n"
            "localABLastVer   : " +
                version +
                "\n"
                "fullBuildVersion : " +
                version + "B\n" + std::string(42, '=') + "\n");

  engine::CapturingLogSink log;
  // The reset comes after the snapshot because it empties both the suffix and the last version
  // that the snapshot shows.
  SDKBundle::TestResetAB();
  EXPECT_EQ(SDKBundle::GetBuildSuffix(), "");
  EXPECT_EQ(SDKBundle::LocalABLastVersion(), "");
  EXPECT_TRUE(log.Contains(engine::LogType::Warning, "[AB][TEST] 已重置 AB 本地状态与所有 override"));
}

}  // namespace
}  // namespace rw::test
