// Lock lanes of the lock world: the lanes built from the floors, a boat's passage through the
// lock cycle, and the gates' and chambers' water, shadows and pipes on the way.
#include <gtest/gtest.h>

#include "actors/boats/LadderBoatProxy.h"
#include "actors/items/LadderLineProxy.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "facilities/lock/LadderBoatViewMgr.h"
#include "facilities/lock/LadderDoorView.h"
#include "facilities/lock/LadderItemView.h"
#include "facilities/lock/LadderTrailerView.h"
#include "framework/CurrencyMgr.h"
#include "framework/LocalSave.h"
#include "framework/Send.h"
#include "harness/GameHarness.h"
#include "harness/LockTraffic.h"
#include "world/WorldTestSupport.h"
#include "world/WorldViewMgr.h"

namespace rw {
namespace {

using engine::Transform;
using test::Floor;
using test::GameHarness;
using test::LaneBoat;
using test::RunUntil;
using test::Worlds;

constexpr int kLock = 2;
constexpr float kNear = 0.02f;

LadderItemView& Lane(int index) { return *WorldViewMgr::Instance().GetLadderItemView(index); }

// Piece `i` under the lane's "Unlock/<root>".
Transform* Piece(const char* root, int i) {
  Transform* lane = Lane(0).GetDamPoint()->parent();
  Transform* pieces = lane->Find(std::string("Unlock/") + root);
  return pieces != nullptr && i < pieces->childCount() ? pieces->GetChild(i) : nullptr;
}

Transform* Gate(int i) { return Piece("DoorRoot", i); }
Transform* Chamber(int i) { return Piece("StepRoot", i); }

bool Shown(Transform* t) { return t != nullptr && t->gameObject()->activeInHierarchy(); }

float LocalY(Transform* piece, const char* path) { return piece->Find(path)->localPosition().y; }

// The cars of the first lane's trailer.
std::vector<LadderTrailerItemView*> Cars() {
  std::vector<LadderTrailerItemView*> cars;
  for (const auto& trailer : Lane(0).TrailerList()) {
    for (const auto& car : trailer->Cars()) cars.push_back(car.get());
  }
  return cars;
}

// Cables out in the scene, hooked or not.
int ActiveCables() {
  int count = 0;
  for (const auto& object : engine::Scene::Current().objects()) {
    if (!object->IsDestroyed() && object->activeInHierarchy() &&
        object->GetComponent<LadderLineProxy>() != nullptr)
      ++count;
  }
  return count;
}

class LockLaneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    LocalSave::SetInt("MAX_UNLOCK_WORLD_ID", kLock);
    LocalSave::SetInt("CUR_WORLD_ID", kLock);
    game_.Restart();
    ASSERT_EQ(Worlds().GetWorldType(), WorldType::Ladder);
  }

  int Count(SendType type) const { return game_.CountOf(type); }

  // The first lane's floor at `level`, its boat on the way in.
  LadderBoatProxy* Start(int level) {
    DamItemInfo& floor = Floor(kLock, 0);
    floor.SetLevel(level);
    floor.RefreshData(false);
    floor.refreshModelAction(false);
    return LaneBoat(0);
  }

  GameHarness game_;
};

TEST_F(LockLaneTest, EachOfferedFloorIsALaneAndTheCameraLooksAtTheLanes) {
  ASSERT_NE(Lane(0).Info(), nullptr);
  EXPECT_EQ(Lane(1).Info(), nullptr);
  Floor(kLock, 0).Unlock();
  ASSERT_NE(Lane(1).Info(), nullptr);
  EXPECT_EQ(Lane(0).StepCount(), 2);
  const WorldViewMgr& scene = WorldViewMgr::Instance();
  EXPECT_NE(scene.GetDamCameraPosByIndex(0), engine::Vector3::zero());
  EXPECT_NE(scene.GetDamCameraPosByIndex(1), scene.GetDamCameraPosByIndex(0));
  EXPECT_NE(scene.GetViewPointByIndex(1), engine::Vector3::zero());

  // A world change out and back builds the same lanes again.
  Send::SendMsg(SendType::ChangeWorld, {false});
  game_.Step(3);
  EXPECT_EQ(WorldViewMgr::Instance().GetLadderItemView(0)->Info(), nullptr);
  Send::SendMsg(SendType::ChangeWorld, {true});
  game_.Step(3);
  EXPECT_EQ(Lane(0).Info(), &Floor(kLock, 0));
  EXPECT_EQ(Lane(0).StepCount(), 2);
}

// Every lane lays one track piece of its own kind at each of its track points, and only those.
void ExpectTracksAtTheirPoints(int lanes) {
  for (int i = 0; i < lanes; ++i) {
    SCOPED_TRACE(i);
    Transform* lane = Lane(i).GetDamPoint()->parent();
    Transform* points = lane->Find("Unlock/TrackPointRoot");
    Transform* pieces = lane->Find("Unlock/TrackRoot");
    ASSERT_NE(points, nullptr);
    ASSERT_NE(pieces, nullptr);
    ASSERT_GT(points->childCount(), 0);
    ASSERT_EQ(pieces->childCount(), points->childCount());
    for (int k = 0; k < pieces->childCount(); ++k) {
      EXPECT_EQ(pieces->GetChild(k)->name(), "TrackL" + std::to_string(i + 1) + "(Clone)");
      EXPECT_LT(engine::Vector3::Distance(pieces->GetChild(k)->position(), points->GetChild(k)->position()),
                kNear);
    }
  }
}

TEST_F(LockLaneTest, AfterAWorldChangeBackAndForthEachLaneShowsTheSameTrackPiecesOfItsOwnKind) {
  Floor(kLock, 0).Unlock();
  Floor(kLock, 1).Unlock();
  ASSERT_NE(Lane(2).Info(), nullptr);
  ExpectTracksAtTheirPoints(3);
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    Send::SendMsg(SendType::ChangeWorld, {false});
    game_.Step(3);
    ASSERT_EQ(Lane(0).Info(), nullptr);
    Send::SendMsg(SendType::ChangeWorld, {true});
    game_.Step(3);
    ASSERT_NE(Lane(2).Info(), nullptr);
    ExpectTracksAtTheirPoints(3);
  }
}

// The lane's own timings, measured from the moments its boat reaches the entrance and each chamber.
TEST_F(LockLaneTest, APassageFillsEveryChamberOnTheFloorsTimesAndPaysOncePerStageAndOnceMore) {
  struct Case {
    int level;
    double halfFill;
    double lastFill;
  };
  constexpr double kSlack = 0.1;
  // Rank 0 (below level 5) fills in 4.25 s and 8.5 s; rank 2 in 2.75 s and 5.5 s.
  for (const Case& c : {Case{1, 4.25, 8.5}, Case{12, 2.75, 5.5}}) {
    SCOPED_TRACE(c.level);
    Floor(kLock, 0).Unlock();
    DamItemInfo& floor = Floor(kLock, 0);
    floor.SetLevel(c.level);
    floor.RefreshData(false);
    ASSERT_EQ(floor.stepIndex, 0);
    LadderBoatProxy* boat = LaneBoat(0);
    ASSERT_NE(boat, nullptr);
    ASSERT_EQ(boat->State(), LadderBoatState::MoveInto);
    game_.ClearMessages();
    const double pile = floor.OffsetGold();

    // The boat at the entrance: one payout, the first gate opens over 3 s.
    ASSERT_GT(RunUntil(game_, [boat] { return boat->State() == LadderBoatState::WaitDoor; }), 0);
    EXPECT_EQ(Count(SendType::ShowLadderBoatGain), 1);
    EXPECT_NEAR(RunUntil(game_, [this] { return Count(SendType::LadderBoatMoveNext) == 1; }), 3, kSlack);

    // In chamber 0: the gate closes over 3 s, then the chamber fills while the next gate opens.
    ASSERT_GT(RunUntil(game_, [boat] { return boat->State() == LadderBoatState::WaitCloseDoor; }), 0);
    EXPECT_NEAR(RunUntil(game_, [&floor] { return floor.stepIndex == 1; }), 3, kSlack);
    EXPECT_EQ(Count(SendType::ShowLadderBoatGain), 2);
    EXPECT_NEAR(RunUntil(game_, [this] { return Count(SendType::LadderBoatMoveNext) >= 2; }), c.halfFill,
                kSlack);
    EXPECT_EQ(boat->State(), LadderBoatState::MoveNext);

    // In the last chamber: the fill takes the full time, pays, then the exit gate opens over 3 s.
    ASSERT_GT(RunUntil(game_, [boat] { return boat->State() == LadderBoatState::WaitCloseDoor; }), 0);
    EXPECT_NEAR(RunUntil(game_, [this] { return Count(SendType::ShowLadderBoatGain) == 3; }), 3 + c.lastFill,
                kSlack);
    EXPECT_NEAR(RunUntil(game_, [this] { return Count(SendType::LadderBoatMoveOut) == 1; }), 3, kSlack);
    EXPECT_EQ(boat->State(), LadderBoatState::MoveOut);

    // Out of the lock: the next boat is asked for and the lane starts over.
    ASSERT_GT(RunUntil(game_, [this] { return Count(SendType::CreateLadderBoat) == 1; }), 0);
    EXPECT_EQ(floor.stepIndex, 0);
    EXPECT_EQ(boat->State(), LadderBoatState::MoveOver);
    EXPECT_EQ(Count(SendType::ShowLadderBoatGain), 3);
    EXPECT_DOUBLE_EQ(floor.OffsetGold() - pile, 3 * floor.gain);
    EXPECT_NE(LaneBoat(0), boat);
    // The boat sails off and is forgotten; its successor is the lane's one boat.
    ASSERT_GT(RunUntil(game_, [boat] { return boat->State() == LadderBoatState::None; }), 0);
    EXPECT_EQ(LadderBoatViewMgr::Instance().BoatList().size(), 1u);
    EXPECT_EQ(Count(SendType::ShowLadderBoatGain), 3);
  }
}

TEST_F(LockLaneTest, TheFirstGateShowsItsWaterAtOnceLaterGatesLowerItOverTheFillAndTheExitGateHasNoFall) {
  Floor(kLock, 0).Unlock();
  LadderBoatProxy* boat = Start(12);
  ASSERT_NE(boat, nullptr);
  ASSERT_EQ(Lane(0).StepCount(), 2);
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(Shown(Gate(i)->Find("Steam_D_3"))) << i;
    EXPECT_FALSE(Shown(Gate(i)->Find("Fall_Door"))) << i;
  }

  // The boat at the entrance: the first gate's effect stands at its level at once, water falls.
  ASSERT_GT(RunUntil(game_, [boat] { return boat->State() == LadderBoatState::WaitDoor; }), 0);
  EXPECT_TRUE(Shown(Gate(0)->Find("Steam_D_3")));
  EXPECT_NEAR(LocalY(Gate(0), "Steam_D_3"), -1.75f, kNear);
  EXPECT_TRUE(Shown(Gate(0)->Find("Fall_Door")));

  // Chamber 0 full behind the boat: gate 1 opens over the half fill of rank 2 (2.75 s), its effect
  // coming down from -3.5.
  DamItemInfo& floor = Floor(kLock, 0);
  ASSERT_GT(RunUntil(game_, [&floor] { return floor.stepIndex == 1; }), 0);
  EXPECT_NEAR(LocalY(Gate(1), "Steam_D_3"), -3.5f, 0.05f);
  EXPECT_TRUE(Shown(Gate(1)->Find("Fall_Door")));
  game_.RunSeconds(1.375);
  EXPECT_NEAR(LocalY(Gate(1), "Steam_D_3"), -2.625f, 0.05f);
  game_.RunSeconds(1.5);
  EXPECT_NEAR(LocalY(Gate(1), "Steam_D_3"), -1.75f, kNear);
  EXPECT_FALSE(Shown(Gate(1)->Find("Fall_Door")));

  // The last fill ends: the exit gate opens with its effect but without falling water.
  const int payouts = game_.CountOf(SendType::ShowLadderBoatGain);
  ASSERT_GT(RunUntil(game_, [&] { return game_.CountOf(SendType::ShowLadderBoatGain) > payouts; }), 0);
  EXPECT_TRUE(Shown(Gate(2)->Find("Steam_D_3")));
  EXPECT_FALSE(Shown(Gate(2)->Find("Fall_Door")));
}

// The shadow under variant `v` of a gate's leaf.
Transform* LeafShadow(Transform* gate, const char* leaf, int v) {
  return gate->Find(std::string("Door/Model/") + leaf + "/Variant" + std::to_string(v) + "/Shadow");
}

TEST_F(LockLaneTest, TheShadowsOfAGateLieOnTheWaterOfTheChamberBeforeItAndTheFirstGatesStay) {
  Floor(kLock, 0).Unlock();
  LadderBoatProxy* boat = Start(14);
  ASSERT_NE(boat, nullptr);
  const engine::Vector3 firstShadow = LeafShadow(Gate(0), "DoorLeft", 2)->localPosition();
  ASSERT_GT(RunUntil(game_, [boat] { return boat->State() == LadderBoatState::WaitDoor; }), 0);
  // Chamber 0 drains over 3 s; the shadows in view on gate 1 follow its water, gate 0's stay on
  // their leaves. Midway a level-up to rank 3 brings other variants into view, their shadows on
  // the water from the first frame.
  auto expectShadows = [&firstShadow](int rank) {
    const float water = Chamber(0)->Find("WA")->position().y;
    for (const char* leaf : {"DoorLeft", "DoorRight"}) {
      for (int v = 0; v < 6; ++v) {
        SCOPED_TRACE(std::string(leaf) + " " + std::to_string(v));
        Transform* shadow = LeafShadow(Gate(1), leaf, v);
        ASSERT_EQ(Shown(shadow), v == rank);
        if (v == rank) {
          EXPECT_NEAR(shadow->position().y, water + LadderDoorView::SHADOW_HEIGHT_OFFSET, 1e-4f);
        }
        EXPECT_EQ(LeafShadow(Gate(0), leaf, v)->localPosition(), firstShadow);
      }
    }
  };
  DamItemInfo& floor = Floor(kLock, 0);
  for (int i = 0; i < 3; ++i) {
    game_.RunSeconds(0.8);
    expectShadows(floor.GetShowStep());
    if (i != 1) continue;
    CurrencyMgr::Instance().SetGold(1e12);
    ASSERT_TRUE(floor.TryUpgrade());
    ASSERT_EQ(floor.GetShowStep(), 3);
    expectShadows(3);
    game_.Step(1);
    expectShadows(3);
  }
  EXPECT_LT(Chamber(0)->Find("WA")->localPosition().y, -1);
}

TEST_F(LockLaneTest, ALevelUpMidFillSwapsThePipesAndEffectsAndRestartsTheFillFromItsHeight) {
  Floor(kLock, 0).Unlock();
  LadderBoatProxy* boat = Start(14);
  ASSERT_NE(boat, nullptr);
  DamItemInfo& floor = Floor(kLock, 0);
  Transform* chamber = Chamber(0);
  // Every pipe piece starts scaled in, every water effect hidden.
  EXPECT_EQ(chamber->Find("DemRoot/PipeL/Pipe2/Pieces/Piece0/Pipe")->localScale(), engine::Vector3::zero());
  EXPECT_FALSE(Shown(chamber->Find("WA/WaterFXL/FX2")));
  EXPECT_TRUE(Shown(chamber->Find("DemRoot/PipeR/Pipe2")));
  EXPECT_FALSE(Shown(chamber->Find("DemRoot/PipeR/Pipe3")));

  // Chamber 0 fills behind the boat: the rank's pipes grow out, its water effects run.
  ASSERT_GT(RunUntil(game_, [&floor] { return floor.stepIndex == 1; }), 0);
  game_.RunSeconds(1);
  for (const char* side : {"L", "R"}) {
    SCOPED_TRACE(side);
    const std::string pipes = std::string("DemRoot/Pipe") + side;
    EXPECT_EQ(chamber->Find(pipes + "/Pipe2/Pieces/Piece1/Pipe")->localScale(), engine::Vector3::one());
    EXPECT_TRUE(Shown(chamber->Find(std::string("WA/WaterFX") + side + "/FX2")));
  }
  const float height = chamber->Find("WA")->localPosition().y;
  ASSERT_LT(height, -0.5f);

  // Level 15 is rank 3: the variants swap and the fill starts again from where the water stands,
  // over the fill time of the lane's last chamber (the index has moved on): 4.5 s.
  CurrencyMgr::Instance().SetGold(1e12);
  ASSERT_TRUE(floor.TryUpgrade());
  ASSERT_EQ(floor.GetShowStep(), 3);
  EXPECT_NEAR(chamber->Find("WA")->localPosition().y, height, kNear);
  EXPECT_TRUE(Shown(chamber->Find("DemRoot/PipeL/Pipe3")));
  EXPECT_FALSE(Shown(chamber->Find("DemRoot/PipeL/Pipe2")));
  EXPECT_TRUE(Shown(chamber->Find("WA/WaterFXR/FX3")));
  EXPECT_FALSE(Shown(chamber->Find("WA/WaterFXR/FX2")));
  const double full = RunUntil(game_, [chamber] { return chamber->Find("WA")->localPosition().y >= 0; });
  EXPECT_NEAR(full, 4.5, 0.1);

  // Full: the effects stop and the pipes shrink back.
  game_.RunSeconds(0.5);
  EXPECT_FALSE(Shown(chamber->Find("WA/WaterFXR/FX3")));
  EXPECT_EQ(chamber->Find("DemRoot/PipeL/Pipe3/Pieces/Piece0/Pipe")->localScale(), engine::Vector3::zero());
}

TEST_F(LockLaneTest, ATrailerShowsTheCarsAndModelOfItsRank) {
  struct Case {
    int level;
    int shown;
    int model;
  };
  Floor(kLock, 0).Unlock();
  for (const Case& c : {Case{1, 1, 0}, Case{5, 2, 0}, Case{12, 2, 1}, Case{15, 3, 1}, Case{25, 3, 2}}) {
    SCOPED_TRACE(c.level);
    Start(c.level);
    ASSERT_EQ(Lane(0).TrailerList().size(), 1u);
    Transform* trailer = Piece("Trailer", 0);
    ASSERT_NE(trailer, nullptr);
    ASSERT_EQ(trailer->childCount(), 3);
    for (int i = 0; i < trailer->childCount(); ++i) {
      Transform* car = trailer->GetChild(i);
      EXPECT_EQ(Shown(car->Find("Model")), i < c.shown) << i;
      EXPECT_EQ(Shown(car->Find("Cable Points")), i < c.shown) << i;
      for (int m = 0; m < 3; ++m)
        EXPECT_EQ(car->Find("Model")->GetChild(m)->gameObject()->activeSelf(), m == c.model) << i << " " << m;
    }
  }
}

// Rank 1 drags at 0.8: the cars follow the boat on their stretches of the spline, slowed to a
// tenth while a gate moves, and run back at 3 once the boat is in the last chamber.
TEST_F(LockLaneTest, ABoatHooksTheTrailersCarsWhichFollowItAndRunBackAfterTheLastChamber) {
  Floor(kLock, 0).Unlock();
  LadderBoatProxy* boat = Start(5);
  ASSERT_NE(boat, nullptr);
  ASSERT_FLOAT_EQ(Lane(0).GetDragSpeed(), 0.8f);
  const std::vector<LadderTrailerItemView*> cars = Cars();
  ASSERT_EQ(cars.size(), 3u);
  const float length = cars[0]->Follower()->path()->length();
  for (int i = 0; i < 3; ++i) {
    const engine::SplineFollower* follower = cars[i]->Follower();
    EXPECT_NEAR(follower->clipFrom(), 0.9f * i, 1e-4f) << i;
    EXPECT_NEAR(follower->clipTo(), length - 0.9f * (2 - i), 1e-4f) << i;
    EXPECT_FLOAT_EQ(follower->distance(), follower->clipFrom()) << i;
    EXPECT_FALSE(follower->following()) << i;
    EXPECT_EQ(cars[i]->LineProxy(), nullptr) << i;
  }

  // At the line every car, shown or not, hooks a cable to the boat's line point and follows.
  ASSERT_GT(RunUntil(game_, [&] { return cars[0]->LineProxy() != nullptr; }), 0);
  EXPECT_EQ(ActiveCables(), 2);
  for (LadderTrailerItemView* car : cars) {
    ASSERT_NE(car->LineProxy(), nullptr);
    EXPECT_EQ(car->LineProxy()->FinishPoint(), boat->GetLinePoint());
    EXPECT_TRUE(car->Follower()->following());
    EXPECT_FLOAT_EQ(car->Follower()->followSpeed, 0.8f);
  }

  // The first gate opens: the cars crawl at a tenth of the drag speed.
  ASSERT_GT(RunUntil(game_, [boat] { return boat->State() == LadderBoatState::WaitDoor; }), 0);
  const float before = cars[2]->Follower()->distance();
  game_.RunSeconds(1);
  EXPECT_NEAR(cars[2]->Follower()->distance() - before, 0.08f, 0.01f);
  EXPECT_TRUE(cars[2]->IsSlow());

  // In the last chamber the cables go back to the pool and the cars run back to their starts.
  DamItemInfo& floor = Floor(kLock, 0);
  ASSERT_GT(RunUntil(game_, [&] { return floor.stepIndex == 1 && cars[0]->LineProxy() == nullptr; }), 0);
  EXPECT_EQ(ActiveCables(), 0);
  for (LadderTrailerItemView* car : cars) {
    EXPECT_EQ(car->Follower()->direction, engine::FollowDirection::Backward);
    EXPECT_FLOAT_EQ(car->Follower()->followSpeed, 3);
    EXPECT_FALSE(car->IsSlow());
  }
  const float out = cars[2]->Follower()->distance() - cars[2]->Follower()->clipFrom();
  ASSERT_GT(out, 1);
  game_.RunSeconds(0.25);
  EXPECT_NEAR(out - (cars[2]->Follower()->distance() - cars[2]->Follower()->clipFrom()), 0.75f, 0.05f);
  ASSERT_GT(RunUntil(
                game_, [&] { return !cars[2]->Follower()->following(); }, 10),
            0);
  for (LadderTrailerItemView* car : cars)
    EXPECT_FLOAT_EQ(car->Follower()->distance(), car->Follower()->clipFrom());
}

TEST_F(LockLaneTest, AWorldChangeMidPassageReturnsEveryPieceAndCableToThePool) {
  Floor(kLock, 0).Unlock();
  LadderBoatProxy* boat = Start(15);
  ASSERT_NE(boat, nullptr);
  ASSERT_GT(RunUntil(game_, [boat] { return boat->State() == LadderBoatState::WaitCloseDoor; }), 0);
  ASSERT_EQ(ActiveCables(), 3);
  Transform* pieces[] = {Piece("Trailer", 0), Gate(0), Gate(1), Gate(2), Chamber(0), Chamber(1)};

  Send::SendMsg(SendType::ChangeWorld, {false});
  game_.Step(3);
  EXPECT_EQ(ActiveCables(), 0);
  for (Transform* piece : pieces) EXPECT_FALSE(piece->gameObject()->activeInHierarchy()) << piece->name();
  EXPECT_TRUE(Lane(0).TrailerList().empty());

  // Back in the lock world the lane starts again with unhooked cars at their starts.
  Send::SendMsg(SendType::ChangeWorld, {true});
  game_.Step(3);
  ASSERT_EQ(Cars().size(), 3u);
  for (LadderTrailerItemView* car : Cars()) {
    EXPECT_EQ(car->LineProxy(), nullptr);
    EXPECT_FLOAT_EQ(car->Follower()->distance(), car->Follower()->clipFrom());
    EXPECT_FALSE(car->IsSlow());
  }
}

}  // namespace
}  // namespace rw
