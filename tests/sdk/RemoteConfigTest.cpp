// The remote configuration in the running game: one fetch per launch answering every key waiting
// for it, the in-app defaults, and fetches that fail, hang or time out leaving the defaults.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/services/ServiceSettings.h"
#include "harness/GameHarness.h"
#include "sdk/analytics/ABManager.h"
#include "sdk/analytics/AnalyticsManager.h"
#include "sdk/analytics/FirebaseRemoteConfigProvider.h"
#include "sdk/core/SDKBundle.h"

namespace rw::test {
namespace {

using engine::ServiceSettings;
using nlohmann::json;
using Quenvar::Analytics::ABManager;
using Quenvar::Analytics::AnalyticsManager;
using Quenvar::Analytics::FirebaseRemoteConfigProvider;
using Quenvar::Analytics::GlobalFetchState;
using Quenvar::Bundles::SDKBundle;

// Plays the game over a scripted remote_config service and checks what callers see of a fetch. The
// fixture overrides the service settings, boots a game on them, and reads back its log and the
// design events it sent. One test takes the whole SDK through failing and hanging fetches by play
// time; the other drives providers of its own through their callbacks. The open test built here
// gives speed 1 to the default group and 3 to B, so the value read tells which was applied.
json OpenTest() {
  return {{"default_config", {{"ab_user_ratio", 100}, {"params", {{"speed", 1}}}}},
          {"ab_groups", {{"B", {{"params", {{"speed", 3}}}}}}}};
}

class RemoteConfigTest : public ::testing::Test {
 protected:
  void TearDown() override {
    game_.reset();
    ServiceSettings::Reset();
  }

  // Settings go in before the harness is built, so the game starts on them; the reset first drops
  // overrides of an earlier boot. Logged and TestIds read game_ unchecked and so need a Boot
  // before them.
  void Boot(const json& remoteConfig) {
    ServiceSettings::Reset();
    ServiceSettings::Override("remote_config", remoteConfig);
    game_ = std::make_unique<GameHarness>();
  }

  bool Logged(engine::LogType type, const std::string& message) const {
    return game_->log().Contains(type, message);
  }

  // The design-event ids of this test's own events ("t_...") the game-analytics service received.
  std::vector<std::string> TestIds() const {
    std::vector<std::string> ids;
    for (const json& line : game_->played().sdkEvents()) {
      if (line.value("service", "") != "game_analytics" || line.value("event", "") != "design") continue;
      const std::string id = line.at("id");
      if (id.rfind("t_", 0) == 0) ids.push_back(id);
    }
    return ids;
  }

  std::unique_ptr<GameHarness> game_;
};

TEST_F(RemoteConfigTest, AFetchThatFailsHangsOrTimesOutLeavesTheDefaultGroupAndStartsAnalyticsAfterIt) {
  struct Case {
    const char* what;
    json settings;
    double notBefore;  // seconds of play before which analytics still waits, 0 for none
    double endsBy;     // seconds of play by which the failure has ended the allocation
    engine::LogType type;
    std::string line;
  };
  const Case cases[] = {
      {"refused",
       {{"fetch", "failure"}, {"fetch_error", "no network"}},
       0,
       5,
       engine::LogType::Error,
       "[RC] FetchAsync 失败: no network"},
      {"slower than the fetch timeout",
       {{"fetch_seconds", 50}},
       35,
       44,
       engine::LogType::Warning,
       "[RC] FetchAsync 轮询超时 (40s)"},
      {"never answering",
       {{"fetch", "hang"}},
       35,
       44,
       engine::LogType::Warning,
       "[RC] FetchAsync 轮询超时 (40s)"},
      {"activation never answering",
       {{"activate", "hang"}},
       8,
       14,
       engine::LogType::Warning,
       "[RC] ActivateAsync 轮询超时 (10s)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    json settings = c.settings;
    // The service holds a usable open test in each case, so ending in the default group comes from
    // the failure and not from a missing config.
    settings["values"] = {{"ab_config_android_v2", OpenTest()}};
    Boot(settings);
    SDKBundle::TrackCustomEvent("t_waiting", {1});
    if (c.notBefore > 0) {
      game_->RunSeconds(c.notBefore);
      EXPECT_FALSE(AnalyticsManager::IsGAReadyForUserValueEvent());
    }
    // endsBy counts from the boot, so only the rest is played: 44 - 35 = 9 seconds for a fetch
    // timeout, the full 5 for the refused fetch.
    game_->RunSeconds(c.endsBy - c.notBefore);
    ASSERT_TRUE(AnalyticsManager::IsGAReadyForUserValueEvent());
    EXPECT_TRUE(Logged(c.type, c.line));
    EXPECT_TRUE(Logged(engine::LogType::Info, "[RC] 全局 Fetch 完成: 失败, 待回调数量: 0"));
    EXPECT_EQ(ABManager::Instance().GetCurrentGroup(), "default");
    // 7 is the caller's own fallback; 1 or 3 here would mean that parameters of the open test were
    // applied.
    EXPECT_EQ(SDKBundle::GetRemoteValue<int>("speed", 7), 7);
    EXPECT_EQ(TestIds(), std::vector<std::string>{"t_waiting:1"});
    // The guard of the fetch does not fire again after the routine has ended it.
    game_->RunSeconds(10);
    EXPECT_FALSE(Logged(engine::LogType::Warning, "[RC] 全局保护超时触发"));
    // Boot builds the new harness before its assignment frees the old one, so without this reset
    // two games would exist at once.
    game_.reset();
  }
}

TEST_F(RemoteConfigTest, KeysAskedBeforeTheFetchEndAreAnsweredTogetherInOrderAndDefaultsFillGaps) {
  Boot({{"values", {{"ab_config_android_v2", OpenTest()}, {"extra", "plain text"}}}});
  auto provider = std::make_shared<FirebaseRemoteConfigProvider>(40.0f);
  std::vector<std::string> answers;
  auto record = [&answers](const std::string& key) {
    // The key is captured by copy because the outer parameter is gone when the answer arrives;
    // answers is held by reference and must outlive the callbacks.
    return [&answers, key](const std::optional<std::string>& value) {
      answers.push_back(key + "=" + value.value_or("(none)"));
    };
  };
  provider->FetchConfig("extra", record("extra"));
  provider->FetchConfig("missing", record("missing"));
  provider->FetchConfig("extra", record("extra again"));
  EXPECT_EQ(provider->state(), GlobalFetchState::Fetching);
  EXPECT_EQ(provider->GetConfigSource("extra"), "NotFetched");
  game_->RunSeconds(0.2);
  EXPECT_TRUE(answers.empty());
  game_->RunSeconds(2);
  // Answers are grouped by key: extra was asked first and third, yet both its callbacks run before
  // the one for missing.
  EXPECT_EQ(answers,
            (std::vector<std::string>{"extra=plain text", "extra again=plain text", "missing=(none)"}));
  EXPECT_EQ(provider->GetConfigSource("extra"), "Remote");
  // The service was given no value for this key, so the text comes from the in-app defaults, line
  // breaks included.
  EXPECT_EQ(provider->GetConfig("ab_config_android"),
            "{\r\n  \"default_config\": {\r\n    \"ab_user_ratio\": 0\r\n  }\r\n}");
  EXPECT_EQ(provider->GetConfigSource("ab_config_android"), "Default");
  EXPECT_FALSE(provider->HasConfig("ab_config_android_v3"));

  // A fetch that has failed stays failed: later requests get none at once and start nothing.
  auto failing = std::make_shared<FirebaseRemoteConfigProvider>(40.0f);
  failing->FetchConfig("extra", record("early"));
  failing->CancelGlobalFetch();
  EXPECT_EQ(failing->state(), GlobalFetchState::Failed);
  failing->FetchConfig("extra", record("late"));
  EXPECT_EQ(answers.back(), "late=(none)");
  EXPECT_EQ(answers[answers.size() - 2], "early=(none)");
  // Fifty seconds outlast the 40 s timeout, so a late result or timeout of the cancelled fetch
  // would show as a changed state or a sixth answer.
  game_->RunSeconds(50);
  EXPECT_EQ(failing->state(), GlobalFetchState::Failed);
  EXPECT_EQ(answers.size(), 5u);
}

}  // namespace
}  // namespace rw::test
