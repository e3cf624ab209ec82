// Leaving a lock world, by the screen fade or by the world change alone, and coming back: nothing of
// the world left behind moves, sails or pays, on return every lane drives one boat, and the
// materials on their way to a lane or dam floor being built all go back to the pool, each once.
#include <gtest/gtest.h>

#include <map>
#include <ostream>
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
#include "framework/CurrencyMgr.h"
#include "framework/ObjectPool.h"
#include "framework/Send.h"
#include "harness/BuildWorkers.h"
#include "harness/DevelopedWorld.h"
#include "harness/GameHarness.h"
#include "harness/LockTraffic.h"
#include "scene/SceneTestSupport.h"
#include "types/DarkType.h"
#include "world/BuildItemInfo.h"
#include "world/BuildMgr.h"
#include "world/DamInfo.h"
#include "world/DamItemInfo.h"
#include "world/WorldInfo.h"
#include "world/WorldMgr.h"
#include "world/WorldTestSupport.h"
#include "world/WorldViewMgr.h"

namespace rw {
namespace {

using test::GameHarness;
using test::kLockWorld;

constexpr int kLanes = 5;

// The lane piece (gate, chamber, trailer or track) an object is part of, by its pooled template.
const char* LanePiece(const engine::GameObject& object) {
  for (const engine::Transform* t = object.transform(); t != nullptr; t = t->parent()) {
    const std::string& name = t->name();
    if (name == "Door(Clone)") return "gate";
    if (name == "Step(Clone)") return "chamber";
    if (name == "Trailer(Clone)") return "trailer";
    if (name.starts_with("TrackL")) return "track";
  }
  return nullptr;
}

// The lock world's actors and lane pieces still on the stage or still moved by a tween, by kind.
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
    const char* piece = kind == nullptr ? LanePiece(*object) : nullptr;
    if (piece != nullptr) {
      if (tweens.IsTweening(object->transform())) ++found[std::string(piece) + " tweened"];
      if (object->name().ends_with("(Clone)") && object->activeInHierarchy())
        ++found[std::string(piece) + " shown"];
      continue;
    }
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

// A case prints as its name rather than as its bytes, padding included.
void PrintTo(const Leave& leave, std::ostream* os) { *os << leave.name; }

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

bool IsMaterial(const std::string& name) {
  return name.starts_with("Wood_") || name == "Sand(Clone)" || name == "Rock(Clone)";
}

// Lanes of lock worlds and floors of the other worlds alike ("Dam_Ladder...", "Dam_Normal...").
bool UnderAFloor(const engine::GameObject& piece) {
  const engine::Transform* parent = piece.transform()->parent();
  return parent != nullptr && parent->name() == "ResourceRoot" && parent->parent() != nullptr &&
         parent->parent()->name().starts_with("Dam_");
}

// The pieces the build workers carry (wood, sand and rock, made once and reused) that lie under the
// "ResourceRoot" of a lane or floor object, bound or back in the pool.
std::vector<engine::GameObject*> MaterialsUnderFloors() {
  std::vector<engine::GameObject*> found;
  for (const auto& object : engine::Scene::Current().objects()) {
    if (!object->IsDestroyed() && IsMaterial(object->name()) && UnderAFloor(*object))
      found.push_back(object.get());
  }
  return found;
}

bool Pooled(const engine::GameObject& piece) {
  return piece.transform()->parent() == ObjectPool::Instance().GetTrans() && !piece.activeSelf();
}

// Pieces hidden somewhere else than the pool, where no one will take them again, and pieces shown
// while filed under the pool root.
struct Misplaced {
  int lost = 0;
  int misfiled = 0;
  bool operator==(const Misplaced&) const = default;
};

Misplaced CountMisplaced() {
  Misplaced count;
  const engine::Transform* pool = ObjectPool::Instance().GetTrans();
  for (const auto& object : engine::Scene::Current().objects()) {
    if (object->IsDestroyed() || !IsMaterial(object->name())) continue;
    if (object->transform()->parent() == pool) {
      if (object->activeSelf()) ++count.misfiled;
    } else if (!object->activeInHierarchy()) {
      ++count.lost;
    }
  }
  return count;
}

// A world whose first floor is being built, left by the fade or by the change alone.
struct BuildingLeave {
  const char* name;
  int world;
  int floor;  // the first floor of the world that workers still have to build
  bool byFade;
};

void PrintTo(const BuildingLeave& leave, std::ostream* os) { *os << leave.name; }

class BuildMaterialsLeaveTest : public ::testing::TestWithParam<BuildingLeave> {
 protected:
  void SetUp() override {
    const int world = GetParam().world;
    test::RestartIn(game, world);
    test::Wallet().SetGold(1e12);
    // Three workers at the top level, so that pieces fly both ways at once.
    std::vector<BuildItemInfo*> crew = BuildMgr::Instance().GetCurList();
    for (int i = 1; i < 3; ++i) crew[i]->TryUnlock();
    for (int i = 0; i < 3; ++i) crew[i]->TryUpgrade(true, 100);
    // A start world's floor 0 opens without building; the floor after it needs the workers.
    for (int floor = 0; floor <= GetParam().floor; ++floor) test::Floor(world, floor).TryUnlock();
    game.Step();
    ASSERT_EQ(test::Floor(world, GetParam().floor).State(), UnlockState::WaitCount);
  }

  // Out of the world under test (to the one before the lock world, after any other) and back.
  bool LeavesForward() const { return GetParam().world != kLockWorld; }

  // To the start world or back, the way the case says; returns once the world has changed.
  void ChangeWorld(bool next) {
    const int from = WorldMgr::Instance().CurWorldID();
    if (GetParam().byFade) {
      Send::SendMsg(SendType::EnableDark, {next ? DarkType::Next : DarkType::Last});
    } else {
      Send::SendMsg(SendType::ChangeWorld, {next});
    }
    ASSERT_GE(test::RunUntil(
                  game, [from] { return WorldMgr::Instance().CurWorldID() != from; }, 5),
              0);
  }

  GameHarness game;
};

TEST_P(BuildMaterialsLeaveTest, PiecesOnTheirWayToAFloorGoBackToThePoolOnceWhenTheWorldIsLeft) {
  ASSERT_GT(test::RunUntil(
                game, [] { return MaterialsUnderFloors().size() >= 2; }, 120),
            0);
  const std::vector<engine::GameObject*> flying = MaterialsUnderFloors();
  game.log().Clear();

  // The floors go back to the pool carrying nothing, and what they held is idle there.
  ChangeWorld(LeavesForward());
  EXPECT_TRUE(MaterialsUnderFloors().empty());
  for (const engine::GameObject* piece : flying) EXPECT_TRUE(Pooled(*piece)) << piece->name();

  // Workers come and go in the other world and in this world again, and leave; every piece ends
  // in the pool or with a holder, and the pool never gets one twice, which would hand it to two
  // holders.
  game.RunSeconds(20);
  ChangeWorld(!LeavesForward());
  game.RunSeconds(5);
  test::DismissBuildWorkers();
  game.RunSeconds(1);
  EXPECT_TRUE(MaterialsUnderFloors().empty());
  EXPECT_EQ(CountMisplaced(), Misplaced{});
  EXPECT_FALSE(game.log().Contains("recycled twice"));
}

INSTANTIATE_TEST_SUITE_P(Ways, BuildMaterialsLeaveTest,
                         ::testing::Values(BuildingLeave{"LockLaneByTheFade", kLockWorld, 0, true},
                                           BuildingLeave{"LockLaneByTheChangeAlone", kLockWorld, 0, false},
                                           BuildingLeave{"DamFloorByTheFade", 1, 1, true},
                                           BuildingLeave{"DamFloorByTheChangeAlone", 1, 1, false}),
                         [](const auto& leave) { return std::string(leave.param.name); });

}  // namespace
}  // namespace rw
