// The local A/B split of the SDK start-up: a build suffix drawn from the manual builds on the first
// start, kept while the version stays, drawn again after an update, and reported with the version.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/services/ServiceSettings.h"
#include "sdk/SettingsFixture.h"
#include "sdk/core/QVSDKBundleBehaviour.h"
#include "sdk/core/SDKBundle.h"

namespace rw::test {
namespace {

using Quenvar::Bundles::QVSDKBundleBehaviour;
using Quenvar::Bundles::SDKBundle;

// The store outlives Stop(), so a Start() after it acts as the next launch of the same install.
// Tests set the builds, start, then compare the stored suffix, the log and the last reported
// build.
class LocalBuildSuffixTest : public SettingsFixture {
 protected:
  void SetUp() override {
    SettingsFixture::SetUp();
    engine::ServiceSettings::Reset();
  }
  void TearDown() override {
    Stop();
    engine::ServiceSettings::Reset();
    SettingsFixture::TearDown();
  }
  // Switches the automatic build number off, so the suffix comes from `builds`. Call it before
  // Start(), whose start-up does the draw.
  void UseBuilds(const nlohmann::json& builds) {
    UseSettings({{"enableAutoBuildNumber", false}, {"buildNumberConfigSource", 0}, {"manualBuilds", builds}});
  }
  // One start of the bundle over the same store, as the app's start does it.
  void Start() { engine::GameObject::Create("QVSDKBundle")->AddComponent<QVSDKBundleBehaviour>(); }
  // Destroys the scene with the bundle in it, then resets the singletons, so that the next Start()
  // makes them anew.
  static void Stop() {
    engine::Scene::DestroyCurrent();
    engine::SingletonRegistry::ResetAll();
  }
  // Events of earlier starts stay in the list, so the last match belongs to the latest start.
  // Returns an empty string when no build was reported.
  std::string Reported() const {
    std::string last;
    for (const auto& event : Events()) {
      if (event.value("service", "") == "game_analytics" && event.value("event", "") == "build") {
        last = event.value("build", "");
      }
    }
    return last;
  }
  static std::string Version() { return engine::Application::version(); }
  static std::string Line(const std::string& message) { return " QVSDKBundle/QVSDKBundle: " + message; }

  // Keeps the lines of every start in a test, so a count of 1 also says that no other start logged
  // the line.
  engine::CapturingLogSink log_;
};

TEST_F(LocalBuildSuffixTest, TheFirstStartDrawsASuffixThatStaysUntilTheVersionChanges) {
  UseBuilds({"A", " ", "C"});
  Start();
  const std::string drawn = SDKBundle::BuildSuffix();
  // The blank second entry goes by its place in two digits, hence "02".
  EXPECT_TRUE(drawn == "A" || drawn == "02" || drawn == "C") << drawn;
  EXPECT_EQ(SDKBundle::LocalABLastVersion(), Version());
  EXPECT_EQ(SDKBundle::GetFirstAppVersion(), Version());
  EXPECT_EQ(log_.Count(Line("首次启动，随机选择后缀: " + drawn)), 1);
  EXPECT_EQ(Reported(), Version() + drawn);

  Stop();
  Start();
  EXPECT_EQ(SDKBundle::BuildSuffix(), drawn);
  EXPECT_EQ(log_.Count(Line("使用已保存的后缀: " + drawn)), 1);

  Stop();
  // Makes the stored version differ from the running one, which the next start takes for an
  // update.
  SDKBundle::SetLocalABLastVersion("0.9.0");
  Start();
  EXPECT_EQ(log_.Count(Line("检测到版本更新 (0.9.0 -> " + Version() + ")，重新分配后缀")), 1);
  EXPECT_EQ(SDKBundle::LocalABLastVersion(), Version());
  // The new draw may pick the same suffix again, so the report is compared with whatever is stored
  // now.
  EXPECT_EQ(Reported(), Version() + SDKBundle::BuildSuffix());
}

TEST_F(LocalBuildSuffixTest, ABlankEntryIsNamedByItsPlaceAndEveryEntryIsDrawnSomeday) {
  UseBuilds({" ", "B", "\t"});
  std::set<std::string> drawn;
  for (uint32_t seed = 1; seed <= 40 && drawn.size() < 3; ++seed) {
    // Each round gets its own seed, which makes the draws repeatable. The loop ends once all three
    // suffixes have come up, or after 40 seeds.
    engine::Random::InitState(seed);
    // The version does not change between rounds, so a suffix left by the last round would be kept
    // instead of drawn.
    SDKBundle::SetBuildSuffix("");
    Start();
    drawn.insert(SDKBundle::BuildSuffix());
    Stop();
  }
  EXPECT_EQ(drawn, (std::set<std::string>{"01", "B", "03"}));
}

TEST_F(LocalBuildSuffixTest, AStoredSuffixWithoutItsVersionIsKeptAndTheVersionStored) {
  UseBuilds({"A", "B"});
  SDKBundle::SetFirstAppVersion(Version());
  // The spaces are trimmed: the log line and the reported build both carry a bare "B".
  SDKBundle::SetBuildSuffix(" B ");
  Start();
  EXPECT_EQ(log_.Count(Line("使用已保存的后缀: B")), 1);
  EXPECT_EQ(SDKBundle::LocalABLastVersion(), Version());
  EXPECT_EQ(Reported(), Version() + "B");
}

TEST_F(LocalBuildSuffixTest, WithoutManualBuildsOrLocalModeNoSuffixIsDrawn) {
  UseBuilds(nlohmann::json::array());
  Start();
  EXPECT_EQ(log_.Count(Line("错误：manualBuilds 数组为空！使用默认版本号")), 1);
  EXPECT_EQ(Reported(), Version());
  EXPECT_EQ(SDKBundle::BuildSuffix(), "");
  Stop();
  // In automatic mode the start logs that it skips the manual step.
  UseSettings({{"enableAutoBuildNumber", true}});
  Start();
  EXPECT_EQ(log_.Count(Line("跳过手动设置")), 1);
}

}  // namespace
}  // namespace rw::test
