#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "framework/CoDelegator.h"
#include "framework/LocalSave.h"
#include "framework/Send.h"
#include "game/Launch.h"
#include "harness/GameHarness.h"
#include "meta/OfflineMgr.h"
#include "world/DamInfo.h"
#include "world/WorldMgr.h"

namespace rw {
namespace {

using test::GameHarness;

// The full start-up order of the game; managers that are not built yet are left out of the table.
const std::vector<std::string> kStartupOrder{"LanguageMgr.Init",
                                             "ObjectPool.Init",
                                             "BattleMgr.Init",
                                             "GradeMgr.Init",
                                             "ResetWorldMgr.Init",
                                             "CurrencyMgr.Init",
                                             "ScoreMgr.Init",
                                             "ShopMgr.Init",
                                             "TaskMgr.Init",
                                             "SignMgr.Init",
                                             "SoundMgr.Init",
                                             "SettingsMgr.Init",
                                             "BoostMgr.Init",
                                             "CEOMgr.Init",
                                             "SpinMgr.Init",
                                             "OfflineMgr.Init",
                                             "RateMgr.Init",
                                             "ADMgr.Init",
                                             "GuideMgr.Init",
                                             "ADHelper.Init",
                                             "NoAdsMgr.Init",
                                             "TomorrowRewardMgr.Init",
                                             "TimeMgr.Init",
                                             "PrestigeRewardMgr.Init",
                                             "WorldMgr.Init",
                                             "TipMgr.Init",
                                             "MissionMgr.Init",
                                             "PullMgr.Init",
                                             "PortMgr.Init",
                                             "LadderBoatMgr.Init",
                                             "UpgradeMgr.Init",
                                             "AchievementMgr.InitDic",
                                             "AchievementMgr.InitMsg",
                                             "FactoryUpgradeMgr.Init",
                                             "BuildMgr.Init",
                                             "RefreshWorldData",
                                             "WorldViewMgr.Init",
                                             "CameraMgr.Init",
                                             "PeopleMgr.Init",
                                             "CarMgr.Init",
                                             "LadderBoatViewMgr.Init",
                                             "GameStateMgr.SwitchState(Main)",
                                             "WindowMgr.OpenWindow(TopDataWindow)",
                                             "ABTestMgr.Instance"};

const std::vector<std::string> kFrameOrder{"NoAdsMgr.Update",  "TimeMgr.Update",    "BoostMgr.Update",
                                           "TipMgr.Update",    "WorldMgr.Update",   "ADMgr.Update",
                                           "PeopleMgr.Update", "CurrencyMgr.Update"};

// True when `steps` appear in `order` in the same relative order.
bool IsInOrder(const std::vector<Launch::Step>& steps, const std::vector<std::string>& order) {
  std::size_t at = 0;
  for (const Launch::Step& step : steps) {
    while (at < order.size() && order[at] != step.name) ++at;
    if (at == order.size()) return false;
    ++at;
  }
  return true;
}

TEST(LaunchTest, ManagersStartAndTickInTheGameOrder) {
  EXPECT_TRUE(IsInOrder(Launch::StartupSteps(), kStartupOrder));
  EXPECT_TRUE(IsInOrder(Launch::FrameSteps(), kFrameOrder));
}

TEST(LaunchTest, TheStartObjectCarriesItsHelpersAndSurvivesSceneLoads) {
  GameHarness game;
  engine::GameObject* launch = engine::Scene::Current().Find("Launch");
  ASSERT_NE(launch, nullptr);
  EXPECT_EQ(launch->GetComponents<CoDelegator>().size(), 1u);
  EXPECT_EQ(&CoDelegator::Instance(), launch->GetComponent<CoDelegator>());
  EXPECT_TRUE(game.log().Contains(" QVFrameWork Version:0.2.7"));
  engine::Scene::Current().UnloadObjects();
  EXPECT_NE(engine::Scene::Current().Find("Launch"), nullptr);
}

TEST(LaunchTest, PauseFocusAndQuitSaveAndStampTheTimeAway) {
  GameHarness game;
  game.ClearMessages();
  game.Focus(false);
  game.Pause(120);  // paused after losing focus: two saves
  EXPECT_EQ(game.CountOf(SendType::SaveGame), 2);
  EXPECT_EQ(OfflineMgr::Instance().OfflineDate(), game.clock().UtcMicroseconds() / 1000000);
  auto away = game.MessagesOf(SendType::OfflineTimeGain);
  ASSERT_EQ(away.size(), 1u);
  EXPECT_EQ(ArgAt<int64_t>(away[0].args, 0), 120);

  game.Focus(true);  // regaining focus settles again, without a save
  EXPECT_EQ(game.CountOf(SendType::SaveGame), 2);
  EXPECT_EQ(game.CountOf(SendType::OfflineTimeGain), 2);

  game.Pause(0);
  game.Focus(false);
  game.ClearMessages();
  game.Quit();  // quitting saves once even when already in the background
  EXPECT_EQ(game.CountOf(SendType::SaveGame), 1);
}

TEST(LaunchTest, TheTimeAwayIsCappedAndMeasuredFromTheLastQuit) {
  GameHarness game;
  game.Pause(3 * 3600);
  EXPECT_EQ(ArgAt<int64_t>(game.MessagesOf(SendType::OfflineTimeGain).back().args, 0), 300);

  game.Quit();
  game.clock().AdvanceSeconds(200);
  game.ClearMessages();
  game.Boot();
  // Play start settles the time since the stamp of the quit, once.
  auto away = game.MessagesOf(SendType::OfflineTimeGain);
  ASSERT_EQ(away.size(), 1u);
  EXPECT_EQ(ArgAt<int64_t>(away[0].args, 0), 200);
  EXPECT_EQ(OfflineMgr::Instance().CountOffTime(), 0);
}

TEST(LaunchTest, AnExceptionInAFrameStepIsLoggedAndTheGameGoesOn) {
  GameHarness game;
  // A handler that throws on the per-second countdown message, which TimeMgr sends from Launch's frame.
  Send::RegisterMsg(SendType::RefreshRewardPlusTime, BroadcastCallBack(&game, nullptr, [](const MsgArgs&) {
                      throw std::runtime_error("broken panel");
                    }));
  WorldMgr::Instance().curWorld->damInfo->infoList.at(0)->TryUnlock();
  game.RunSeconds(3);
  EXPECT_TRUE(game.log().Contains(engine::LogType::Exception, "broken panel"));
  EXPECT_GE(game.CountOf(SendType::RefreshRewardPlusTime), 3);
}

}  // namespace
}  // namespace rw
