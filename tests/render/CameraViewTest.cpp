/*
 * Checks that CameraView places points and culls spheres in agreement with the scene's Camera.
 * Each test runs once in perspective and once orthographic, with the same tilted, off-centre
 * camera and a 540 by 960 screen.
 */
#include <gtest/gtest.h>

#include "engine/device/Device.h"
#include "engine/render/CameraView.h"
#include "engine/scene/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine::render {
namespace {

class CameraViewTest : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    // Screen is static: it is set before a view is made from its size, and reset in TearDown.
    Screen::width = 540;
    Screen::height = 960;
    GameObject* object = GameObject::Create("Main Camera");
    camera = object->AddComponent<Camera>();
    camera->fieldOfView = 50;
    camera->orthographic = GetParam();
    camera->orthographicSize = 8;
    object->transform()->SetPosition({3, 12, -9});
    object->transform()->SetLocalEulerAngles({35, 20, 0});
  }
  void TearDown() override {
    Scene::DestroyCurrent();
    Screen::Reset();
  }

  Camera* camera = nullptr;
};

// The drawn scene and the engine's ray casts and world-space canvases must agree on where a point is.
TEST_P(CameraViewTest, PlacesPointsWhereTheCameraDoes) {
  CameraView view(*camera, Screen::width, Screen::height);
  for (Vector3 world : {Vector3{0, 0, 0}, Vector3{5, 1, 3}, Vector3{-6, 0, 10}, Vector3{3, 12, 20}}) {
    Vector3 screen = camera->WorldToScreenPoint(world);
    Vector3 local = view.worldToCamera().Apply(world);
    Vector2 pixel = view.ToPixels(local);
    EXPECT_NEAR(local.z, screen.z, 1e-3f);
    EXPECT_NEAR(pixel.x, screen.x, 0.05f);
    // The camera's screen y counts up from the bottom and the view's pixels count down from the
    // top, so a screen y of 900 is pixel 60.
    EXPECT_NEAR(pixel.y, static_cast<float>(Screen::height) - screen.y, 0.05f);
  }
}

TEST_P(CameraViewTest, KeepsSpheresThatReachIntoTheView) {
  CameraView view(*camera, Screen::width, Screen::height);
  Vector3 ahead = camera->ViewportToWorldPoint({0.5f, 0.5f, 20});
  // The right edge is at viewport x 1, so this centre lies a fifth of the view's width outside it:
  // radius 0.5 stays out, radius 5 reaches in.
  Vector3 pastRightEdge = camera->ViewportToWorldPoint({1.2f, 0.5f, 20});
  Vector3 behind = camera->ViewportToWorldPoint({0.5f, 0.5f, -5});
  auto visible = [&](Vector3 world, float radius) {
    return view.SphereVisible(view.worldToCamera().Apply(world), radius);
  };
  EXPECT_TRUE(visible(ahead, 0.5f));
  EXPECT_FALSE(visible(behind, 0.5f));
  EXPECT_FALSE(visible(pastRightEdge, 0.5f));
  EXPECT_TRUE(visible(pastRightEdge, 5));
  // Straight ahead on the view's axis, so only the distance can hide it.
  EXPECT_FALSE(visible(camera->ViewportToWorldPoint({0.5f, 0.5f, 2000}), 1));
}

std::string ProjectionName(const ::testing::TestParamInfo<bool>& orthographic) {
  return orthographic.param ? "Orthographic" : "Perspective";
}

INSTANTIATE_TEST_SUITE_P(Projections, CameraViewTest, ::testing::Values(false, true), ProjectionName);

}  // namespace
}  // namespace engine::render
