/*
 * Boots the game through the harness and checks what Launch does over a lifetime: the order of
 * start-up and frame steps, saving and settling on pause, focus and quit, and carrying on after a
 * handler throws. For the order, StepWatch joins two static listeners: one reports a step as it
 * begins, the other reports singletons as they are requested, and the first request after a step
 * names its manager. The lifecycle tests instead count messages and read the simulated clock,
 * clearing recorded messages where a count must cover one phase.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/scene/SingletonStorage.h"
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

// A step of the game's order and the manager it calls.
struct Reach {
  std::string step;
  std::string manager;
  bool operator==(const Reach&) const = default;
};

// Lets a failed comparison print readable pairs; gtest finds it because it lives in Reach's
// namespace.
std::ostream& operator<<(std::ostream& out, const Reach& reach) {
  return out << reach.step << " -> " << reach.manager;
}

// The full start-up order of the game; the bus carries the one message of the order.
const std::vector<Reach> kStartupOrder{{"LanguageMgr.Init", "LanguageMgr"},
                                       {"ObjectPool.Init", "ObjectPool"},
                                       {"BattleMgr.Init", "BattleMgr"},
                                       {"GradeMgr.Init", "GradeMgr"},
                                       {"ResetWorldMgr.Init", "ResetWorldMgr"},
                                       {"CurrencyMgr.Init", "CurrencyMgr"},
                                       {"ScoreMgr.Init", "ScoreMgr"},
                                       {"ShopMgr.Init", "ShopMgr"},
                                       {"TaskMgr.Init", "TaskMgr"},
                                       {"SignMgr.Init", "SignMgr"},
                                       {"SoundMgr.Init", "SoundMgr"},
                                       {"SettingsMgr.Init", "SettingsMgr"},
                                       {"BoostMgr.Init", "BoostMgr"},
                                       {"CEOMgr.Init", "CEOMgr"},
                                       {"SpinMgr.Init", "SpinMgr"},
                                       {"OfflineMgr.Init", "OfflineMgr"},
                                       {"RateMgr.Init", "RateMgr"},
                                       {"ADMgr.Init", "ADMgr"},
                                       {"GuideMgr.Init", "GuideMgr"},
                                       {"ADHelper.Init", "ADHelper"},
                                       {"NoAdsMgr.Init", "NoAdsMgr"},
                                       {"TomorrowRewardMgr.Init", "TomorrowRewardMgr"},
                                       {"TimeMgr.Init", "TimeMgr"},
                                       {"PrestigeRewardMgr.Init", "PrestigeRewardMgr"},
                                       {"WorldMgr.Init", "WorldMgr"},
                                       {"TipMgr.Init", "TipMgr"},
                                       {"MissionMgr.Init", "MissionMgr"},
                                       {"PullMgr.Init", "PullMgr"},
                                       {"PortMgr.Init", "PortMgr"},
                                       {"LadderBoatMgr.Init", "LadderBoatMgr"},
                                       {"UpgradeMgr.Init", "UpgradeMgr"},
                                       {"AchievementMgr.InitDic", "AchievementMgr"},
                                       {"AchievementMgr.InitMsg", "AchievementMgr"},
                                       {"FactoryUpgradeMgr.Init", "FactoryUpgradeMgr"},
                                       {"BuildMgr.Init", "BuildMgr"},
                                       {"RefreshWorldData", "Send"},
                                       {"WorldViewMgr.Init", "WorldViewMgr"},
                                       {"CameraMgr.Init", "CameraMgr"},
                                       {"PeopleMgr.Init", "PeopleMgr"},
                                       {"CarMgr.Init", "CarMgr"},
                                       {"LadderBoatViewMgr.Init", "LadderBoatViewMgr"},
                                       {"GameStateMgr.SwitchState(Main)", "GameStateMgr"},
                                       {"WindowMgr.OpenWindow(TopDataWindow)", "WindowMgr"},
                                       {"ABTestMgr.Instance", "ABTestMgr"}};

// Updates run in another order than start-up: CurrencyMgr starts sixth but updates last, after
// WorldMgr and PeopleMgr.
const std::vector<Reach> kFrameOrder{
    {"NoAdsMgr.Update", "NoAdsMgr"},   {"TimeMgr.Update", "TimeMgr"},        {"BoostMgr.Update", "BoostMgr"},
    {"TipMgr.Update", "TipMgr"},       {"WorldMgr.Update", "WorldMgr"},      {"ADMgr.Update", "ADMgr"},
    {"PeopleMgr.Update", "PeopleMgr"}, {"CurrencyMgr.Update", "CurrencyMgr"}};

// Watches a boot and a few frames: the first singleton each step of Launch asks for is the manager
// it calls, and every singleton asked for at all is a manager the game has.
class StepWatch {
 public:
  // A watch has to be built before the harness, whose constructor boots the game, or the start-up
  // steps would go by unrecorded.
  StepWatch() {
    Launch::SetStepListener([this](const Launch::Step& step) {
      const auto& startup = Launch::StartupSteps();
      // A step is told apart by its address: it belongs to start-up if it lies inside the start-up
      // array. This relies on the listener getting a reference to the array's own element, as a
      // copy would lie outside and count as a frame step.
      const bool atStart = &step >= startup.data() && &step < startup.data() + startup.size();
      std::vector<Reach>& list = atStart ? startup_ : frame_;
      if (!atStart && frame_.size() == kFrameSteps()) return;  // one frame is enough
      list.push_back({step.name, ""});
      // Taken after push_back, which may move the elements and so invalidate a pointer into the
      // same vector; every recorded step therefore points it anew.
      current_ = &list.back().manager;
    });
    engine::SingletonRegistry::SetInstanceListener([this](const std::string& type) {
      existing_.insert(type);
      // Fills a blank entry once: when CurrencyMgr.Update asks for CurrencyMgr and then for
      // something else, the entry keeps CurrencyMgr.
      if (current_ != nullptr && current_->empty()) *current_ = type;
    });
  }
  ~StepWatch() {
    // Both listeners hold `this` and would dangle once the watch is gone.
    Launch::SetStepListener(nullptr);
    engine::SingletonRegistry::SetInstanceListener(nullptr);
  }

  // What the steps reached, in order.
  const std::vector<Reach>& startup() const { return startup_; }
  const std::vector<Reach>& frame() const { return frame_; }
  // `order` without the managers the game does not have.
  std::vector<Reach> OfExisting(const std::vector<Reach>& order) const {
    // Drops the rows of managers whose singleton was not requested during the watch and keeps the
    // order of the rest. Without any request for TipMgr, for example, both TipMgr.Init and
    // TipMgr.Update would leave their lists; a requested manager whose step is missing still fails
    // the comparison.
    std::vector<Reach> kept;
    for (const Reach& reach : order) {
      if (existing_.contains(reach.manager)) kept.push_back(reach);
    }
    return kept;
  }

 private:
  static std::size_t kFrameSteps() { return Launch::FrameSteps().size(); }

  std::vector<Reach> startup_;
  std::vector<Reach> frame_;
  // Points into `startup_` or `frame_`; null until the first step, when requests are noted in
  // `existing_` alone.
  std::string* current_ = nullptr;
  std::set<std::string> existing_;
};

TEST(LaunchTest, EachStepCallsItsManagerInTheGameOrder) {
  // Declared first and so destroyed last: the listeners stay valid while the harness shuts down.
  StepWatch watch;
  GameHarness game;
  game.RunSeconds(1);
  EXPECT_EQ(watch.startup(), watch.OfExisting(kStartupOrder));
  EXPECT_EQ(watch.frame(), watch.OfExisting(kFrameOrder));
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
  // The stamp is in whole seconds and the clock in microseconds. It equals the present time, so
  // coming back from the pause has renewed it.
  EXPECT_EQ(OfflineMgr::Instance().OfflineDate(), game.clock().UtcMicroseconds() / 1000000);
  auto away = game.MessagesOf(SendType::OfflineTimeGain);
  ASSERT_EQ(away.size(), 1u);
  EXPECT_EQ(ArgAt<int64_t>(away[0].args, 0), 120);
  EXPECT_TRUE(game.log().Contains("OffTime :120"));

  game.Focus(true);  // regaining focus settles again, without a save
  EXPECT_EQ(game.CountOf(SendType::SaveGame), 2);
  EXPECT_EQ(game.CountOf(SendType::OfflineTimeGain), 2);

  game.Pause(0);
  game.Focus(false);
  // Drops the saves made on going into the background, leaving quit's own to be counted.
  game.ClearMessages();
  game.Quit();  // quitting saves once even when already in the background
  EXPECT_EQ(game.CountOf(SendType::SaveGame), 1);
}

TEST(LaunchTest, TheTimeAwayIsCappedAndMeasuredFromTheLastQuit) {
  GameHarness game;
  game.Pause(3 * 3600);
  // 3 * 3600 = 10800 s away are credited as 300. The 200 s used next stay under that cap, so the
  // measured time shows unclipped.
  EXPECT_EQ(ArgAt<int64_t>(game.MessagesOf(SendType::OfflineTimeGain).back().args, 0), 300);

  game.Quit();
  game.clock().AdvanceSeconds(200);
  game.ClearMessages();
  game.Boot();
  // Play start settles the time since the stamp of the quit, once.
  auto away = game.MessagesOf(SendType::OfflineTimeGain);
  ASSERT_EQ(away.size(), 1u);
  EXPECT_EQ(ArgAt<int64_t>(away[0].args, 0), 200);
  // Asked again with the clock unmoved, it finds nothing: the 200 s are not credited twice.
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
  // The handler throws on each of these messages, so three of them in three seconds show that one
  // failure does not stop later frames.
  EXPECT_GE(game.CountOf(SendType::RefreshRewardPlusTime), 3);
}

}  // namespace
}  // namespace rw
