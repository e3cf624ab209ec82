#pragma once

#include <gtest/gtest.h>

#include <optional>

#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/device/Device.h"
#include "engine/input/Input.h"
#include "engine/scene/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "world/camera/CameraController.h"
#include "world/camera/ViewableCameraArea.h"

namespace camera_test {

using engine::Vector2;
using engine::Vector3;
using Quenvar::QVCamera::CameraController;
using Quenvar::QVCamera::ViewableCameraArea;

// A bare scene with a 1000 x 2000 screen and a perspective camera looking down at 45 degrees from
// (0, 10, -10), carrying the controller and a child camera. Frames are 1/60 s.
class CameraSceneFixture : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  void SetUp() override {
    engine::Screen::width = 1000;
    engine::Screen::height = 2000;
    engine::Input::Reset();
    engine::GameObject* go = engine::GameObject::Create("Main Camera");
    go->SetTag("MainCamera");
    go->transform()->SetPosition({0, 10, -10});
    go->transform()->SetLocalEulerAngles({45, 0, 0});
    camera = go->AddComponent<engine::Camera>();
    camera->fieldOfView = 30;
    child = engine::GameObject::Create("UICamera", go->transform())->AddComponent<engine::Camera>();
    child->fieldOfView = 30;
    ctrl = go->AddComponent<CameraController>();
  }

  void TearDown() override {
    engine::Scene::DestroyCurrent();
    engine::Input::Reset();
    engine::Input::touchSupported = false;
    engine::Screen::Reset();
    engine::Canvas::SetWorldToScreen({});
    engine::Time::Reset();
  }

  static void Frame(int count = 1) {
    for (int i = 0; i < count; ++i) engine::Scene::Current().Step(kFrame);
  }

  // A square area of half size `half` around (cx, cz), with the default edge range of 10.
  static ViewableCameraArea* Square(const char* name, float half, float cx = 0, float cz = 0) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform()->SetPosition({cx, 0, cz});
    auto* area = go->AddComponent<ViewableCameraArea>();
    area->innerRightBot = {half, -half};
    area->innerLeftBot = {-half, -half};
    area->innerLeftTop = {-half, half};
    area->innerRightTop = {half, half};
    return area;
  }

  // The point of the plane y = planeY under a screen pixel, from the camera's own ray.
  Vector3 GroundUnder(Vector2 pixel, float planeY = 0) const {
    engine::Ray ray = camera->ScreenPointToRay({pixel.x, pixel.y, 0});
    float t = (planeY - ray.origin.y) / ray.direction.y;
    return ray.GetPoint(t);
  }

  Vector3 position() const { return camera->transform()->position(); }

  engine::Camera* camera = nullptr;
  engine::Camera* child = nullptr;
  CameraController* ctrl = nullptr;
};

inline void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace camera_test
