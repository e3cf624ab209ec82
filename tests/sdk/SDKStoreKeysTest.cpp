// The facade's stored versions in the running game: written through at once, so a restart and a
// killed process both keep them.
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/prefs/PlayerPrefs.h"
#include "harness/GameHarness.h"
#include "sdk/core/SDKBundle.h"

namespace rw::test {
namespace {

using Quenvar::Bundles::SDKBundle;

TEST(SDKStoreKeysTest, StoredVersionsSurviveARestartAndAKilledProcess) {
  GameHarness game;
  // The bundle's start-up stores the version it first ran as.
  EXPECT_EQ(SDKBundle::GetFirstAppVersion(), engine::Application::version());
  SDKBundle::SetFirstAppVersion("1.0.0");
  SDKBundle::SetBuildSuffix("B");
  SDKBundle::SetLocalABLastVersion("1.0.0");

  game.KillAndBoot();
  EXPECT_EQ(SDKBundle::GetFirstAppVersion(), "1.0.0");
  EXPECT_EQ(SDKBundle::GetBuildSuffix(), "B");
  EXPECT_EQ(SDKBundle::LocalABLastVersion(), "1.0.0");
  EXPECT_EQ(engine::PlayerPrefs::GetString(SDKBundle::PREFS_KEY_BUILD_SUFFIX), "B");

  SDKBundle::SetBuildSuffix("C");
  game.Restart();
  EXPECT_EQ(SDKBundle::GetBuildSuffix(), "C");
  EXPECT_EQ(engine::PlayerPrefs::GetString(SDKBundle::PREFS_KEY_APP_VERSION), "1.0.0");
}

}  // namespace
}  // namespace rw::test
