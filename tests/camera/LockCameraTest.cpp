// What the player of a lock world sees: at the start, the first lanes with their panels and the
// boats sailing in; after a lane opens, that lane in the middle with its first boat coming.
#include <gtest/gtest.h>

#include "actors/boats/LadderBoatProxy.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Transform.h"
#include "facilities/lock/LadderItemView.h"
#include "framework/LocalSave.h"
#include "harness/DevelopedWorld.h"
#include "harness/GameHarness.h"
#include "harness/LockTraffic.h"
#include "world/WorldTestSupport.h"
#include "world/WorldViewMgr.h"
#include "world/camera/CameraMgr.h"

namespace rw {
namespace {

using engine::Vector3;
using test::Floor;
using test::GameHarness;
using test::LaneBoat;
using test::RunUntil;

constexpr int kLock = 2;

// On screen between the top bar and the bottom bar, in front of the camera.
bool Seen(Vector3 point) {
  const Vector3 v = engine::Camera::main()->WorldToViewportPoint(point);
  return v.z > 0 && v.x > 0.02f && v.x < 0.98f && v.y > 0.1f && v.y < 0.9f;
}

LadderItemView& Lane(int index) { return *WorldViewMgr::Instance().GetLadderItemView(index); }
Vector3 PanelOf(int lane) { return Lane(lane).GetDamPoint()->parent()->Find("UI")->position(); }

// A boat of `lane` comes into view on its way in, before it reaches the lane's entrance.
void ExpectSeenComingIn(GameHarness& game, int lane) {
  LadderBoatProxy* boat = LaneBoat(lane);
  ASSERT_NE(boat, nullptr);
  ASSERT_EQ(boat->State(), LadderBoatState::MoveInto);
  const double seconds = RunUntil(
      game, [boat] { return Seen(boat->transform()->position()); }, 30);
  EXPECT_GE(seconds, 0);
  EXPECT_EQ(boat->State(), LadderBoatState::MoveInto);
}

class LockCameraTest : public ::testing::Test {
 protected:
  void SetUp() override {
    LocalSave::SetInt("MAX_UNLOCK_WORLD_ID", kLock);
    LocalSave::SetInt("CUR_WORLD_ID", kLock);
    game_.Restart();
  }

  GameHarness game_;
};

TEST_F(LockCameraTest, AFreshLockWorldStartsOnTheFirstLanesPanelAndOpeningItBringsItsBoatIntoView) {
  ASSERT_NE(Lane(0).Info(), nullptr);
  EXPECT_TRUE(Seen(PanelOf(0)));
  EXPECT_TRUE(Seen(Lane(0).GetViewPoint()->position()));

  Floor(kLock, 0).Unlock();
  game_.RunSeconds(1);
  EXPECT_NEAR(engine::Camera::main()->fieldOfView, CameraMgr::LADDER_UNLOCK_FOCUS_FOV, 0.01f);
  const Vector3 middle = engine::Camera::main()->WorldToViewportPoint(Lane(0).GetViewPoint()->position());
  EXPECT_NEAR(middle.x, 0.5f, 0.05f);
  EXPECT_NEAR(middle.y, 0.5f, 0.05f);
  ExpectSeenComingIn(game_, 0);
}

TEST_F(LockCameraTest, ADevelopedLockWorldStartsOnItsFirstTwoLanesWithTheirBoatsComingIn) {
  ASSERT_EQ(test::DevelopLockWorld(game_), "");
  game_.Restart();
  for (int lane = 0; lane < 2; ++lane) {
    SCOPED_TRACE(lane);
    ASSERT_NE(Lane(lane).Info(), nullptr);
    EXPECT_TRUE(Seen(PanelOf(lane)));
    EXPECT_TRUE(Seen(Lane(lane).GetViewPoint()->position()));
    EXPECT_TRUE(Seen(Lane(lane).GetEnterPoint()->position()));
  }
  ExpectSeenComingIn(game_, 0);
  ExpectSeenComingIn(game_, 1);
}

}  // namespace
}  // namespace rw
