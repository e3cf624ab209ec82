// Lock lanes of the lock world: the lanes built from the floors and a boat's passage through the
// lock cycle.
#include <gtest/gtest.h>

#include "actors/boats/LadderBoatProxy.h"
#include "facilities/lock/LadderBoatViewMgr.h"
#include "facilities/lock/LadderItemView.h"
#include "framework/LocalSave.h"
#include "framework/Send.h"
#include "harness/GameHarness.h"
#include "harness/LockTraffic.h"
#include "world/WorldTestSupport.h"
#include "world/WorldViewMgr.h"

namespace rw {
namespace {

using test::Floor;
using test::GameHarness;
using test::LaneBoat;
using test::RunUntil;
using test::Worlds;

constexpr int kLock = 2;

LadderItemView& Lane(int index) { return *WorldViewMgr::Instance().GetLadderItemView(index); }

class LockLaneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    LocalSave::SetInt("MAX_UNLOCK_WORLD_ID", kLock);
    LocalSave::SetInt("CUR_WORLD_ID", kLock);
    game_.Restart();
    ASSERT_EQ(Worlds().GetWorldType(), WorldType::Ladder);
  }

  int Count(SendType type) const { return game_.CountOf(type); }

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

}  // namespace
}  // namespace rw
