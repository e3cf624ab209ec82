/*
 * Tests three helpers: the arc computed by EMath::Parabola, effects that return themselves to the
 * ObjectPool, and objects that turn with the main camera. The arc is plain arithmetic and needs no
 * scene. The other two work while the scene steps, so their tests change a transform, run a number
 * of frames and then compare world angles or pool state. World angles matter because parents are
 * turned on purpose.
 */
#include <gtest/gtest.h>

#include "engine/anim/ParticleSystem.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SingletonStorage.h"
#include "framework/AutoRecycleFX.h"
#include "framework/EMath.h"
#include "framework/LookAtCamera.h"
#include "framework/ObjectPool.h"
#include "harness/TempDataDir.h"

namespace rw {
namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

TEST(EMathTest, TheArcStartsAndEndsOnTheLineAndPeaksInTheMiddle) {
  struct Case {
    float t;
    Vector3 expected;
  };
  const Vector3 start{0, 1, 0}, end{4, 3, 8};
  // The expected height is that of the line from start to end plus a lift of 4 * 2 * t * (1 - t).
  // At t = 0.25 the line is at 1.5 and the lift is 1.5; at t = 1.5 the line stays at 3 and the
  // lift is -6.
  for (Case c : {Case{0, start}, Case{1, end}, Case{0.5f, {2, 2 + 2, 4}}, Case{0.25f, {1, 1.5f + 1.5f, 2}},
                 // Beyond the ends the line stops but the lift goes on, below the line.
                 Case{1.5f, {4, 3 - 6, 8}}, Case{-0.5f, {0, 1 - 6, 0}}}) {
    Vector3 p = EMath::Parabola(start, end, 2.0f, c.t);
    EXPECT_NEAR(p.x, c.expected.x, 1e-5) << c.t;
    EXPECT_NEAR(p.y, c.expected.y, 1e-5) << c.t;
    EXPECT_NEAR(p.z, c.expected.z, 1e-5) << c.t;
  }
  // In the flat overload the lift goes into y. The line lies at 0, so the middle shows the bare
  // height of 3.
  Vector2 flat = EMath::Parabola(Vector2{0, 0}, Vector2{10, 0}, 3.0f, 0.5f);
  EXPECT_NEAR(flat.x, 5, 1e-5);
  EXPECT_NEAR(flat.y, 3, 1e-5);
}

// Each test starts with a Spark template, an effect of 0.3 seconds that keeps its angle, and with
// an initialised pool. The clean-up drops scene, singletons and cached templates, so that no
// object passes into the next test.
class SceneHelpersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    data.Write("Prefab/Particle/Spark.json",
               R"({"name": "Spark", "components": [
                    {"type": "AutoRecycleFX", "fixedAngle": true},
                    {"type": "ParticleSystem", "duration": 0.3, "stopAction": "Callback"}]})");
    engine::Resources::SetDataDirectory(data.path());
    ObjectPool::Instance().Init();
  }
  void TearDown() override {
    engine::Scene::DestroyCurrent();
    engine::SingletonRegistry::ResetAll();
    engine::Resources::ClearCache();
  }
  // One frame advances the scene by 0.1 seconds.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine::Scene::Current().Step(0.1f);
  }
  engine::test::TempDataDir data;
};

TEST_F(SceneHelpersTest, AnEffectGoesBackToThePoolWhenItStops) {
  GameObject* holder = GameObject::Create("Holder");
  GameObject* fx = ObjectPool::Instance().Get("Particle", "Spark", holder->transform(), true);
  ASSERT_NE(fx, nullptr);
  // Runs 0.4 seconds, past the effect's duration of 0.3.
  Frames(4);
  EXPECT_FALSE(fx->activeSelf());
  EXPECT_EQ(fx->transform()->parent(), ObjectPool::Instance().PoolTrans());
  // The same object comes back, so it was filed for reuse and not just switched off.
  EXPECT_EQ(ObjectPool::Instance().Get("Particle", "Spark", holder->transform(), true), fx);
}

TEST_F(SceneHelpersTest, AFixedEffectKeepsItsOrientationWhileItsParentTurns) {
  GameObject* holder = GameObject::Create("Holder");
  GameObject* fx = ObjectPool::Instance().Get("Particle", "Spark", holder->transform(), true);
  holder->transform()->SetLocalEulerAngles({0, 90, 0});
  Frames(1);
  // A child that merely followed its parent would be at 90 here.
  EXPECT_NEAR(fx->transform()->eulerAngles().y, 0, 1e-3);

  // Unfixed, it turns with its parent: 45 degrees back, from 0 to 315.
  fx->GetComponent<AutoRecycleFX>()->fixedAngle = false;
  // Holding the world angle at 0 under a parent at 90 left a local angle of -90. With the parent
  // at 45 that makes 45 - 90 = -45, which reads as 315.
  holder->transform()->SetLocalEulerAngles({0, 45, 0});
  Frames(1);
  EXPECT_NEAR(fx->transform()->eulerAngles().y, 315, 1e-3);

  // Fixed again to other angles: it keeps those from the next late step (the effect plays on).
  fx->GetComponent<engine::ParticleSystem>()->duration = 1;
  auto* recycle = fx->GetComponent<AutoRecycleFX>();
  recycle->fixedAngle = true;
  // A world angle: the parent is still at 45, yet 30 is expected below.
  recycle->defaultAngle = {0, 30, 0};
  Frames(1);
  EXPECT_NEAR(fx->transform()->eulerAngles().y, 30, 1e-3);
}

TEST_F(SceneHelpersTest, ABillboardTurnsWithTheMainCamera) {
  GameObject* cameraObject = GameObject::Create("Main Camera");
  cameraObject->SetTag("MainCamera");
  cameraObject->AddComponent<engine::Camera>();
  cameraObject->transform()->SetLocalEulerAngles({40, 30, 0});
  GameObject* parent = GameObject::Create("Turned");
  // Applying the camera's angles as local ones would leave the sign turned by the parent's 120
  // degrees as well.
  parent->transform()->SetLocalEulerAngles({0, 120, 0});
  GameObject* sign = GameObject::Create("Sign", parent->transform());
  sign->AddComponent<LookAtCamera>();
  Frames(1);
  Vector3 euler = sign->transform()->eulerAngles();
  // The sign takes over the camera's own angles; it does not aim at the camera's position.
  EXPECT_NEAR(euler.x, 40, 1e-2);
  EXPECT_NEAR(euler.y, 30, 1e-2);

  // Facing the camera already, it still turns back when its parent turns, and follows the camera.
  struct Turn {
    GameObject* turned;
    Vector3 euler;
  };
  // First only the parent turns, so the sign must stay at the camera's 40 and 30. Then the camera
  // turns while the parent remains at 200.
  for (const Turn& turn : {Turn{parent, {0, 200, 0}}, Turn{cameraObject, {25, 80, 0}}}) {
    turn.turned->transform()->SetLocalEulerAngles(turn.euler);
    Frames(1);
    euler = sign->transform()->eulerAngles();
    // Read in each round, because the second one moves the target.
    const Vector3 camera = cameraObject->transform()->eulerAngles();
    EXPECT_NEAR(euler.x, camera.x, 1e-2);
    EXPECT_NEAR(euler.y, camera.y, 1e-2);
  }
}

}  // namespace
}  // namespace rw
