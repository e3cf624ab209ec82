// The auto-rotator turns its object toward its motion with a short turn, ignores vertical motion and
// heading changes within a degree, and lets a turn complete when switched off by StopAndDisable.
#include <gtest/gtest.h>

#include <cmath>

#include "actors/RobotAutoRotateProxy.h"
#include "engine/TweenFixture.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace rw {
namespace {

using engine::Vector3;
constexpr float kFrame = 1.0f / 60;

Vector3 Heading(float degrees) {
  const float rad = degrees * 3.14159265f / 180;
  return {std::sin(rad), 0, std::cos(rad)};
}

float Yaw(const RobotAutoRotateProxy* rotator) {
  return RobotAutoRotateProxy::FixAngle(rotator->transform()->eulerAngles().y);
}

class AutoRotateTest : public engine::TweenFixture {
 protected:
  void SetUp() override {
    TweenFixture::SetUp();
    object = engine::GameObject::Create("Truck");
    rotator = object->AddComponent<RobotAutoRotateProxy>();
    Step(kFrame);
  }
  engine::GameObject* object = nullptr;
  RobotAutoRotateProxy* rotator = nullptr;
};

TEST_F(AutoRotateTest, AMovedObjectTurnsToFaceItsMotionOverAThirdOfASecond) {
  engine::Tweens::Move(object->transform(), {-5, 0, 0}, 2)->SetEase(engine::Ease::Linear);
  Steps(3, kFrame);
  EXPECT_TRUE(rotator->IsRotating());
  EXPECT_NEAR(rotator->TargetY(), -90, 1e-3);
  EXPECT_GT(Yaw(rotator), -90);
  Steps(20, kFrame);
  EXPECT_NEAR(Yaw(rotator), -90, 1e-2);
}

TEST_F(AutoRotateTest, VerticalMotionNeverTurns) {
  engine::Tweens::Move(object->transform(), {0, 3, 0}, 1)->SetEase(engine::Ease::Linear);
  Steps(70, kFrame);
  EXPECT_FALSE(rotator->HasTargetY());
  EXPECT_NEAR(Yaw(rotator), 0, 1e-3);
}

TEST_F(AutoRotateTest, AHeadingWithinADegreeOfTheTargetStartsNoNewTurn) {
  rotator->RotateToDirection(Heading(10), true);
  EXPECT_NEAR(Yaw(rotator), 10, 1e-3);
  // A frame's motion is far shorter than a unit, a jump far longer: the length never matters.
  for (const float length : {1.0f, 0.004f, 40.0f}) {
    for (const float within : {10.2f, 9.7f, 10.8f, 9.1f, 10.95f, 9.04f, 10.995f, 9.005f}) {
      SCOPED_TRACE(testing::Message() << within << " at length " << length);
      rotator->RotateToDirection(Heading(within) * length, false);
      EXPECT_NEAR(rotator->TargetY(), 10, 1e-3);
      EXPECT_FALSE(rotator->IsRotating());
    }
  }
  rotator->RotateToDirection(Heading(11.05f) * 0.004f, false);
  EXPECT_NEAR(rotator->TargetY(), 11.05f, 1e-3);
  EXPECT_TRUE(rotator->IsRotating());
  // Across the half turn the short way round is taken and the heading stays in (-180, 180].
  rotator->RotateToDirection(Heading(-179.5f), true);
  for (const float within : {179.8f, -179.8f, 179.6f, -178.55f}) {
    SCOPED_TRACE(within);
    rotator->RotateToDirection(Heading(within), false);
    EXPECT_NEAR(rotator->TargetY(), -179.5f, 1e-3);
  }
  rotator->RotateToDirection(Heading(178.45f), false);
  EXPECT_NEAR(rotator->TargetY(), 178.45f, 1e-3);
}

TEST_F(AutoRotateTest, StopAndDisableLetsTheTurnEndAndSwitchingOnStartsFromAFreshSample) {
  rotator->RotateToDirection(Heading(90), false);
  Steps(3, kFrame);
  rotator->StopAndDisable();
  object->transform()->SetPosition({0, 0, -4});
  Steps(30, kFrame);
  EXPECT_NEAR(Yaw(rotator), 90, 1e-2);

  rotator->RotateToDirection(Heading(-90), false);
  rotator->SetEnabled(true);
  EXPECT_FALSE(rotator->IsRotating());
  // The first step after switching on only samples the position, however far the object was moved.
  object->transform()->SetPosition({0, 0, 4});
  Step(kFrame);
  EXPECT_FALSE(rotator->HasTargetY());
  object->transform()->SetPosition({0, 0, 5});
  Step(kFrame);
  EXPECT_NEAR(rotator->TargetY(), 0, 1e-3);
}

}  // namespace
}  // namespace rw
