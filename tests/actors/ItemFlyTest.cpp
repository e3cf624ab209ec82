// Item flights in the booted game: a cash bundle from the pool flies to a target and lands there
// at 0.3 s, parented or back in the pool, its finish action after.
#include <gtest/gtest.h>

#include <string>

#include "actors/items/ItemFlyProxy.h"
#include "engine/scene/GameObject.h"
#include "framework/ObjectPool.h"
#include "harness/GameHarness.h"

namespace rw {
namespace {

using engine::Vector3;
using test::GameHarness;

// Sends pooled bundles from one fixed start through the overloads of FlyTo and steps the game
// frame by frame to see where they end. The fixture boots the game, hands out bundles and targets,
// and collects what the finish actions write. The tests then compare position, parent, active
// state and that record, for flights that are kept, recycled at landing or stopped half-way.
constexpr Vector3 kStart{-2, 1, 0};
constexpr Vector3 kEnd{2, 1, 0};
// 0.3 s at 60 frames a second.
constexpr int kFlightFrames = 18;

class ItemFlyTest : public ::testing::Test {
 protected:
  // Sets the position on every call, because a bundle the pool hands out again was left where its
  // last flight ended.
  ItemFlyProxy* Bundle() {
    engine::GameObject* bundle = ObjectPool::Instance().Get("Item", "Dollar", false);
    bundle->transform()->SetPosition(kStart);
    return bundle->GetComponent<ItemFlyProxy>();
  }
  engine::Transform* Target(Vector3 at) {
    engine::Transform* target = engine::GameObject::Create("Target")->transform();
    target->SetPosition(at);
    return target;
  }

  GameHarness game;
  // Finish actions append to this rather than assign, so a second call or a wrong order shows up
  // in the compared string.
  std::string landed;
};

TEST_F(ItemFlyTest, AFlightKeptLandsAsAChildOfTheTargetAtItsTime) {
  ItemFlyProxy* item = Bundle();
  ASSERT_NE(item, nullptr);
  engine::Transform* target = Target(kEnd);
  item->FlyTo(target, false, ItemFlyProxy::kHeight, ItemFlyProxy::kDuration, [&] { landed += "landed"; });
  EXPECT_NE(item->transform()->parent(), target);  // not re-parented at the start

  game.Step(kFlightFrames / 2);
  // Half-way: 0.5 above the middle of the straight line.
  EXPECT_NEAR(item->transform()->position().x, 0, 1e-3f);
  EXPECT_NEAR(item->transform()->position().y, 1.5f, 1e-3f);
  // 9 + 8 = 17 frames have now run, one short of the landing, so the next single step must be the
  // one that calls back.
  game.Step(kFlightFrames / 2 - 1);
  EXPECT_EQ(landed, "");
  game.Step();
  EXPECT_EQ(landed, "landed");
  EXPECT_EQ(item->transform()->parent(), target);
  EXPECT_LT(Vector3::Distance(item->transform()->position(), kEnd), 1e-4f);
  EXPECT_TRUE(item->gameObject()->activeSelf());
}

TEST_F(ItemFlyTest, AFlightToAMovingTargetEndsWhereTheTargetIsThen) {
  ItemFlyProxy* item = Bundle();
  engine::Transform* target = Target(kEnd);
  item->FlyTo(target, false, 0, ItemFlyProxy::kDuration, [&] { landed += "landed"; });
  // The target moves before each step and stops once the item lands, so the final distance
  // compares both in the same frame. Eighteen moves of 0.2 take it to z = 3.6.
  for (int i = 0; i < kFlightFrames && landed.empty(); ++i) {
    target->Translate({0, 0, 0.2f});
    game.Step();
  }
  EXPECT_EQ(landed, "landed");
  EXPECT_LT(Vector3::Distance(item->transform()->position(), target->position()), 1e-4f);
  EXPECT_GT(target->position().z, 3);
}

TEST_F(ItemFlyTest, RecycledFlightsGoBackToThePoolAndTheActionStillRuns) {
  // To a transform, to a fixed point, and with the last-piece flag.
  ItemFlyProxy* first = Bundle();
  ItemFlyProxy* second = Bundle();
  ItemFlyProxy* third = Bundle();
  engine::Transform* target = Target(kEnd);
  first->FlyTo(target, true, ItemFlyProxy::kHeight, ItemFlyProxy::kDuration, [&] { landed += "first "; });
  // This form takes the transform as well as a world point, and the point decides where the flight
  // ends.
  second->FlyTo(target, Vector3{0, 3, 0}, true, [&] { landed += "second "; });
  third->FlyTo(target, true, true, [&](bool isLast) { landed += isLast ? "third:last" : "third"; });
  game.Step(kFlightFrames);
  // All three land in the same frame, and their actions run in the order the flights were started.
  EXPECT_EQ(landed, "first second third:last");
  for (ItemFlyProxy* item : {first, second, third}) {
    EXPECT_FALSE(item->gameObject()->activeSelf());
    EXPECT_EQ(item->transform()->parent(), ObjectPool::Instance().GetTrans());
  }
  // The pool hands them out again.
  EXPECT_EQ(Bundle(), first);
}

TEST_F(ItemFlyTest, ThePointAndFlagFormsKeepTheItemWhereTheirRulesSay) {
  ItemFlyProxy* toPoint = Bundle();
  ItemFlyProxy* flagged = Bundle();
  engine::Transform* parent = Target({5, 0, 5});
  engine::Transform* target = Target(kEnd);
  // Read before the flight, since the flag form is expected to leave the parent as it was.
  engine::Transform* startParent = flagged->transform()->parent();
  toPoint->FlyTo(parent, Vector3{0, 3, 0}, false, {});
  flagged->FlyTo(target, false, false, [&](bool isLast) { landed += isLast ? "last" : "not last"; });
  game.Step(kFlightFrames);
  EXPECT_EQ(toPoint->transform()->parent(), parent);
  // The parent stands at {5, 0, 5}, so this holds only if the point is taken as a world position
  // and not as an offset from the parent.
  EXPECT_LT(Vector3::Distance(toPoint->transform()->position(), {0, 3, 0}), 1e-4f);
  EXPECT_EQ(flagged->transform()->parent(), startParent);
  EXPECT_LT(Vector3::Distance(flagged->transform()->position(), kEnd), 1e-4f);
  EXPECT_EQ(landed, "not last");
}

TEST_F(ItemFlyTest, AnItemRecycledInFlightNeverLandsNorCallsBack) {
  ItemFlyProxy* item = Bundle();
  engine::Transform* target = Target(kEnd);
  item->FlyTo(target, false, ItemFlyProxy::kHeight, ItemFlyProxy::kDuration, [&] { landed += "landed"; });
  game.Step(5);
  item->Recycle();
  // Read after the recycle, so any shift from the change of parent is already in it and only later
  // movement would make a difference.
  const Vector3 stoppedAt = item->transform()->position();
  // 36 frames are far more than the 13 the flight had left, so a landing still pending would have
  // happened by now.
  game.Step(2 * kFlightFrames);
  EXPECT_EQ(landed, "");
  EXPECT_FALSE(item->gameObject()->activeSelf());
  EXPECT_EQ(item->transform()->parent(), ObjectPool::Instance().GetTrans());
  EXPECT_EQ(item->transform()->position(), stoppedAt);
}

}  // namespace
}  // namespace rw
