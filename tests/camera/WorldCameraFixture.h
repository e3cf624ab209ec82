#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"
#include "engine/input/Input.h"
#include "engine/scene/Camera.h"
#include "framework/Util.h"
#include "harness/GameHarness.h"
#include "world/WorldViewMgr.h"
#include "world/camera/CameraMgr.h"

namespace rw::test {

using engine::Vector2;
using engine::Vector3;
using Quenvar::QVCamera::CameraController;
using Quenvar::QVCamera::ViewableCameraArea;

inline void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The booted game with its world camera; frames are 1/60 s.
class WorldCameraFixture : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  void TearDown() override { engine::Input::touchSupported = false; }

  static CameraMgr& Cameras() { return CameraMgr::Instance(); }
  static CameraController& Ctrl() { return *Cameras().cameraCtrl; }
  static engine::Camera& MainCamera() { return *Cameras().m_camera; }
  static engine::Camera& UiCamera() { return *Cameras().uiCamera; }
  static Vector3 Position() { return MainCamera().transform()->position(); }

  // Square camera areas on the children of the world's "CameraArea" object, as a world template
  // would give them: half size `largest` at the largest view, `smallest` at the smallest.
  static void GiveCameraAreas(float atLargestView, float atSmallestView) {
    engine::Transform* area = WorldViewMgr::Instance().GetCameraArea();
    ASSERT_NE(area, nullptr);
    ASSERT_GE(area->childCount(), 2);
    const float halves[] = {atLargestView, atSmallestView};
    for (int i = 0; i < 2; ++i) {
      auto* square = Util::AddMissingComponent<ViewableCameraArea>(area->GetChild(i)->gameObject());
      const float h = halves[i];
      square->innerRightBot = {h, -h};
      square->innerLeftBot = {-h, -h};
      square->innerLeftTop = {-h, h};
      square->innerRightTop = {h, h};
    }
    Cameras().ResetCamera();
  }

  // The centre (x, z) and half size of the inner square area at the controller's current size.
  static void InnerSquare(Vector2& centre, float& half) {
    const CameraController& ctrl = Ctrl();
    const ViewableCameraArea& large = *ctrl.AreaMaxSize;
    const ViewableCameraArea& small = *ctrl.AreaMinSize;
    const float rate = std::clamp(
        (ctrl.OrSize() - ctrl.minGraphicSize) / (ctrl.maxGraphicSize - ctrl.minGraphicSize), 0.0f, 1.0f);
    const Vector3 a = small.transform()->position();
    const Vector3 b = large.transform()->position();
    centre = {a.x + (b.x - a.x) * rate, a.z + (b.z - a.z) * rate};
    half = small.innerRightBot.x + (large.innerRightBot.x - small.innerRightBot.x) * rate;
  }

  static bool InsideInnerArea(Vector3 point, float tolerance = 1e-3f) {
    Vector2 centre;
    float half = 0;
    InnerSquare(centre, half);
    return std::fabs(point.x - centre.x) <= half + tolerance &&
           std::fabs(point.z - centre.y) <= half + tolerance;
  }

  // The point of the plane y = planeY under a screen pixel.
  static Vector3 GroundUnder(Vector2 pixel, float planeY) {
    engine::Ray ray = MainCamera().ScreenPointToRay({pixel.x, pixel.y, 0});
    return ray.GetPoint((planeY - ray.origin.y) / ray.direction.y);
  }

  GameHarness game;
};

}  // namespace rw::test
