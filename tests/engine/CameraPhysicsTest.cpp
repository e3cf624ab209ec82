/*
 * Camera projection and physics raycasts are checked against values worked out by hand. The
 * fixture puts a 60 degree camera at the origin looking along +z on a portrait screen, and tests
 * place boxes in front of it. Rays come from the camera or are written out directly. All objects
 * live in the current scene, which is destroyed after each test.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/device/Device.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

class CameraPhysicsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Screen::Reset();  // 1080 x 1920
    GameObject* go = GameObject::Create("Main Camera");
    go->SetTag("MainCamera");
    camera = go->AddComponent<Camera>();
    camera->fieldOfView = 60;
  }
  void TearDown() override { Scene::DestroyCurrent(); }

  // The collider keeps its default size, a unit cube around the position, so its front face lies
  // 0.5 before the centre.
  GameObject* Box(const char* name, Vector3 position, int layer = 0) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(position);
    go->SetLayer(layer);
    go->AddComponent<BoxCollider>();
    return go;
  }

  // Belongs to the scene and is gone after TearDown.
  Camera* camera = nullptr;
};

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST_F(CameraPhysicsTest, ProjectsThroughTheFieldOfView) {
  EXPECT_EQ(Camera::main(), camera);
  ExpectNear(camera->WorldToViewportPoint({0, 0, 10}), {0.5f, 0.5f, 10});
  // Half of the 60 degree vertical angle: at depth 10 the top edge is at 10 * tan(30) = 5.77. The
  // width follows from the aspect, 5.77 * 0.5625 = 3.25.
  float top = 10 * std::tan(30 * kDeg2Rad);
  ExpectNear(camera->WorldToViewportPoint({0, top, 10}), {0.5f, 1.0f, 10});
  float right = top * 1080.0f / 1920.0f;
  ExpectNear(camera->WorldToScreenPoint({right, 0, 10}), {1080, 960, 10}, 0.05f);

  // A moved and turned camera has no simple expected values, so the point goes to the viewport and
  // back instead.
  camera->transform()->SetPosition({3, 20, -5});
  camera->transform()->SetLocalEulerAngles({50, 30, 0});
  Vector3 world{7, 1, 9};
  Vector3 viewport = camera->WorldToViewportPoint(world);
  ExpectNear(camera->ViewportToWorldPoint(viewport), world, 1e-2f);
}

// The far box is created first, so returning the first match instead of the nearest would fail.
// Its front face is at 19.5, which a limit of 15 does not reach.
TEST_F(CameraPhysicsTest, ARayHitsTheNearestColliderOnTheMaskedLayers) {
  LayerMask::SetLayerName(8, "WorldUI");
  Box("Far", {0, 0, 20}, 8);
  GameObject* near = Box("Near", {0, 0, 10}, 0);
  Ray ray = camera->ScreenPointToRay({540, 960, 0});
  ExpectNear(ray.direction, {0, 0, 1});

  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(ray, hit, 200));
  EXPECT_EQ(hit.collider->gameObject(), near);
  EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);

  ASSERT_TRUE(Physics::Raycast(ray, hit, 200, LayerMask::GetMask("WorldUI")));
  EXPECT_EQ(hit.collider->gameObject()->name(), "Far");
  EXPECT_FALSE(Physics::Raycast(ray, hit, 15, LayerMask::GetMask("WorldUI")));  // beyond the distance
  // An unknown layer name adds no bit to the mask.
  EXPECT_EQ(LayerMask::GetMask("NoSuchLayer"), 0);
}

TEST_F(CameraPhysicsTest, TriggersInactiveOrScaledAwayObjectsAndMissesAreNotHit) {
  GameObject* trigger = Box("Trigger", {0, 0, 5});
  trigger->GetComponent<BoxCollider>()->SetTrigger(true);
  Box("Hidden", {0, 0, 8})->SetActive(false);
  // Closed by scale, as a panel's card is: nothing to hit, though its inverse spans everything.
  Box("Closed", {0, 0, 9})->transform()->SetLocalScale({0, 0, 0});
  // With no height, its inverse scale in y is unusable. The ray 5 units above it must still miss.
  Box("Flattened", {30, 0, 9})->transform()->SetLocalScale({1, 0, 1});
  GameObject* rotated = Box("Rotated", {3, 0, 10});
  rotated->transform()->SetLocalEulerAngles({0, 45, 0});
  // Half the side is now 1, so the corner turned towards the ray is sqrt(2) before the centre: 10
  // - 1.414 = 8.586.
  rotated->transform()->SetLocalScale({2, 2, 2});

  RaycastHit hit;
  // This ray runs through the trigger, the hidden box and the closed one; the rotated box begins
  // at about x = 1.59, out of its way.
  EXPECT_FALSE(Physics::Raycast({{0, 0, 0}, {0, 0, 1}}, hit, 100));
  EXPECT_FALSE(Physics::Raycast({{30, 5, 0}, {0, 0, 1}}, hit, 100));
  ASSERT_TRUE(Physics::Raycast({{3, 0, 0}, {0, 0, 1}}, hit, 100));
  EXPECT_NEAR(hit.distance, 10 - std::sqrt(2.0f), 1e-3f);  // the corner of the turned, doubled box
}

}  // namespace
}  // namespace engine
