// Lock lanes of the lock world: the lanes built from the floors and a boat's passage through the
// lock cycle, driven as the lock boat will drive it.
#include <gtest/gtest.h>

#include "facilities/lock/LadderItemView.h"
#include "framework/LocalSave.h"
#include "framework/Send.h"
#include "harness/GameHarness.h"
#include "world/WorldTestSupport.h"
#include "world/WorldViewMgr.h"

namespace rw {
namespace {

using test::Floor;
using test::GameHarness;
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

TEST_F(LockLaneTest, APassageFillsEveryChamberOnTheFloorsTimesAndPaysOncePerStageAndOnceMore) {
  struct Case {
    int level;
    double halfFill;
    double lastFill;
  };
  // Rank 0 (below level 5) fills in 4.25 s and 8.5 s; rank 2 in 2.75 s and 5.5 s.
  for (const Case& c : {Case{1, 4.25, 8.5}, Case{12, 2.75, 5.5}}) {
    SCOPED_TRACE(c.level);
    Floor(kLock, 0).Unlock();
    DamItemInfo& floor = Floor(kLock, 0);
    floor.SetLevel(c.level);
    floor.RefreshData(false);
    LadderItemView& lane = Lane(0);
    ASSERT_EQ(floor.stepIndex, 0);
    game_.ClearMessages();
    const double pile = floor.OffsetGold();

    // The boat at the entrance: one payout, the first gate opens over 3 s.
    lane.OpenFirstDoor();
    EXPECT_EQ(Count(SendType::ShowLadderBoatGain), 1);
    game_.RunSeconds(2.9);
    EXPECT_EQ(Count(SendType::LadderBoatMoveNext), 0);
    game_.RunSeconds(0.2);
    EXPECT_EQ(Count(SendType::LadderBoatMoveNext), 1);

    // In chamber 0: the gate closes over 3 s, then the chamber fills while the next gate opens.
    lane.CloseDoor(nullptr, false);
    game_.RunSeconds(3.1);
    EXPECT_EQ(floor.stepIndex, 1);
    EXPECT_EQ(Count(SendType::ShowLadderBoatGain), 2);
    game_.RunSeconds(c.halfFill - 0.2);
    EXPECT_EQ(Count(SendType::LadderBoatMoveNext), 1);
    game_.RunSeconds(0.2);
    EXPECT_EQ(Count(SendType::LadderBoatMoveNext), 3);

    // In the last chamber: the fill takes the full time, pays, then the exit gate opens over 3 s.
    lane.CloseDoor(nullptr, false);
    game_.RunSeconds(3 + c.lastFill - 0.2);
    EXPECT_EQ(Count(SendType::ShowLadderBoatGain), 2);
    game_.RunSeconds(0.3);
    EXPECT_EQ(Count(SendType::ShowLadderBoatGain), 3);
    EXPECT_EQ(Count(SendType::LadderBoatMoveOut), 0);
    game_.RunSeconds(3);
    EXPECT_EQ(Count(SendType::LadderBoatMoveOut), 1);

    // Out of the lock: the next boat is asked for and the lane starts over.
    lane.CloseDoor(nullptr, true);
    EXPECT_EQ(floor.stepIndex, 0);
    EXPECT_EQ(Count(SendType::CreateLadderBoat), 1);
    EXPECT_EQ(Count(SendType::ShowLadderBoatGain), 3);
    EXPECT_DOUBLE_EQ(floor.OffsetGold() - pile, 3 * floor.gain);
    game_.RunSeconds(5);
    EXPECT_EQ(Count(SendType::ShowLadderBoatGain), 3);
  }
}

}  // namespace
}  // namespace rw
