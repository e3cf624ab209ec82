// Leaving a developed lock world, by the screen fade or by the world change alone, and coming back:
// nothing of the world left behind moves, sails or pays, and on return every lane drives one boat.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "actors/boats/LadderBoatProxy.h"
#include "actors/boats/PullBoatProxy.h"
#include "actors/items/LadderLineProxy.h"
#include "actors/people/PhotoManProxy.h"
#include "actors/people/ServicePeopleProxy.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenManager.h"
#include "facilities/lock/LadderBoatViewMgr.h"
#include "facilities/lock/LadderItemView.h"
#include "framework/Send.h"
#include "harness/DevelopedWorld.h"
#include "harness/GameHarness.h"
#include "harness/LockTraffic.h"
#include "types/DarkType.h"
#include "world/DamInfo.h"
#include "world/DamItemInfo.h"
#include "world/WorldInfo.h"
#include "world/WorldMgr.h"
#include "world/WorldViewMgr.h"

namespace rw {
namespace {

using test::GameHarness;
using test::kLockWorld;

constexpr int kLanes = 5;

// The lock world's actors still on the stage or still moved by a tween, by kind.
std::string LeftBehind() {
  std::map<std::string, int> found;
  engine::TweenManager& tweens = engine::TweenManager::Instance();
  for (const auto& object : engine::Scene::Current().objects()) {
    if (object->IsDestroyed()) continue;
    const char* kind = object->GetComponent<LadderBoatProxy>() != nullptr      ? "lock boat"
                       : object->GetComponent<PullBoatProxy>() != nullptr      ? "escort"
                       : object->GetComponent<LadderLineProxy>() != nullptr    ? "cable"
                       : object->GetComponent<ServicePeopleProxy>() != nullptr ? "service visitor"
                       : object->GetComponent<PhotoManProxy>() != nullptr      ? "photo tourist"
                                                                               : nullptr;
    if (kind == nullptr) continue;
    if (object->activeInHierarchy()) ++found[std::string(kind) + " shown"];
    if (tweens.IsTweening(object->transform())) ++found[std::string(kind) + " tweened"];
  }
  std::string text;
  for (const auto& [what, count] : found) text += what + " x" + std::to_string(count) + "; ";
  return text;
}

double LockWorldOffsetGold() {
  double sum = 0;
  for (const auto& floor : WorldMgr::Instance().GetWorld(kLockWorld)->damInfo->infoList)
    sum += floor->OffsetGold();
  return sum;
}

struct Leave {
  const char* name;
  bool byFade;
  bool next;
};

class LockWorldLeaveTest : public ::testing::TestWithParam<Leave> {
 protected:
  void SetUp() override {
    ASSERT_EQ(test::DevelopLockWorld(game), "");
    for (int i = 0; i < 6; ++i) game.Step(600);
  }

  // Out of the current world the way the case says, then the fade's time and a little more.
  void ChangeWorld(bool next) {
    if (GetParam().byFade) {
      Send::SendMsg(SendType::EnableDark, {next ? DarkType::Next : DarkType::Last});
    } else {
      Send::SendMsg(SendType::ChangeWorld, {next});
    }
    game.RunSeconds(3);
  }

  GameHarness game;
};

TEST_P(LockWorldLeaveTest, NothingOfTheWorldLeftMovesOrPaysAndOnReturnEveryLaneDrivesOneBoat) {
  const bool next = GetParam().next;
  // Out: to the start world, or, with no world after the lock world, into it again.
  ChangeWorld(next);
  const bool away = WorldMgr::Instance().CurWorldID() != kLockWorld;
  if (away) {
    const double paid = LockWorldOffsetGold();
    game.ClearMessages();
    game.RunSeconds(20);
    EXPECT_EQ(LeftBehind(), "");
    EXPECT_TRUE(LadderBoatViewMgr::Instance().BoatList().empty());
    EXPECT_EQ(game.CountOf(SendType::ShowLadderBoatGain), 0);
    EXPECT_EQ(LockWorldOffsetGold(), paid);
    ChangeWorld(!next);
  }
  ASSERT_EQ(WorldMgr::Instance().CurWorldID(), kLockWorld);

  // Each lane pays its chambers and its gate once per passage and launches the next boat when
  // its boat has left: two boats on one lane would pay between launches more often.
  game.ClearMessages();
  game.RunSeconds(240);
  std::map<int, int> gains;
  std::map<int, int> passages;
  for (const GameHarness::Message& m : game.messages()) {
    if (m.type == SendType::ShowLadderBoatGain) ++gains[ArgAt<int>(m.args, 0)];
    if (m.type != SendType::CreateLadderBoat) continue;
    const int lane = ArgAt<int>(m.args, 0);
    const int payouts = WorldViewMgr::Instance().GetLadderItemView(lane)->StepCount() + 1;
    if (passages[lane]++ > 0) {
      EXPECT_EQ(gains[lane], payouts) << "lane " << lane;
    }
    gains[lane] = 0;
  }
  for (int lane = 0; lane < kLanes; ++lane) EXPECT_GE(passages[lane], 2) << "lane " << lane;

  // Every boat shown is one the traffic drives, on a bound lane.
  int listed = 0;
  for (const auto& ref : LadderBoatViewMgr::Instance().BoatList()) {
    const LadderBoatProxy* boat = ref.get();
    ASSERT_NE(boat, nullptr);
    EXPECT_NE(WorldViewMgr::Instance().GetLadderItemView(boat->Index())->Info(), nullptr);
    ++listed;
  }
  EXPECT_EQ(test::ActiveBoats(), listed);
}

INSTANTIATE_TEST_SUITE_P(Ways, LockWorldLeaveTest,
                         ::testing::Values(Leave{"ByTheFadeToTheWorldBefore", true, false},
                                           Leave{"ByTheFadeToTheWorldAfter", true, true},
                                           Leave{"ByTheChangeAloneToTheWorldBefore", false, false},
                                           Leave{"ByTheChangeAloneToTheWorldAfter", false, true}),
                         [](const auto& leave) { return std::string(leave.param.name); });

}  // namespace
}  // namespace rw
