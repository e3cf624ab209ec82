// The A/B test in the running game: the stable bucket of a device, weighted groups, the group kept
// across launches, and what a missing, failed or invalid remote definition leaves the player in.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/device/Device.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/services/ServiceSettings.h"
#include "harness/GameHarness.h"
#include "sdk/analytics/ABManager.h"
#include "sdk/analytics/AnalyticsManager.h"
#include "sdk/core/SDKBundle.h"

namespace rw::test {
namespace {

using engine::ServiceSettings;
using nlohmann::json;
using Quenvar::Analytics::ABManager;
using Quenvar::Analytics::AnalyticsManager;
using Quenvar::Bundles::SDKBundle;

// Runs the A/B manager through whole game launches and checks what a player ends up with. A test
// serves a definition, sets the device id, launches, and steps frames until the game-analytics
// service has started; only then are the group and its parameters settled enough to read. Results
// come from the manager, the SDK bundle, the stored preferences, the log and the recorded SDK
// events. The service settings and the device id are statics that outlive a game, so the fixture
// puts them back after each test. Two plain tests check the bucket and version functions without a
// game.
constexpr const char* kKey = "ab_config_android_v2";

// A test open to `ratio` percent of players, with groups A (weight 1) and B (weight 3).
json Definition(int ratio) {
  // "speed" differs in every set (1 default, 2 A, 3 B), so one value tells which set won. "skin"
  // stands only in the default set, so reading it from a player in A or B shows that the default
  // parameters fill the gaps. The weights add up to 4: draw 0 is A, draws 1 to 3 are B.
  return {{"default_config", {{"ab_user_ratio", ratio}, {"params", {{"speed", 1}, {"skin", "blue"}}}}},
          {"ab_groups",
           {{"A", {{"ab_weight", 1}, {"params", {{"speed", 2}}}}},
            {"B", {{"ab_weight", 3}, {"params", {{"speed", 3}}}}}}}};
}

// game_ stays null until a test launches, so a test that needs other harness options can build the
// harness itself instead of calling Launch, as the developer-mode test does.
class ABTestTest : public ::testing::Test {
 protected:
  // The game goes first, while the settings and device id it ran with still stand. Both are static
  // and would otherwise leak into the next test.
  void TearDown() override {
    game_.reset();
    ServiceSettings::Reset();
    engine::Device::deviceUniqueIdentifier = "riverworks-desktop";
  }

  // The server answers `definition` under the test's key; null takes the key away.
  static void Serve(const json& definition) {
    // Call it before a launch or restart: the tests expect a new definition to take effect there,
    // not in the game already running.
    ServiceSettings::Override("remote_config", {{"values", {{kKey, definition}}}});
  }

  // Boots as the device `deviceId` and plays until the game-analytics service has started.
  void Launch(const std::string& deviceId) {
    // The id has to be in place before the boot, because the group is drawn from it during the
    // launch.
    engine::Device::deviceUniqueIdentifier = deviceId;
    if (!game_) {
      GameHarness::Options options;
      // Keeps the constructor from booting, so that the Boot() call below is the only start.
      options.boot = false;
      game_ = std::make_unique<GameHarness>(options);
      game_->Boot();
    } else {
      game_->Restart();
    }
    RunUntilStarted();
  }

  // The condition is tested before each step, so a service that has already started costs no
  // frame. The default of 600 frames is ten seconds at 60 frames a second.
  void RunUntilStarted(int maxFrames = 600) {
    for (int frame = 0; frame < maxFrames && !AnalyticsManager::IsGAReadyForUserValueEvent(); ++frame)
      game_->Step();
    // Needed because the loop also ends when the frames run out. A failed ASSERT leaves only this
    // helper, so the calling test still runs on.
    ASSERT_TRUE(AnalyticsManager::IsGAReadyForUserValueEvent());
  }

  // The build versions the game-analytics service was given, in order.
  std::vector<std::string> Builds() const {
    std::vector<std::string> builds;
    // value() with a default passes over events that lack these keys, while at() throws if a build
    // event has no version.
    for (const json& line : game_->played().sdkEvents()) {
      if (line.value("service", "") == "game_analytics" && line.value("event", "") == "build")
        builds.push_back(line.at("build"));
    }
    return builds;
  }

  // The last value the app-analytics user property "ab_group" was given.
  json GroupProperty() const {
    // "unset" means the property was never sent, whereas a null result means it was sent and
    // cleared. Comparing with json() therefore proves that a clearing event went out.
    json last = "unset";
    for (const json& line : game_->played().sdkEvents()) {
      if (line.value("service", "") == "app_analytics" && line.value("user_property", "") == "ab_group")
        last = line.at("value");
    }
    return last;
  }

  bool Logged(engine::LogType type, const std::string& message) const {
    return game_->log().Contains(type, message);
  }

  static std::string Version() { return engine::Application::version(); }

  std::unique_ptr<GameHarness> game_;
};

// Little-endian puts the first byte lowest: a digest starting 01 02 00 00 reads as 0x0201 = 513,
// which is bucket 13 of 100. A bucket lies between 0 and count - 1.
TEST(ABStableBucketTest, TheBucketIsTheDigestsFirstFourBytesLittleEndianModuloTheCount) {
  // Expected values worked out apart from the game, from the MD5 digests of the seeds.
  struct Case {
    const char* seed;
    uint32_t count;
    uint32_t bucket;
  };
  // The bare id with count 100 decides admission, and the id plus "_group" decides the group. The
  // suffix makes the second draw independent of the first: device-b falls in bucket 75 of 100
  // bare, but in 42 with the suffix.
  const Case cases[] = {
      {"riverworks-desktop", 100, 25},
      {"device-a", 100, 99},
      {"device-b", 100, 75},
      {"device-c", 100, 16},
      {"玩家-7", 100, 84},
      {"", 100, 48},
      {"dev-3", 100, 29},
      {"dev-172", 100, 30},
      {"riverworks-desktop_group", 4, 0},
      {"device-a_group", 4, 3},
      {"device-b_group", 4, 2},
      {"玩家-7_group", 4, 1},
      {"device-b_group", 100, 42},
      {"riverworks-desktop", 7, 1},
  };
  for (const Case& c : cases) {
    // Names the seed in a failure message, as all cases share one line.
    SCOPED_TRACE(c.seed);
    EXPECT_EQ(ABManager::GetStableBucket(c.seed, c.count), c.bucket);
  }
}

TEST(ABVersionCompareTest, PartsCompareAsNumbersAndUnreadablePartsCountZero) {
  struct Case {
    const char* a;
    const char* b;
    int order;
  };
  // A missing part counts as zero, so "1.2" equals "1.2.0", and "a" reads as 0, which puts "1.2.a"
  // below "1.2.1". "1.10" is above "1.9" because 10 > 9, though a text comparison would say the
  // opposite. The result must be exactly -1, 0 or 1.
  const Case cases[] = {{"1.2", "1.2.0", 0}, {"1.2.a", "1.2.1", -1}, {"1.10", "1.9", 1},
                        {"2.0.0", "10", -1}, {"", "0.0", 0},         {"1.3.0", "1.2.99", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
    EXPECT_EQ(ABManager::CompareVersion(c.a, c.b), c.order);
  }
}

TEST_F(ABTestTest, TheRatioAdmitsBucketsBelowItAndTheWeightsPickTheGroup) {
  struct Case {
    const char* device;
    int ratio;
    std::string group;
  };
  // Buckets: dev-3 29, dev-172 30; group draws of 4: riverworks-desktop 0 (A), 玩家-7 1 (B),
  // device-b 2 (B), device-a 3 (B).
  const Case cases[] = {
      {"dev-3", 30, "B"},        {"dev-172", 30, "default"}, {"riverworks-desktop", 100, "A"},
      {"玩家-7", 100, "B"},      {"device-b", 100, "B"},     {"device-a", 100, "B"},
      {"device-a", 0, "default"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.device) + " at ratio " + std::to_string(c.ratio));
    // Each case needs a new harness: a group stored by the case before would be kept, so dev-172
    // would stay in the B that dev-3 was given.
    game_.reset();
    Serve(Definition(c.ratio));
    Launch(c.device);
    ABManager& ab = ABManager::Instance();
    EXPECT_EQ(ab.GetCurrentGroup(), c.group);
    EXPECT_EQ(SDKBundle::GetCurrentABGroup(), c.group);
    EXPECT_TRUE(SDKBundle::IsABInitialized());
    // A group's letter is appended to the version, so version "1.0" in group B is reported as
    // "1.0B"; a default player reports the bare version.
    const std::string build = c.group == "default" ? Version() : Version() + c.group;
    // Exactly one build event, already carrying the final group, shows that the version is not
    // sent before the group is decided.
    EXPECT_EQ(Builds(), std::vector<std::string>{build});
    EXPECT_EQ(SDKBundle::GetFullBuildVersion(), build);
    const int speed = c.group == "A" ? 2 : c.group == "B" ? 3 : 1;
    EXPECT_EQ(SDKBundle::GetRemoteValue<int>("speed", 0), speed);
    EXPECT_EQ(SDKBundle::GetRemoteValue<std::string>("skin", ""), "blue");
    // A value of the wrong type gives the caller's fallback instead of an error: "blue" read as an
    // int yields -1.
    EXPECT_EQ(SDKBundle::GetRemoteValue<int>("skin", -1), -1);
    EXPECT_EQ(engine::PlayerPrefs::GetString(ABManager::AB_GROUP), c.group);
    EXPECT_EQ(GroupProperty(), c.group == "default" ? json() : json(c.group));
    EXPECT_TRUE(
        Logged(engine::LogType::Info, " QVSDKBundle/[Firebase]: AB系统初始化成功 - 分组: " + c.group));
  }
}

TEST_F(ABTestTest, AStoredGroupIsKeptAcrossLaunchesUntilTheDefinitionDropsIt) {
  Serve(Definition(100));
  Launch("device-b");
  ASSERT_EQ(ABManager::Instance().GetCurrentGroup(), "B");

  // The ratio falls to 0 and B's parameters change: the player stays in B with the new values.
  json next = Definition(0);
  // Ratio 0 would refuse a new player with device-b's bucket of 75, so staying in B can only come
  // from the stored group, and speed 5 only from the new definition.
  next["ab_groups"]["B"]["params"]["speed"] = 5;
  Serve(next);
  // The process is killed rather than restarted, so the group must already have been stored.
  game_->KillAndBoot();
  RunUntilStarted();
  EXPECT_EQ(ABManager::Instance().GetCurrentGroup(), "B");
  EXPECT_EQ(SDKBundle::GetRemoteValue<int>("speed", 0), 5);
  EXPECT_TRUE(Logged(engine::LogType::Info, "[AB] 保持原分组: B（condition 复校通过），更新参数"));

  // A definition without B sends the player back to default and clears the user property.
  json without = Definition(100);
  without["ab_groups"].erase("B");
  Serve(without);
  game_->Restart();
  RunUntilStarted();
  // Ratio 100 would admit this device, and A is the only group left, yet the player gets default:
  // a dropped group is not replaced by a new draw on the same launch.
  EXPECT_EQ(ABManager::Instance().GetCurrentGroup(), "default");
  EXPECT_EQ(SDKBundle::GetRemoteValue<int>("speed", 0), 1);
  EXPECT_EQ(GroupProperty(), json());
  EXPECT_EQ(Builds().back(), Version());

  // A default player is bucketed again on every launch: with B back, the same draw enters it.
  Serve(Definition(100));
  // device-b draws 2 of 4, which falls in B's share of 1 to 3.
  game_->Restart();
  RunUntilStarted();
  EXPECT_EQ(ABManager::Instance().GetCurrentGroup(), "B");
}

TEST_F(ABTestTest, AMissingOrInvalidDefinitionIsAFailureThatLeavesDefaultWithAWarning) {
  struct Case {
    const char* what;
    json served;
    std::string reason;
  };
  // The first case has no value at all and gives the fetch reason. The others deliver a value that
  // cannot be used and give the parse reason.
  const Case cases[] = {
      {"missing", nullptr, "获取配置失败"},
      {"not JSON", "{\"default_config\": ", "解析失败"},
      {"no control setup", {{"ab_groups", json::object()}}, "解析失败"},
      {"ratio above 100", Definition(150), "解析失败"},
      {"negative weight",
       [] {
         json d = Definition(100);
         // With B's weight of 3 the total is still a positive 2, so the negative weight itself has
         // to be rejected, not just the sum.
         d["ab_groups"]["A"]["ab_weight"] = -1;
         return d;
       }(),
       "解析失败"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    game_.reset();
    Serve(c.served);
    Launch("device-b");
    EXPECT_EQ(ABManager::Instance().GetCurrentGroup(), "default");
    // Unlike a default player under a valid definition, this one gets no parameters at all.
    EXPECT_TRUE(ABManager::Instance().params().empty());
    EXPECT_EQ(Builds(), std::vector<std::string>{Version()});
    EXPECT_TRUE(Logged(engine::LogType::Warning, " QVSDKBundle/[QVAB]: [AB] Fallback到Default: " + c.reason));
    EXPECT_TRUE(Logged(engine::LogType::Warning, " QVSDKBundle/[Firebase]: AB系统初始化失败"));
  }
}

TEST_F(ABTestTest, AFailedFetchKeepsTheStoredGroupButIsReportedAsAFailure) {
  Serve(Definition(100));
  Launch("device-b");
  ASSERT_EQ(ABManager::Instance().GetCurrentGroup(), "B");
  // From here the fetch itself fails, so the group and its speed of 3 can only come from what the
  // first launch stored.
  ServiceSettings::Override("remote_config", {{"fetch", "failure"}, {"fetch_error", "no network"}});
  game_->Restart();
  RunUntilStarted();
  EXPECT_EQ(ABManager::Instance().GetCurrentGroup(), "B");
  EXPECT_EQ(SDKBundle::GetRemoteValue<int>("speed", 0), 3);
  EXPECT_EQ(Builds().back(), Version() + "B");
  EXPECT_TRUE(Logged(engine::LogType::Error, "[RC] FetchAsync 失败: no network"));
  EXPECT_TRUE(Logged(engine::LogType::Info, "[AB] 远程获取失败，使用本地缓存"));
  EXPECT_TRUE(Logged(engine::LogType::Warning, " QVSDKBundle/[Firebase]: AB系统初始化失败"));
}

TEST_F(ABTestTest, AnAllZeroDeviceIdGetsOneGeneratedIdReusedOnLaterLaunches) {
  Serve(Definition(100));
  Launch("00000000-0000-0000-0000-000000000000");
  const std::string generated = engine::PlayerPrefs::GetString(ABManager::AB_CUSTOM_DEVICE_ID);
  // 36 characters is the length of a UUID in text form: 32 hex digits and four hyphens.
  ASSERT_EQ(generated.size(), 36u);
  EXPECT_NE(generated, "00000000-0000-0000-0000-000000000000");
  const std::string group = ABManager::Instance().GetCurrentGroup();
  // Ratio 100 admits every bucket from 0 to 99, so whatever id was generated must land in A or B.
  EXPECT_NE(group, "default");
  // The id differs from run to run, so the expected group is worked out from it: draw 0 is A, 1 to
  // 3 are B.
  EXPECT_EQ(group, ABManager::GetStableBucket(generated + "_group", 4) == 0 ? "A" : "B");

  game_->KillAndBoot();
  RunUntilStarted();
  // The device still reports the same id as before, so the generated one must have been read back
  // from the preferences.
  EXPECT_EQ(ABManager::Instance().DeviceId(), generated);
  EXPECT_TRUE(Logged(engine::LogType::Info, "[AB] 使用缓存的自定义设备ID: " + generated));
  EXPECT_EQ(ABManager::Instance().GetCurrentGroup(), group);
}

TEST_F(ABTestTest, InDeveloperModeAForcedGroupAndParameterOverridesWinFromTheNextLaunch) {
  Serve(Definition(0));
  GameHarness::Options options;
  // Developer mode has to be in the settings before the boot, which the harness constructor does
  // here, so Launch is not used.
  options.sdkSettings = {{"enableDevMode", true}};
  game_ = std::make_unique<GameHarness>(options);
  // Developer mode asks for consent again at every launch: the bundle starts at its 60 s watchdog.
  constexpr int kDevModeStart = 70 * 60;
  // 70 * 60 frames are 70 seconds, ten more than the watchdog needs; the default 600 frames would
  // run out long before.
  RunUntilStarted(kDevModeStart);
  ASSERT_EQ(ABManager::Instance().GetCurrentGroup(), "default");
  SDKBundle::TestForceABGroup("B");
  SDKBundle::TestOverrideRemoteParam("skin", "red");
  // Forcing a group leaves the running game as it was; the choice is applied when the next launch
  // decides the group.
  EXPECT_EQ(ABManager::Instance().GetCurrentGroup(), "default");

  game_->Restart();
  RunUntilStarted(kDevModeStart);
  EXPECT_EQ(ABManager::Instance().GetCurrentGroup(), "B");
  EXPECT_EQ(SDKBundle::GetRemoteValue<int>("speed", 0), 3);
  // The override wins over the default set's "blue", while speed still comes from group B.
  EXPECT_EQ(SDKBundle::GetRemoteValue<std::string>("skin", ""), "red");
  EXPECT_EQ(Builds().back(), Version() + "B");
  const std::string snapshot = SDKBundle::TestGetABSnapshot();
  EXPECT_NE(snapshot.find("currentGroup     : B\n"), std::string::npos);
  EXPECT_NE(snapshot.find("overrideGroup    : B\n"), std::string::npos);
  EXPECT_NE(snapshot.find("  speed = 3\n"), std::string::npos);

  // A forced group the definition lacks gets the control parameters only.
  SDKBundle::TestForceABGroup("Z");
  // Clears only the parameter overrides. The forced group stays, and skin falls back to "blue".
  SDKBundle::TestClearOverrideParams();
  game_->Restart();
  RunUntilStarted(kDevModeStart);
  // The forced name is reported as the current group even though the definition has no such group.
  EXPECT_EQ(ABManager::Instance().GetCurrentGroup(), "Z");
  EXPECT_EQ(SDKBundle::GetRemoteValue<int>("speed", 0), 1);
  EXPECT_EQ(SDKBundle::GetRemoteValue<std::string>("skin", ""), "blue");
  EXPECT_TRUE(
      Logged(engine::LogType::Warning, "[AB][TEST] 强制组 Z 在远程配置中不存在，仅用 default params"));

  // Reset: back to the ordinary decision on the next launch.
  SDKBundle::TestResetAB();
  game_->Restart();
  RunUntilStarted(kDevModeStart);
  // Ratio 0 admits nobody, so default here shows that neither forced group still holds.
  EXPECT_EQ(ABManager::Instance().GetCurrentGroup(), "default");
}

}  // namespace
}  // namespace rw::test
