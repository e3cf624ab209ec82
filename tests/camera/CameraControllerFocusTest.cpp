/*
 * Checks the moves the camera makes without a finger: eased flights to a position, eased size
 * changes, and focusing that brings a world point to a chosen spot on the screen. A request sets
 * only a target, and each frame then covers a fixed share of what is left until less than a tenth
 * remains. InnerBlockDrag is set during a flight so that a drag cannot replace the target.
 * SetCameraPos, in contrast, moves the camera and its target at once, within the area if asked.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "camera/CameraSceneFixture.h"
#include "engine/core/Log.h"
#include "engine/input/InputSimulator.h"

namespace camera_test {
namespace {

using engine::InputSimulator;

class CameraControllerFocusTest : public CameraSceneFixture {};

TEST_F(CameraControllerFocusTest, AnEasedMoveStopsWithinATenthOfItsTarget) {
  const Vector3 goal{6, 10, -2};
  ctrl->FoucesTo(goal);
  EXPECT_TRUE(ctrl->InnerBlockDrag);
  Vector3 before = position();
  Frame();
  // Each frame covers the easing rate times the frame time of the remaining way.
  ExpectNear(position(), Vector3::Lerp(before, goal, 10 * kFrame));

  // While the camera flies, drags are ignored.
  InputSimulator::PointerDown({500, 800});
  Frame();
  InputSimulator::PointerMove({900, 1200});
  Frame();
  // The finger moved far across the screen, yet the target is still the goal and not a dragged
  // point.
  ExpectNear(ctrl->targetPos, goal);
  InputSimulator::PointerUp({900, 1200});

  Frame(120);
  const float left = Vector3::Distance(position(), goal);
  EXPECT_LT(left, 0.1f);
  EXPECT_GT(left, 0.0f);  // it eases to the tolerance and stops there, it does not snap
  EXPECT_FALSE(ctrl->InnerBlockDrag);
  const Vector3 rest = position();
  Frame(30);
  // Zero tolerance: after the stop the camera must not move at all, not even by a shrinking
  // remainder.
  ExpectNear(rest, position(), 0.0f);
}

TEST_F(CameraControllerFocusTest, TheSizeEasesToWithinATenthAndChildCamerasFollow) {
  ctrl->SetCameraView(20);
  Frame();
  // The gap from 30 to 20 is -10, and one frame covers 10 * kFrame of it. With a frame of 0.01 s
  // that would be a tenth, giving 29.
  EXPECT_NEAR(camera->fieldOfView, 30 + (20 - 30) * 10 * kFrame, 1e-4f);
  EXPECT_FLOAT_EQ(child->fieldOfView, camera->fieldOfView);
  Frame(120);
  EXPECT_LT(std::fabs(camera->fieldOfView - 20), 0.1f);
  // Like the position, the size stops inside the tolerance and does not snap to 20.
  EXPECT_NE(camera->fieldOfView, 20);
  const float rest = camera->fieldOfView;
  Frame(30);
  EXPECT_FLOAT_EQ(camera->fieldOfView, rest);
  EXPECT_FLOAT_EQ(child->fieldOfView, rest);
}

TEST_F(CameraControllerFocusTest, WithoutEasingADragTargetIsTakenAtOnce) {
  ctrl->SetCameraPos({3, 10, -4}, true);
  ExpectNear(position(), {3, 10, -4});
  // Writing the target directly starts no flight, so the next frame takes the whole step.
  ctrl->targetPos = {5, 10, -4};
  Frame();
  ExpectNear(position(), {5, 10, -4});
}

TEST_F(CameraControllerFocusTest, StopFocusHoldsTheCameraWhereItIs) {
  ctrl->FoucesTo({6, 10, -2});
  Frame(3);
  ctrl->StopFocus();
  EXPECT_FALSE(ctrl->InnerBlockDrag);
  const Vector3 held = position();
  // The target has to come back to the camera. Left at the old goal, it would pull the camera
  // there in the next frame, now that the flight is over.
  ExpectNear(ctrl->targetPos, held);
  Frame(10);
  ExpectNear(position(), held);
}

TEST_F(CameraControllerFocusTest, FocusMovePutsAGoalAboveTheGroundUnderTheChosenScreenPoint) {
  struct Case {
    Vector3 goal;
    Vector2 rate;
    float groundY;
  };
  const Case cases[] = {
      {{3, 2, 5}, {0.3f, 0.6f}, 0},
      {{-4, 0, 2}, {0.5f, 0.5f}, 0},
      {{1, 4, 9}, {0.7f, 0.2f}, 1.5f},
  };
  for (const Case& c : cases) {
    ctrl->GroundY = c.groundY;
    // Focusing slides the camera at its present height, so only x and z of the target may differ.
    const float height = position().y;
    ctrl->FocusMove(c.goal, c.rate);
    EXPECT_TRUE(ctrl->InnerBlockDrag);
    EXPECT_FLOAT_EQ(ctrl->targetPos.y, height);
    // Placed directly, because an eased flight would stop up to a tenth short and blur the
    // projection below.
    ctrl->SetCameraPos(ctrl->targetPos, true);
    Vector3 seen = camera->WorldToViewportPoint(c.goal);
    // The rate is a fraction of the screen: {0.3, 0.6} wants the goal at 0.3 of the width and 0.6
    // of the height.
    EXPECT_NEAR(seen.x, c.rate.x, 1e-3f);
    EXPECT_NEAR(seen.y, c.rate.y, 1e-3f);
  }
}

TEST_F(CameraControllerFocusTest, FocusMoveAlongTheGroundPlaneIsIgnored) {
  camera->transform()->SetLocalEulerAngles({0, 0, 0});
  // The level view runs inside the plane y = 10 and never crosses it at one point, so there is no
  // place to aim for. The call must then leave both the target and the drag block alone.
  ctrl->GroundY = 10;
  const Vector3 start = ctrl->targetPos;
  ctrl->FocusMove({5, 10, 20});
  EXPECT_FALSE(ctrl->InnerBlockDrag);
  ExpectNear(ctrl->targetPos, start);
}

TEST_F(CameraControllerFocusTest, APositionSetKeepsInsideTheAreaUnlessOuterIsAllowed) {
  ViewableCameraArea* area = Square("Area", 10);
  ctrl->AreaMaxSize = area;
  ctrl->AreaMinSize = area;
  ctrl->SetCameraPos({30, 10, 4}, false);
  ExpectNear(position(), {30, 10, 4});  // the range is off
  ctrl->EnableViewBlockRange = true;
  ctrl->SetCameraPos({30, 10, 4}, true);
  ExpectNear(position(), {30, 10, 4});
  ctrl->SetCameraPos({30, 10, 4}, false);
  ExpectNear(position(), {10, 10, 4});
  // x is cut from 30 to 10 while z = 4 is already inside. The target is cut too, or the next frame
  // would carry the camera back out.
  ExpectNear(ctrl->targetPos, {10, 10, 4});
}

TEST_F(CameraControllerFocusTest, NothingMovesWhileTheUpdateIsOff) {
  ctrl->OpenCameraUpdate = false;
  // Both requests are accepted, but it is the frame update that carries them out, so nothing may
  // change.
  ctrl->FoucesTo({6, 10, -2});
  ctrl->SetCameraView(20);
  const Vector3 start = position();
  Frame(10);
  ExpectNear(position(), start);
  EXPECT_FLOAT_EQ(camera->fieldOfView, 30);
}

TEST(CameraControllerWithoutCamera, WarnsAndSwitchesItselfOff) {
  // The sink has to exist before AddComponent, because the controller logs its warning while it is
  // being added.
  engine::CapturingLogSink log;
  engine::GameObject* go = engine::GameObject::Create("NoCamera");
  auto* ctrl = go->AddComponent<CameraController>();
  EXPECT_TRUE(log.Contains(engine::LogType::Warning, "挂载错误，身上没有摄像机"));
  EXPECT_FALSE(ctrl->enabled());
  engine::Scene::Current().Step(1.0f / 60);  // a disabled controller is never stepped
  // This test has no fixture, so it clears the shared current scene itself; otherwise the object
  // would remain for the next test.
  engine::Scene::DestroyCurrent();
}

}  // namespace
}  // namespace camera_test
