/*
 * Feeds simulated fingers to a camera controller and checks how far the camera pans. The rule
 * under test is that the ground point grabbed at the press stays below the finger, unless an area
 * bound, screen UI, a switch or an unusable view ray prevents it. Input takes effect in the next
 * Frame(), so the tests place one event, step, and then compare the controller's target and the
 * camera's real position. A press needs its own frame before the move, since that frame records
 * the grabbed point.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "camera/CameraSceneFixture.h"
#include "engine/UiTestScene.h"
#include "engine/input/InputSimulator.h"
#include "world/camera/CameraTool.h"

namespace camera_test {
namespace {

using engine::InputSimulator;
using Quenvar::QVCamera::CameraTool;

class CameraControllerDragTest : public CameraSceneFixture {};

TEST_F(CameraControllerDragTest, TheGrabbedGroundPointStaysUnderTheFinger) {
  // BaseY is the height of the plane the finger grabs. The second value shows that the grab
  // follows it and does not assume zero.
  for (float baseY : {0.0f, 2.5f}) {
    SCOPED_TRACE(baseY);
    ctrl->BaseY = baseY;
    const Vector2 from{500, 800};
    const Vector2 to{650, 1100};
    const Vector3 start = position();
    const Vector3 grabbed = GroundUnder(from, baseY);

    InputSimulator::PointerDown(from);
    Frame();
    ASSERT_TRUE(ctrl->inDrag);
    ExpectNear(ctrl->DragPos, grabbed);

    const Vector3 under = GroundUnder(to, baseY);  // seen from where the camera still is
    InputSimulator::PointerMove(to);
    Frame();
    // The camera moves by the gap between the grabbed point and the point now under the finger.
    // Along x, with the camera at 0, the grab at 1 and the finger over 3, the target is 1 + (0 -
    // 3) = -2; the view shifts by -2 and the finger is over 1 again.
    const Vector3 expected = grabbed + (start - under);
    ExpectNear(ctrl->targetPos, expected);
    ExpectNear(position(), expected);
    ExpectNear(GroundUnder(to, baseY), grabbed);

    Frame(5);  // a finger held still keeps the camera where it is
    ExpectNear(position(), expected);
    InputSimulator::PointerUp(to);
    Frame();
    EXPECT_FALSE(ctrl->inDrag);
    ExpectNear(position(), expected);
  }
}

TEST_F(CameraControllerDragTest, ABoundedDragStopsAtTheAreaAndSpringsBackOnRelease) {
  // The inner square has half size 10 around (0, -10); the outer one reaches 10 beyond each corner
  // along its diagonal, a square of half size 10 + 10 / sqrt(2).
  const float inner = 10;
  const float outer = 10 + 10 / std::sqrt(2.0f);
  struct Case {
    bool easing;
    float dragBound;
  };
  // Without easing the drag stops at the inner square, x = -10. With easing it may stretch to the
  // outer one, x = -(10 + 7.07), about -17.07.
  for (const Case c : {Case{false, inner}, Case{true, outer}}) {
    SCOPED_TRACE(c.easing);
    ViewableCameraArea* area = Square("Area", inner, 0, -10);
    ctrl->AreaMaxSize = area;
    ctrl->AreaMinSize = area;
    ctrl->EnableViewBlockRange = true;
    ctrl->OpenEasing = c.easing;
    // The true flag allows a place outside the inner square; -16 lies between the two bounds.
    ctrl->SetCameraPos({-16, 10, -10}, true);

    const Vector2 from{100, 1000};
    const Vector2 to{900, 1000};
    const Vector3 raw = GroundUnder(from) + (position() - GroundUnder(to));
    ASSERT_LT(raw.x, -outer);  // the finger asks for more than either bound allows

    InputSimulator::PointerDown(from);
    Frame();
    InputSimulator::PointerMove(to);
    Frame();
    ExpectNear(ctrl->targetPos, {-c.dragBound, raw.y, raw.z});
    for (int i = 0; i < 30; ++i) {
      Frame();
      // Holding the finger still must not let the camera creep past the bound.
      EXPECT_GE(position().x, -c.dragBound - 1e-3f);
    }

    InputSimulator::PointerUp(to);
    // The release has no effect until the next frame, so this is still the stretched position.
    const Vector3 before = position();
    Frame();
    ExpectNear(ctrl->targetPos, {-inner, raw.y, raw.z});
    if (c.easing) {
      // It slides back by the easing fraction of the way each frame.
      ExpectNear(position(), Vector3::Lerp(before, ctrl->targetPos, 10 * kFrame));
      Frame(120);
    }
    // The tolerance is a tenth because an eased move stops once it is that close and does not land
    // exactly.
    ExpectNear(position(), ctrl->targetPos, 0.1f);
  }
}

TEST_F(CameraControllerDragTest, APressOnScreenUiDoesNotPanUnlessAllowed) {
  engine::test::UiTestScene::MakeEventSystem();
  engine::GameObject* canvas = engine::test::UiTestScene::MakeCanvas("Canvas");
  engine::test::UiTestScene::MakeImage("Panel", canvas->transform(), {0, 0}, {300, 300});
  const Vector2 on{500, 1000};
  // Both checks guard the setup: the panel has to be hit at the press point without covering the
  // whole screen.
  ASSERT_TRUE(CameraTool::ScenePosOnUI(on));
  ASSERT_FALSE(CameraTool::ScenePosOnUI({50, 100}));

  for (bool panOverUi : {false, true}) {
    SCOPED_TRACE(panOverUi);
    // The flag works in the opposite sense to panOverUi: when true, a press on UI starts no drag.
    ctrl->OpenDratAtPointUI = !panOverUi;
    const Vector3 start = position();
    InputSimulator::PointerDown(on);
    Frame();
    InputSimulator::PointerMove({700, 1000});
    Frame();
    EXPECT_EQ(ctrl->inDrag, panOverUi);
    EXPECT_EQ(position().x != start.x, panOverUi);
    InputSimulator::PointerUp({700, 1000});
    Frame();
  }
}

TEST_F(CameraControllerDragTest, APressWhoseViewRayRunsAlongThePlaneIsIgnored) {
  // Looking straight ahead, the centre row of the screen looks along the plane y = 10.
  ctrl->BaseY = 10;
  camera->transform()->SetLocalEulerAngles({0, 0, 0});
  const Vector3 start = position();
  InputSimulator::PointerDown({500, 1000});
  Frame();
  EXPECT_FALSE(ctrl->inDrag);
  InputSimulator::PointerMove({600, 1200});
  Frame();
  ExpectNear(ctrl->targetPos, start);
  ExpectNear(position(), start);
  // Meeting the plane means dividing by the ray's vertical part, which is zero here. An unguarded
  // result would be infinite or NaN and would spread into the camera position.
  EXPECT_TRUE(std::isfinite(ctrl->DragPos.x) && std::isfinite(ctrl->DragPos.z));
}

TEST_F(CameraControllerDragTest, NoDragWhileDraggingIsOffOrTwoFingersAreDown) {
  const Vector3 start = position();
  ctrl->OpenCameraDrag = false;
  InputSimulator::PointerDown({500, 800});
  Frame();
  InputSimulator::PointerMove({700, 900});
  Frame();
  ExpectNear(position(), start);
  InputSimulator::PointerUp({700, 900});
  Frame();

  ctrl->OpenCameraDrag = true;
  engine::Input::touchSupported = true;
  // With zooming off as well, any movement below could only come from panning with the first
  // finger.
  ctrl->OpenCameraZoom = false;
  InputSimulator::TouchDown(0, {500, 800});
  InputSimulator::TouchDown(1, {600, 800});
  Frame();
  InputSimulator::TouchMove(0, {700, 900});
  Frame();
  ExpectNear(position(), start);
}

}  // namespace
}  // namespace camera_test
