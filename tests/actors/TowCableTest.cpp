// The tow cable in the running game: hooked between two points it grows to their distance over
// 0.3 s from the scale it had, then follows both ends every frame; recycled it lets go of them.
#include <gtest/gtest.h>

#include <cmath>

#include "actors/items/LadderLineProxy.h"
#include "engine/scene/GameObject.h"
#include "framework/ObjectPool.h"
#include "harness/GameHarness.h"

namespace rw {
namespace {

using engine::GameObject;
using engine::Vector3;

class TowCableTest : public ::testing::TestWithParam<float> {
 protected:
  TowCableTest() {
    start = GameObject::Create("CableStart");
    finish = GameObject::Create("CableFinish");
    start->transform()->SetPosition({1, 2, 3});
    finish->transform()->SetPosition({1, 2, 3 + GetParam()});
    GameObject* object = ObjectPool::Instance().Get("Item", "Cable", false);
    cable = object->GetComponent<LadderLineProxy>();
    object->transform()->SetLocalScale(Vector3::one());
  }
  float Length() const { return cable->transform()->localScale().z; }

  test::GameHarness game;
  GameObject* start = nullptr;
  GameObject* finish = nullptr;
  LadderLineProxy* cable = nullptr;
};

TEST_P(TowCableTest, GrowsToItsLengthOverAThirdOfASecondThenFollowsBothEnds) {
  const float length = GetParam();
  cable->SetLine(start->transform(), finish->transform());
  EXPECT_FALSE(cable->CanUpdateScale());
  // An end that moves while the cable grows changes where it lies, not how long it grows.
  finish->transform()->SetPosition({1, 2, 3 + 2 * length});
  game.RunSeconds(0.15);
  EXPECT_NEAR(Length(), 1 + (length - 1) * 0.5f, 0.05f);
  EXPECT_NEAR((cable->transform()->position() - start->transform()->position()).magnitude(), 0, 1e-5f);
  EXPECT_NEAR(cable->transform()->forward().z, 1, 1e-5f);
  game.RunSeconds(0.2);
  ASSERT_TRUE(cable->CanUpdateScale());
  game.Step();
  EXPECT_NEAR(Length(), 2 * length, 1e-4f);

  // From here on it follows: the ends turn it and stretch it every frame.
  start->transform()->SetPosition({4, 2, 3 + 2 * length});
  game.Step();
  EXPECT_NEAR(Length(), 3, 1e-4f);
  EXPECT_NEAR(cable->transform()->forward().x, -1, 1e-5f);
  EXPECT_NEAR((cable->transform()->position() - Vector3{4, 2, 3 + 2 * length}).magnitude(), 0, 1e-5f);

  // A start that turns where it stands leaves the cable pointing at the finish, as long as it was.
  start->transform()->SetEulerAngles({0, 90, 0});
  game.Step();
  EXPECT_NEAR(cable->transform()->forward().x, -1, 1e-5f);
  EXPECT_NEAR(cable->transform()->lossyScale().z, 3, 1e-4f);
  // Both ends moved together: the cable goes along, its pose unchanged.
  start->transform()->SetPosition({4, 5, 3 + 2 * length});
  finish->transform()->SetPosition({1, 5, 3 + 2 * length});
  game.Step();
  EXPECT_NEAR(cable->transform()->forward().x, -1, 1e-5f);
  EXPECT_NEAR((cable->transform()->position() - Vector3{4, 5, 3 + 2 * length}).magnitude(), 0, 1e-5f);

  cable->Recycle();
  EXPECT_FALSE(cable->gameObject()->activeSelf());
  EXPECT_EQ(cable->StartPoint(), nullptr);
  EXPECT_EQ(cable->FinishPoint(), nullptr);
  EXPECT_FALSE(cable->CanUpdateScale());
}

TEST_P(TowCableTest, TakenAgainItHangsAtItsNewStartAndNotWhereItHungBefore) {
  cable->SetLine(start->transform(), finish->transform());
  game.RunSeconds(0.5);
  cable->Recycle();
  // Taken again as the trailers and the tow boats take it: under its new start, while it still stands
  // where it hung before.
  GameObject* other = GameObject::Create("OtherStart");
  other->transform()->SetPosition({-5, 0, 7});
  GameObject* again = ObjectPool::Instance().Get("Item", "Cable", other->transform(), false);
  ASSERT_EQ(again, cable->gameObject());
  again->transform()->SetLocalScale(Vector3::one());
  cable->SetLine(other->transform(), finish->transform());
  for (int frame = 0; frame < 2; ++frame) {
    EXPECT_NEAR((cable->transform()->position() - other->transform()->position()).magnitude(), 0, 1e-5f)
        << "frame " << frame;
    const Vector3 toFinish = finish->transform()->position() - other->transform()->position();
    EXPECT_NEAR(Vector3::Dot(cable->transform()->forward(), toFinish.normalized()), 1, 1e-5f)
        << "frame " << frame;
    game.Step();
  }
}

// A cable longer than its one unit and one shorter.
INSTANTIATE_TEST_SUITE_P(Lengths, TowCableTest, ::testing::Values(3.0f, 0.4f));

}  // namespace
}  // namespace rw
