/*
 * Flips the sound, music and vibration switches of a booted game and checks where the change ends
 * up: in the stored preferences, in the volumes of the audio sources and in the haptics the
 * harness has recorded. Settings() changes the state and Sound() shows its effect. Restart() boots
 * again from what was stored, so a value merely held in memory would be lost there.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/prefs/PlayerPrefs.h"
#include "framework/SettingsMgr.h"
#include "framework/SoundMgr.h"
#include "harness/GameHarness.h"

namespace rw {
namespace {

using engine::PlayerPrefs;
using test::GameHarness;

SettingsMgr& Settings() { return SettingsMgr::Instance(); }
SoundMgr& Sound() { return SoundMgr::Instance(); }

TEST(SettingsMgrTest, AFreshInstallHasEverythingOn) {
  GameHarness game;
  EXPECT_TRUE(Settings().OpenSound());
  EXPECT_TRUE(Settings().OpenMusic());
  EXPECT_TRUE(Settings().OpenVibrate());
  EXPECT_FLOAT_EQ(Sound().soundSource->volume(), 0.75f);
  EXPECT_FLOAT_EQ(Sound().bgSource->volume(), 0.6f);
}

TEST(SettingsMgrTest, SwitchesAreSavedAtOnceAndAppliedAgainAfterARestart) {
  GameHarness game;
  Settings().SetOpenSound(false);
  Settings().SetOpenMusic(false);
  Settings().SetOpenVibrate(false);
  // The default of -1 tells a stored 0 from a missing key, so the switch must have been written
  // before any restart.
  EXPECT_EQ(PlayerPrefs::GetInt("OpenSound", -1), 0);
  EXPECT_EQ(PlayerPrefs::GetInt("OpenMusic", -1), 0);
  EXPECT_EQ(PlayerPrefs::GetInt("OpenVibrate", -1), 0);

  game.Restart();
  EXPECT_FALSE(Settings().OpenSound());
  EXPECT_FALSE(Settings().OpenMusic());
  EXPECT_FALSE(Settings().OpenVibrate());
  EXPECT_EQ(Sound().offsetSoundVolume, 0);
  EXPECT_EQ(Sound().soundSource->volume(), 0);
  EXPECT_EQ(Sound().offsetBGMVolume, 0);
  EXPECT_EQ(Sound().bgSource->volume(), 0);
  EXPECT_EQ(Sound().waterSource->volume(), 0);

  Settings().SetOpenSound(true);
  Settings().SetOpenMusic(true);
  game.Restart();
  EXPECT_TRUE(Settings().OpenSound());
  EXPECT_TRUE(Settings().OpenMusic());
  EXPECT_FALSE(Settings().OpenVibrate());
  EXPECT_FLOAT_EQ(Sound().soundSource->volume(), 0.75f);
  EXPECT_FLOAT_EQ(Sound().bgSource->volume(), 0.6f);
}

TEST(SettingsMgrTest, VibrationPlaysOnlyWhileSwitchedOn) {
  GameHarness game;
  Settings().Vibrate(SettingsMgr::kLightImpact);
  Settings().SetOpenVibrate(false);
  Settings().Vibrate(SettingsMgr::kLightImpact);
  Settings().SetOpenVibrate(true);
  Settings().Vibrate(6);
  // kLightImpact is recorded as 4 and the plain 6 as itself; the call made while switched off
  // leaves no entry.
  EXPECT_EQ(game.played().haptics(), (std::vector<int>{4, 6}));
}

}  // namespace
}  // namespace rw
