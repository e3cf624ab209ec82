/*
 * Plays one-shots, music and water through SoundMgr in a running game and checks what the harness
 * recorded and how the source volumes move over the frames. One-shots go through a guard per clip
 * name and a volume per loudness class. The water depends on three things at once: the battle has
 * started, the current world has an open floor, and music is switched on. Once they hold, it rises
 * to the music volume and then sinks slowly to a quiet level. The tests bring these conditions
 * about in different orders, with messages, TryUnlock() and the settings, and step the clock
 * between them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "framework/Send.h"
#include "framework/SettingsMgr.h"
#include "framework/SoundMgr.h"
#include "harness/GameHarness.h"
#include "world/DamItemInfo.h"
#include "world/WorldMgr.h"

namespace rw {
namespace {

using engine::AudioPlay;
using test::GameHarness;

SoundMgr& Sound() { return SoundMgr::Instance(); }
SettingsMgr& Settings() { return SettingsMgr::Instance(); }

// Opens the first dam floor of world 1, as a new player does with the starting gold.
void OpenFirstFloor() { WorldMgr::Instance().GetWorld(1)->damInfo->infoList.at(0)->TryUnlock(); }

class SoundMgrTest : public ::testing::Test {
 protected:
  // Drops what was recorded while the game booted, so that the counts in the tests start from
  // zero.
  void SetUp() override { game_.played().Clear(); }

  float Water() const { return Sound().waterSource->volume(); }

  // The loudest the water gets over the next `frames` frames.
  float WaterPeak(int frames) {
    float peak = 0;
    for (int i = 0; i < frames; ++i) {
      // The volume is sampled after the step, so the level held before the call does not count
      // towards the peak.
      game_.Step();
      peak = std::max(peak, Water());
    }
    return peak;
  }

  GameHarness game_;
};

TEST_F(SoundMgrTest, StartsOnTheStartObjectWithItsThreeSources) {
  engine::GameObject* launch = engine::Scene::Current().Find("Launch");
  ASSERT_NE(launch, nullptr);
  EXPECT_EQ(launch->GetComponent<SoundMgr>(), &Sound());
  EXPECT_EQ(Sound().bgSource->gameObject()->name(), "bgm");
  EXPECT_EQ(Sound().waterSource->gameObject()->name(), "water");
  EXPECT_EQ(Sound().soundSource->gameObject()->name(), "soundGo");
  for (engine::AudioSource* source : {Sound().bgSource, Sound().waterSource, Sound().soundSource}) {
    EXPECT_EQ(source->gameObject()->transform()->parent(), launch->transform());
  }
  EXPECT_TRUE(Sound().bgSource->loop());
  EXPECT_TRUE(Sound().waterSource->loop());
  EXPECT_FALSE(Sound().soundSource->loop());
  EXPECT_FLOAT_EQ(Sound().offsetBGMVolume, 0.6f);
  EXPECT_FLOAT_EQ(Sound().offsetSoundVolume, 0.75f);
}

TEST_F(SoundMgrTest, OneShotsPlayAtTheVolumeOfTheirClass) {
  Sound().PlaySound("ResourceCollect", 1, SoundVolumType::Small);
  Sound().PlaySound("UpgradeBtn", 1, SoundVolumType::Mid);
  Sound().PlaySound("Lnterface click", 1, SoundVolumType::Loud);
  Sound().PlaySound("Unlock", 1.5f, SoundVolumType::Small);
  // Small, Mid and Loud give 0.2, 0.4 and 0.75. The second argument of PlaySound is the pitch and
  // leaves the volume alone: Unlock at 1.5 is as loud as ResourceCollect at 1.
  const std::vector<std::pair<const char*, float>> expected{
      {"ResourceCollect", 0.2f}, {"UpgradeBtn", 0.4f}, {"Lnterface click", 0.75f}, {"Unlock", 0.2f}};
  // This has to stop the test on a mismatch, because the loop below indexes the recorded plays by
  // the expected size.
  ASSERT_EQ(game_.played().sounds().size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const AudioPlay& play = game_.played().sounds()[i];
    EXPECT_EQ(play.clip, expected[i].first);
    EXPECT_EQ(play.source, "soundGo");
    EXPECT_TRUE(play.oneShot);
    EXPECT_FLOAT_EQ(play.volume, expected[i].second) << play.clip;
  }
  EXPECT_FLOAT_EQ(game_.played().sounds().back().pitch, 1.5f);
}

TEST_F(SoundMgrTest, OneNamePlaysAtMostOncePerATenthOfASecond) {
  Sound().PlaySound("Lnterface click", 1, SoundVolumType::Loud);
  Sound().PlaySound("Lnterface click", 1, SoundVolumType::Loud);  // a double tap in one frame
  Sound().PlaySound("UpgradeBtn", 1, SoundVolumType::Mid);        // other names are not held back
  game_.Step(5);                                                  // 0.083 s
  // A refused play must not start the 0.1 s anew. Counted from this call, the play two frames
  // later would come after 0.033 s and be refused as well.
  Sound().PlaySound("Lnterface click", 1, SoundVolumType::Loud);
  EXPECT_EQ(game_.played().SoundsOf("Lnterface click").size(), 1u);
  game_.Step(2);  // 0.117 s after the first play
  Sound().PlaySound("Lnterface click", 1, SoundVolumType::Loud);
  EXPECT_EQ(game_.played().SoundsOf("Lnterface click").size(), 2u);
  EXPECT_EQ(game_.played().SoundsOf("UpgradeBtn").size(), 1u);
}

TEST_F(SoundMgrTest, WithSoundOffOneShotsPlaySilentlyAndStillKeepTheGuard) {
  Settings().SetOpenSound(false);
  Sound().PlaySound("Lnterface click", 1, SoundVolumType::Loud);
  Sound().PlaySound("Unlock", 1, SoundVolumType::Small);
  Sound().PlaySound("Lnterface click", 1, SoundVolumType::Loud);
  // Three calls leave two records: the repeated click is held back even though its first play had
  // volume 0.
  ASSERT_EQ(game_.played().sounds().size(), 2u);
  for (const AudioPlay& play : game_.played().sounds()) EXPECT_EQ(play.volume, 0) << play.clip;

  game_.Step(2);
  Settings().SetOpenSound(true);
  Sound().PlaySound("Lnterface click", 1, SoundVolumType::Loud);  // still within 0.1 s of the silent play
  EXPECT_EQ(game_.played().SoundsOf("Lnterface click").size(), 1u);
  // With the two frames before, this makes eight frames or 0.133 s since the silent play, so the
  // guard has run out.
  game_.Step(6);
  Sound().PlaySound("Lnterface click", 1, SoundVolumType::Loud);
  ASSERT_EQ(game_.played().SoundsOf("Lnterface click").size(), 2u);
  EXPECT_FLOAT_EQ(game_.played().SoundsOf("Lnterface click").back().volume, 0.75f);
}

TEST_F(SoundMgrTest, AMissingClipIsLoggedAndStillCountsForTheGuard) {
  Sound().PlaySound("NoSuchClip", 1, SoundVolumType::Loud);
  Sound().PlaySound("NoSuchClip", 1, SoundVolumType::Loud);
  EXPECT_TRUE(game_.played().sounds().empty());
  // One log entry for two calls shows that the guard stops the second before the clip is looked up
  // again.
  EXPECT_EQ(game_.log().Count("Failed Load_Music from Sound/NoSuchClip"), 1);
}

TEST_F(SoundMgrTest, TheWaterWaitsForTheFirstFloorAndThenSwells) {
  Send::SendMsg(SendType::StartBattle);
  ASSERT_EQ(game_.played().SoundsOf("background").size(), 1u);
  const AudioPlay music = game_.played().SoundsOf("background").front();
  EXPECT_EQ(music.source, "bgm");
  EXPECT_TRUE(music.loop);
  EXPECT_FLOAT_EQ(music.volume, 0.6f);
  EXPECT_TRUE(Sound().bgSource->isPlaying());
  EXPECT_FALSE(Sound().waterSource->isPlaying());  // no floor open yet

  // The battle is already running here, so opening the floor is the last condition and starts the
  // water by itself, without another message.
  OpenFirstFloor();
  EXPECT_TRUE(Sound().waterSource->isPlaying());
  EXPECT_NEAR(WaterPeak(15), 0.6f, 1e-4f);  // 0.25 s: up to the music volume in 0.2 s ...
  EXPECT_LT(Water(), 0.6f);                 // ... and already settling
  // The fall is much slower than the rise: 5.25 s after the start it is still under way, and by
  // 10.35 s it has ended at 0.15, a quarter of the peak.
  game_.RunSeconds(5);
  EXPECT_GT(Water(), 0.15f);
  EXPECT_LT(Water(), 0.6f);
  game_.RunSeconds(5.1);
  EXPECT_NEAR(Water(), 0.15f, 1e-4f);
  EXPECT_FALSE(engine::Tweens::IsTweening(Sound().waterSource));
}

TEST_F(SoundMgrTest, MovingToAWorldWithoutFloorsStopsTheWaterAndComingBackRestartsIt) {
  OpenFirstFloor();
  Send::SendMsg(SendType::StartBattle);
  // Long enough for the whole swell, so that the volume rests at 0.15 before the world changes.
  game_.RunSeconds(11);
  ASSERT_NEAR(Water(), 0.15f, 1e-4f);

  // The argument gives the direction: true leads from world 1 to world 2, false leads back.
  Send::SendMsg(SendType::ChangeWorld, {true});
  ASSERT_EQ(WorldMgr::Instance().CurWorldID(), 2);
  EXPECT_FALSE(Sound().waterSource->isPlaying());

  // Clears the earlier env play, so that the count of 1 below can come from nothing but the
  // return.
  game_.played().Clear();
  Send::SendMsg(SendType::ChangeWorld, {false});
  ASSERT_EQ(game_.played().SoundsOf("env").size(), 1u);  // from its start
  EXPECT_TRUE(Sound().waterSource->isPlaying());
  // Six frames are 0.1 s, half of the 0.2 s rise, so the volume lies between its two ends; nine
  // more frames take it past the peak.
  game_.Step(6);
  EXPECT_GT(Water(), 0.15f);  // rising again from where it had settled
  EXPECT_LT(Water(), 0.6f);
  EXPECT_NEAR(WaterPeak(9), 0.6f, 1e-4f);
}

TEST_F(SoundMgrTest, WithMusicOffTheMusicAndWaterRunSilentlyUntilMusicIsSwitchedOn) {
  Settings().SetOpenMusic(false);
  OpenFirstFloor();  // no swell while the music is off
  Send::SendMsg(SendType::StartBattle);
  // Switched off means volume 0, not stopped: both loops are started and can become audible later
  // without a new start.
  ASSERT_EQ(game_.played().SoundsOf("background").size(), 1u);
  ASSERT_EQ(game_.played().SoundsOf("env").size(), 1u);
  EXPECT_EQ(game_.played().SoundsOf("background").front().volume, 0);
  EXPECT_EQ(game_.played().SoundsOf("env").front().volume, 0);
  game_.RunSeconds(1);
  EXPECT_EQ(Sound().bgSource->volume(), 0);
  EXPECT_EQ(Water(), 0);
  EXPECT_FALSE(engine::Tweens::IsTweening(Sound().waterSource));

  // The music takes its volume at once, while the water begins the swell it was denied when the
  // floor opened.
  Settings().SetOpenMusic(true);
  EXPECT_FLOAT_EQ(Sound().bgSource->volume(), 0.6f);
  EXPECT_NEAR(WaterPeak(15), 0.6f, 1e-4f);
  game_.RunSeconds(10);
  EXPECT_NEAR(Water(), 0.15f, 1e-4f);
}

TEST_F(SoundMgrTest, SwitchingMusicOffAsItFadesInKeepsItSilent) {
  Send::SendMsg(SendType::StartBattle);
  // One frame later the volume may still be moving. A tween left running after the switch would
  // lift it again within the next half second.
  game_.Step();
  Settings().SetOpenMusic(false);
  game_.RunSeconds(0.5);
  EXPECT_EQ(Sound().bgSource->volume(), 0);
  EXPECT_EQ(Water(), 0);
}

TEST_F(SoundMgrTest, TheSwellFollowsGameTime) {
  OpenFirstFloor();
  Send::SendMsg(SendType::StartBattle);
  // Three seconds fall inside the slow descent, so the volume would change during the pause if the
  // tween ran on real time.
  game_.RunSeconds(3);
  const float held = Water();
  engine::Time::timeScale = 0;  // the game is hidden behind the SDK's own screen
  game_.RunSeconds(3);
  EXPECT_EQ(Water(), held);
  // The descent goes on from the held value, which three more seconds bring further down.
  engine::Time::timeScale = 1;
  game_.RunSeconds(3);
  EXPECT_LT(Water(), held);
}

}  // namespace
}  // namespace rw
