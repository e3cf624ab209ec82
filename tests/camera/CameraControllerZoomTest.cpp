#include <gtest/gtest.h>

#include <algorithm>

#include "camera/CameraSceneFixture.h"
#include "engine/input/InputSimulator.h"

namespace camera_test {
namespace {

using engine::InputSimulator;

class CameraControllerZoomTest : public CameraSceneFixture {
 protected:
  void SetUp() override {
    CameraSceneFixture::SetUp();
    ViewableCameraArea* everywhere = Square("Everywhere", 1000);
    ctrl->AreaMaxSize = everywhere;
    ctrl->AreaMinSize = everywhere;
  }

  // The size a pinch should give: the change in finger distance, scaled by the sensitivity over
  // the screen width, taken off the size and kept within the limits.
  float PinchedSize(float start, float distanceChange) const {
    float width = static_cast<float>(engine::Screen::width);
    return std::clamp(start - distanceChange * ctrl->RollerSensitivity / width, ctrl->minGraphicSize,
                      ctrl->maxGraphicSize);
  }

  float WheeledSize(float start, float notches) const {
    return std::clamp(start - notches * CameraController::kWheelAxisPerNotch * ctrl->RollerSensitivity,
                      ctrl->minGraphicSize, ctrl->maxGraphicSize);
  }

  // Two fingers 400 pixels apart on the middle row.
  static void PutTwoFingers() {
    InputSimulator::TouchDown(0, {300, 1000});
    InputSimulator::TouchDown(1, {700, 1000});
    Frame();
  }

  // The half size of the square area between half 5 (smallest size) and 15 (largest) at `size`.
  float HalfAt(float size) const {
    float rate =
        std::clamp((size - ctrl->minGraphicSize) / (ctrl->maxGraphicSize - ctrl->minGraphicSize), 0.0f, 1.0f);
    return 5 + (15 - 5) * rate;
  }

  void UseGrowingArea() {
    ctrl->AreaMinSize = Square("Small", 5, 0, -10);
    ctrl->AreaMaxSize = Square("Large", 15, 0, -10);
  }
};

TEST_F(CameraControllerZoomTest, APinchZoomsByTheChangeInFingerDistanceWithinTheLimits) {
  engine::Input::touchSupported = true;
  struct Case {
    float start;
    std::vector<float> secondFingerX;  // where finger 1 moves, frame by frame
  };
  const Case cases[] = {
      {30, {800}},       // spread by 100: in by 4
      {30, {600}},       // together by 100: out by 4
      {30, {750, 800}},  // spread in two steps: the same 4
      {17, {800}},       // stops at the smallest size
      {38, {600}},       // stops at the largest size
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    ctrl->SetOrSize(c.start);
    PutTwoFingers();
    EXPECT_TRUE(ctrl->isZooming);
    EXPECT_FLOAT_EQ(ctrl->OrSize(), c.start);
    float expected = c.start;
    float distance = 400;
    for (float x : c.secondFingerX) {
      InputSimulator::TouchMove(1, {x, 1000});
      Frame();
      expected = PinchedSize(expected, (x - 300) - distance);
      distance = x - 300;
    }
    EXPECT_NEAR(ctrl->OrSize(), expected, 1e-4f);
    InputSimulator::TouchUp(0, {300, 1000});
    InputSimulator::TouchUp(1, {c.secondFingerX.back(), 1000});
    Frame(2);
    EXPECT_FALSE(ctrl->isZooming);
    ExpectNear(ctrl->targetPos, position());
  }
}

TEST_F(CameraControllerZoomTest, APinchPullsTheTargetIntoTheAreaOfTheNewSizeAndEasesThere) {
  engine::Input::touchSupported = true;
  UseGrowingArea();
  ctrl->SetOrSize(40);
  ctrl->SetCameraPos({12, 10, -10}, true);
  PutTwoFingers();
  const Vector3 before = position();
  InputSimulator::TouchMove(1, {1200, 1000});  // spread by 500: in by 20
  Frame();
  const float size = PinchedSize(40, 500);
  ASSERT_NEAR(ctrl->OrSize(), size, 1e-4f);
  ExpectNear(ctrl->targetPos, {HalfAt(size), 10, -10});
  EXPECT_TRUE(ctrl->zoomLimitEasing);
  ExpectNear(position(), Vector3::Lerp(before, ctrl->targetPos, 10 * kFrame));
  Frame(90);
  EXPECT_LT(Vector3::Distance(position(), ctrl->targetPos), 0.1f);
  EXPECT_FALSE(ctrl->zoomLimitEasing);
}

TEST_F(CameraControllerZoomTest, AfterAPinchTheRemainingFingerDragsOnFromWhereItIs) {
  engine::Input::touchSupported = true;
  ctrl->zoomSmoothSpeed = 0;  // the view keeps its size, so ground points stay put between frames
  InputSimulator::TouchDown(0, {500, 900});
  Frame();
  ASSERT_TRUE(ctrl->inDrag);
  InputSimulator::TouchDown(1, {700, 900});
  Frame();
  InputSimulator::TouchMove(1, {800, 900});
  Frame();
  InputSimulator::TouchUp(1, {800, 900});
  Frame(2);
  ASSERT_FALSE(ctrl->isZooming);
  const Vector3 grabbed = GroundUnder({500, 900});
  ExpectNear(ctrl->DragPos, grabbed);

  const Vector3 start = position();
  const Vector3 under = GroundUnder({500, 1100});
  InputSimulator::TouchMove(0, {500, 1100});
  Frame();
  ExpectNear(position(), grabbed + (start - under));
}

TEST_F(CameraControllerZoomTest, TheWheelZoomsByNotchesWithinTheLimits) {
  struct Case {
    float start;
    float notches;
  };
  for (const Case c : {Case{30, 1}, Case{30, -2}, Case{16, 1}, Case{39, -1}}) {
    SCOPED_TRACE(c.notches);
    ctrl->SetOrSize(c.start);
    InputSimulator::Wheel(c.notches);
    Frame();
    EXPECT_NEAR(ctrl->OrSize(), WheeledSize(c.start, c.notches), 1e-4f);
    Frame();  // the wheel's scroll lasts one frame
    EXPECT_NEAR(ctrl->OrSize(), WheeledSize(c.start, c.notches), 1e-4f);
  }
}

TEST_F(CameraControllerZoomTest, OnlyZoomingOutWithTheWheelPullsTheTargetIn) {
  UseGrowingArea();
  ctrl->SetOrSize(40);
  ctrl->SetCameraPos({12, 10, -10}, true);

  InputSimulator::Wheel(4);  // in, to 24: the target lies outside the smaller area and stays there
  Frame();
  ASSERT_NEAR(ctrl->OrSize(), WheeledSize(40, 4), 1e-4f);
  ASSERT_LT(HalfAt(ctrl->OrSize()), 12);
  ExpectNear(ctrl->targetPos, {12, 10, -10});
  EXPECT_FALSE(ctrl->zoomLimitEasing);

  InputSimulator::Wheel(-1);  // out, to 28: still outside, now pulled in
  Frame();
  const float size = WheeledSize(WheeledSize(40, 4), -1);
  ASSERT_NEAR(ctrl->OrSize(), size, 1e-4f);
  ExpectNear(ctrl->targetPos, {HalfAt(size), 10, -10});
  EXPECT_TRUE(ctrl->zoomLimitEasing);
}

TEST_F(CameraControllerZoomTest, NothingZoomsWhileZoomingIsOff) {
  ctrl->OpenCameraZoom = false;
  InputSimulator::Wheel(2);
  Frame();
  EXPECT_FLOAT_EQ(ctrl->OrSize(), 30);
  engine::Input::touchSupported = true;
  PutTwoFingers();
  InputSimulator::TouchMove(1, {800, 1000});
  Frame();
  EXPECT_FLOAT_EQ(ctrl->OrSize(), 30);
  EXPECT_FALSE(ctrl->isZooming);
}

TEST_F(CameraControllerZoomTest, SizeSettersClampToTheLimits) {
  ctrl->SetCameraView(100);
  EXPECT_FLOAT_EQ(ctrl->OrSize(), 40);
  ctrl->SetCameraView(3);
  EXPECT_FLOAT_EQ(ctrl->OrSize(), 15);

  // A new largest size applies to the own camera at once and leaves the child camera alone.
  ctrl->SetmaxGraphicSize(25, 33);
  EXPECT_FLOAT_EQ(ctrl->maxGraphicSize, 25);
  EXPECT_FLOAT_EQ(ctrl->OrSize(), 25);
  EXPECT_FLOAT_EQ(camera->fieldOfView, 25);
  EXPECT_FLOAT_EQ(child->fieldOfView, 30);
}

}  // namespace
}  // namespace camera_test
