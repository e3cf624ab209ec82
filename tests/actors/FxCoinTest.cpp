// The interface coins of the currency spray in the booted game: spread, fly-in and return, on a
// canvas where a world unit is FxCoinProxy::CANVAS_UNITS_PER_WORLD_UNIT canvas units.
#include <gtest/gtest.h>

#include <cmath>

#include "actors/items/FxCoinProxy.h"
#include "engine/scene/GameObject.h"
#include "framework/ObjectPool.h"
#include "harness/GameHarness.h"

namespace rw {
namespace {

using engine::Vector3;
using test::GameHarness;

FxCoinProxy* Coin() {
  engine::GameObject* coin = ObjectPool::Instance().Get("Particle", "FxFly", false);
  return coin ? coin->GetComponent<FxCoinProxy>() : nullptr;
}

TEST(FxCoinTest, ACoinSpreadsToItsCircleFliesInAtItsSpeedAndGoesBackToThePool) {
  GameHarness game;
  FxCoinProxy* coin = Coin();
  ASSERT_NE(coin, nullptr);
  coin->SetData("icon_gold");
  EXPECT_EQ(coin->imgCoin->sprite, "icon_gold");
  EXPECT_EQ(coin->imgCoin->atlas, "UI");
  constexpr float kUnit = FxCoinProxy::CANVAS_UNITS_PER_WORLD_UNIT;
  const Vector3 spawn{100, -200, 0};
  const Vector3 target{100, -200 + 10 * kUnit, 0};
  coin->Spawn(spawn, target, 1, 0.8f);
  EXPECT_EQ(coin->transform()->localScale(), (Vector3{0.8f, 0.8f, 0.8f}));
  EXPECT_NEAR(Vector3::Distance(coin->flyPos, spawn), kUnit, 1e-2f);
  EXPECT_EQ(coin->flyPos.z, 0);

  // Too early to collect: a collect now changes nothing.
  game.Step(15);
  coin->Collect();
  EXPECT_FALSE(coin->canCollect);
  EXPECT_GT(Vector3::Distance(coin->transform()->position(), coin->flyPos), 1);

  // The spread of radius 1 takes 0.5 s, then the fly-in starts at once from the circle.
  game.Step(15);
  const float flyIn = Vector3::Distance(coin->flyPos, target);
  EXPECT_GT(Vector3::Distance(coin->transform()->position(), target),
            flyIn - coin->speed * kUnit / 60 - 1e-2f);
  EXPECT_TRUE(coin->gameObject()->activeSelf());

  // At 5 world units a second: 9 to 11 world units take 1.8 to 2.2 s.
  const int flyFrames = static_cast<int>(std::ceil(flyIn / (coin->speed * kUnit) * 60));
  game.Step(flyFrames - 2);
  EXPECT_TRUE(coin->gameObject()->activeSelf());
  game.Step(3);
  EXPECT_FALSE(coin->gameObject()->activeSelf());
  EXPECT_LT(Vector3::Distance(coin->transform()->position(), target), 1e-2f);
  EXPECT_EQ(Coin(), coin);  // handed out again by the pool
}

TEST(FxCoinTest, ClearingACoinInFlightEndsItWhereItIs) {
  GameHarness game;
  FxCoinProxy* coin = Coin();
  coin->SetData("icon_gold");
  coin->Spawn({0, 0, 0}, {0, 50 * FxCoinProxy::CANVAS_UNITS_PER_WORLD_UNIT, 0}, 2, 1);
  game.Step(10);
  coin->ClearData();
  const Vector3 clearedAt = coin->transform()->position();
  game.Step(120);
  EXPECT_FALSE(coin->gameObject()->activeSelf());
  EXPECT_EQ(coin->transform()->position(), clearedAt);
}

}  // namespace
}  // namespace rw
