// The tow-boat harbour's price panel of the lock world, tapped as a player does: hidden until a
// lane opens, standing at the next free berth, buying a tow boat, gone once the harbour is full.
#include <gtest/gtest.h>

#include <string>

#include "facilities/lock/PullInfo.h"
#include "facilities/lock/PullItemInfo.h"
#include "facilities/lock/PullMgr.h"
#include "framework/CurrencyMgr.h"
#include "framework/ToolMgr.h"
#include "harness/GameHarness.h"
#include "scene/SceneTestSupport.h"
#include "ui/WorldPanelFixture.h"
#include "world/WorldTestSupport.h"

namespace rw {
namespace {

using engine::Transform;

constexpr int kLock = 2;
constexpr const char* kPrice = "TugboatUnlockUI";
constexpr const char* kBuy = "TugboatUnlockUI/btnUnlock";

PullItemInfo& CountLine() { return *PullMgr::Instance().GetItemInfo(kLock, PullType::Count); }
PullInfo& Harbour() { return *WorldMgr::Instance().GetWorld(kLock)->pullInfo; }

class PullPanelTest : public test::WorldPanelFixture {
 protected:
  PullPanelTest() { test::RestartIn(game, kLock); }

  Transform* Panel(int) const override {
    engine::GameObject* panel = test::Scene().Pull().Panel().itemGO();
    return panel != nullptr ? panel->transform() : nullptr;
  }
  // Where the price panel stands for a berth point.
  static engine::Vector3 PlaceAt(const Transform* point) {
    return point->position() + engine::Vector3{-0.38f + 0.13f, 0.55f, 0.22f};
  }
};

TEST_F(PullPanelTest, ThePriceWaitsForTheFirstLaneThenBuysATowBoatAtTheNextBerth) {
  ASSERT_EQ(WorldMgr::Instance().GetUnlockDamCount(), 0);
  SetGold(CountLine().GetCost() * 10);
  EXPECT_FALSE(Shown(0, kPrice));

  test::Floor(kLock, 0).Unlock();
  game.Step();
  ASSERT_TRUE(Shown(0, kPrice));
  Transform* berth = test::Scene().Pull().GetPullPoint();
  ASSERT_NE(berth, nullptr);
  const engine::Vector3 place = PlaceAt(berth);
  EXPECT_NEAR((At(0, kPrice)->position() - place).magnitude(), 0.0f, 1e-4f);
  EXPECT_EQ(TextOf(0, "TugboatUnlockUI/btnUnlock/Text"),
            ToolMgr::Instance().ACNum(CountLine().GetCost(), false, 3));
  ExpectPaint(0, kBuy, "#AE23FFFF", "#8926C3FF");

  LookAt(0);
  const int owned = Harbour().unlockCount;
  const int berths = test::Scene().Pull().PortCount();
  const double price = CountLine().GetCost();
  const double gold = CurrencyMgr::Instance().Gold();
  game.played().Clear();
  ASSERT_TRUE(Tap(0, kBuy));
  EXPECT_EQ(Harbour().unlockCount, owned + 1);
  EXPECT_EQ(test::Scene().Pull().PortCount(), berths + 1);
  EXPECT_DOUBLE_EQ(CurrencyMgr::Instance().Gold(), gold - price);
  EXPECT_EQ(game.played().SoundsOf("Lnterface click").size(), 1u);
  // The panel moves on to the berth after.
  Transform* next = test::Scene().Pull().GetPullPoint();
  ASSERT_NE(next, nullptr);
  EXPECT_NE(next, berth);
  EXPECT_NEAR((At(0, kPrice)->position() - PlaceAt(next)).magnitude(), 0.0f, 1e-4f);

  // Short of the price the button turns grey and a tap buys nothing.
  SetGold(CountLine().GetCost() - 1);
  ExpectPaint(0, kBuy, "#B7B7B7FF", "#6F6F6FFF");
  LookAt(0);
  ASSERT_TRUE(Tap(0, kBuy));
  EXPECT_EQ(Harbour().unlockCount, owned + 1);
}

TEST_F(PullPanelTest, AFullHarbourHidesThePrice) {
  test::Floor(kLock, 0).Unlock();
  game.Step();
  while (test::Scene().Pull().GetPullPoint() != nullptr && !CountLine().IsMax()) {
    const int owned = Harbour().unlockCount;
    ASSERT_TRUE(CountLine().TryUpgrade(true));
    ASSERT_EQ(Harbour().unlockCount, owned + 1);
  }
  ASSERT_EQ(test::Scene().Pull().GetPullPoint(), nullptr);
  game.Step();
  EXPECT_FALSE(Shown(0, kPrice));
  // The panel follows the harbour again after a restart.
  game.Restart();
  EXPECT_FALSE(Shown(0, kPrice));
}

}  // namespace
}  // namespace rw
