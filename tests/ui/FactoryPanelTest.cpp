// The factory's panel in the running game, tapped as a player does: the construction sign until the
// third floor opens and the camera has shown the factory, its purple price, then the prices of the
// next truck and the next forklift over their parking spots, bought with gold or for a rewarded ad
// while the price is above the gold and below one floating bonus, gone at the full fleet; and the
// button that opens the factory upgrade window.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "actors/CarMgr.h"
#include "engine/services/AdMediationService.h"
#include "engine/tween/Tweens.h"
#include "facilities/factory/FactoryInfo.h"
#include "facilities/factory/FactoryUpgradeMgr.h"
#include "framework/LocalSave.h"
#include "framework/WindowMgr.h"
#include "scene/SceneTestSupport.h"
#include "ui/MainWindow.h"
#include "ui/WorldPanelFixture.h"
#include "world/WorldTestSupport.h"

namespace rw {
namespace {

using engine::Transform;
using engine::Vector3;

constexpr const char* kPrice = "BoatUnlockUI";
constexpr const char* kBuy = "BoatUnlockUI/btnUnlock";
constexpr const char* kSign = "UnderConstructionUI";
constexpr const char* kUpgrade = "BoatUpUI";

FactoryInfo& Factory() { return *WorldMgr::Instance().curWorld->factoryInfo; }

// The truck or the forklift panel and what it buys.
struct Vehicle {
  const char* name;
  const char* panel;
  int max;
  int (*level)();
  double (*cost)();
  bool (*canAD)();
  Vector3 (*lockPos)(int index);
};

const Vehicle kTruck{"truck",
                     "TruckUnlockUI",
                     FactoryInfo::MAX_TRUCK,
                     [] { return Factory().TruckLevel(); },
                     [] { return Factory().GetTruckUnlockCost(); },
                     [] { return Factory().CheckCanADTruck(); },
                     [](int index) { return CarMgr::Instance().GetTruckLockPos(index); }};
const Vehicle kForklift{"forklift",
                        "ForkliftUnlockUI",
                        FactoryInfo::MAX_FORKLIFT,
                        [] { return Factory().ForkliftLevel(); },
                        [] { return Factory().GetForkliftUnlockCost(); },
                        [] { return Factory().CheckCanADForklift(); },
                        [](int index) { return CarMgr::Instance().GetForkliftLockPos(index); }};

class FactoryPanelTest : public test::WorldPanelFixture {
 protected:
  // No ad ever fills: only a skip-ad ticket grants the reward.
  FactoryPanelTest() {
    engine::AdMediationService::SetBehaviourOverride(
        engine::AdServiceBehaviour::WithFill(engine::AdServiceBehaviour::Fill::None));
  }
  ~FactoryPanelTest() override { engine::AdMediationService::SetBehaviourOverride(std::nullopt); }

  Transform* Panel(int) const override {
    engine::GameObject* panel = test::Scene().Factory().Panel().itemGO();
    return panel != nullptr ? panel->transform() : nullptr;
  }
  // Boots in `world` with three floors open at `level` and its factory bought.
  void BootWithFactory(int world, int level) {
    test::SaveOpenFloors(1, 3, level);
    test::SaveOpenFloors(world, 3, level);
    LocalSave::SetString(engine::Format("Factory_{0}_STATE", world), "Unlock");
    test::RestartIn(game, world);
    game.Step();
  }
  // The camera flies to the panel's part at `path`, then the player taps it.
  bool TapOn(const std::string& path) {
    const Vector3 forward = engine::Camera::main()->transform()->forward();
    Send::SendMsg(SendType::CameraFocus, {At(0, path)->position() - forward * 14.0f});
    game.RunSeconds(3);
    return Tap(0, path);
  }
  static bool OpenWindow(const char* name) {
    const auto& open = WindowMgr::Instance().openList;
    return std::find(open.begin(), open.end(), name) != open.end();
  }
  // The vehicle panel stands over the parking spot of the first vehicle not owned.
  void ExpectOver(const Vehicle& vehicle) const {
    test::ExpectNear(At(0, vehicle.panel)->position(), vehicle.lockPos(vehicle.level()) + Vector3{0, 1, 0},
                     vehicle.name);
  }
};

TEST_F(FactoryPanelTest, TheSignWaitsForTheCameraThenThePriceBuysTheFactory) {
  test::SaveOpenFloors(1, 2, 5);
  game.Restart();
  ASSERT_EQ(Factory().State(), UnlockState::Lock);
  EXPECT_TRUE(Shown(0, kSign));
  EXPECT_FALSE(Shown(0, kPrice));
  EXPECT_FALSE(Shown(0, kUpgrade));
  EXPECT_FALSE(Shown(0, kTruck.panel));

  // The third floor offers the factory; the price comes when the camera has shown it.
  test::CurFloor(2).Unlock();
  ASSERT_EQ(Factory().State(), UnlockState::WaitUnlock);
  game.ClearMessages();
  for (int frame = 0; frame < 600 && game.CountOf(SendType::ChangeWaitLockUI) == 0; ++frame) game.Step();
  ASSERT_TRUE(Shown(0, kPrice));
  EXPECT_EQ(TextOf(0, "BoatUnlockUI/btnUnlock/Text"),
            ToolMgr::Instance().ACNum(Factory().GetUnlockCost(), false, 3));

  // Short of the price: grey, and a tap buys nothing and plays nothing.
  SetGold(Factory().GetUnlockCost() - 1);
  ExpectPaint(0, kBuy, "#B7B7B7FF", "#6F6F6FFF");
  LookAt(0);
  game.played().Clear();
  ASSERT_TRUE(Tap(0, kBuy));
  EXPECT_EQ(Factory().State(), UnlockState::WaitUnlock);
  EXPECT_TRUE(game.played().SoundsOf("Unlock").empty());

  const double price = Factory().GetUnlockCost();
  SetGold(price + 10);
  ExpectPaint(0, kBuy, "#AE23FFFF", "#8926C3FF");
  ASSERT_TRUE(Tap(0, kBuy));
  EXPECT_EQ(Factory().State(), UnlockState::Unlock);
  EXPECT_DOUBLE_EQ(CurrencyMgr::Instance().Gold(), 10);
  EXPECT_EQ(game.played().SoundsOf("Unlock").size(), 1u);
  EXPECT_FALSE(Shown(0, kPrice));
  EXPECT_FALSE(Shown(0, kSign));
  EXPECT_TRUE(Shown(0, kUpgrade));
  for (const Vehicle* vehicle : {&kTruck, &kForklift}) {
    ASSERT_TRUE(Shown(0, vehicle->panel)) << vehicle->name;
    ExpectOver(*vehicle);
    EXPECT_EQ(TextOf(0, std::string(vehicle->panel) + "/btnUnlock/Text"),
              ToolMgr::Instance().ACNum(vehicle->cost(), false, 3));
  }
}

class VehiclePanelTest : public FactoryPanelTest, public ::testing::WithParamInterface<Vehicle> {};

TEST_P(VehiclePanelTest, EachPurchaseMovesThePanelToTheNextSpotUntilTheFleetIsFull) {
  const Vehicle& vehicle = GetParam();
  BootWithFactory(1, 5);
  const std::string buy = std::string(vehicle.panel) + "/btnUnlock";
  ASSERT_TRUE(Shown(0, vehicle.panel));
  ExpectOver(vehicle);

  // Grey below the price: a tap buys nothing.
  SetGold(vehicle.cost() - 1);
  ExpectPaint(0, buy, "#B7B7B7FF", "#6F6F6FFF");
  Send::SendMsg(SendType::CameraFocus,
                {At(0, vehicle.panel)->position() - engine::Camera::main()->transform()->forward() * 14.0f});
  game.RunSeconds(1.5);
  ASSERT_TRUE(Tap(0, buy));
  EXPECT_EQ(vehicle.level(), 1);

  while (vehicle.level() < vehicle.max) {
    const int level = vehicle.level();
    SCOPED_TRACE(level);
    const double price = vehicle.cost();
    SetGold(price);
    ExpectPaint(0, buy, "#AE23FFFF", "#8926C3FF");
    game.played().Clear();
    ASSERT_TRUE(TapOn(buy));
    EXPECT_EQ(vehicle.level(), level + 1);
    EXPECT_DOUBLE_EQ(CurrencyMgr::Instance().Gold(), 0);
    EXPECT_EQ(game.played().SoundsOf("Unlock").size(), 1u);
    if (vehicle.level() < vehicle.max) ExpectOver(vehicle);
  }
  // The full fleet: no panel and no ad, whatever the gold, also after a restart.
  SetGold(1e30);
  EXPECT_FALSE(Shown(0, vehicle.panel));
  game.Restart();
  game.Step();
  EXPECT_FALSE(Shown(0, vehicle.panel));
}

TEST_P(VehiclePanelTest, TheAdReplacesAPriceAboveTheGoldButBelowOneFloatingBonus) {
  const Vehicle& vehicle = GetParam();
  const std::string ad = std::string(vehicle.panel) + "/btnADS";
  // A poor world's floating bonus does not cover the dearer vehicles; a rich one's covers the next
  // vehicle many times over.
  BootWithFactory(1, 1);
  while (vehicle.cost() <= MainWindow::GetFlyReward() && vehicle.level() < vehicle.max - 1) {
    if (&vehicle == &kTruck) {
      Factory().UpgradeTruck(true);
    } else {
      Factory().UpgradeForklift(true);
    }
  }
  SetGold(0);
  ASSERT_GT(vehicle.cost(), MainWindow::GetFlyReward());
  EXPECT_FALSE(Shown(0, ad));
  ExpectPaint(0, std::string(vehicle.panel) + "/btnUnlock", "#B7B7B7FF", "#6F6F6FFF");

  BootWithFactory(1, 25);
  const int owned = vehicle.level();
  SetGold(0);
  ASSERT_LT(vehicle.cost(), MainWindow::GetFlyReward());
  ASSERT_TRUE(Shown(0, ad));
  // Enough gold: the price alone.
  SetGold(vehicle.cost());
  EXPECT_FALSE(Shown(0, ad));
  SetGold(0);
  ASSERT_TRUE(Shown(0, ad));

  Send::SendMsg(SendType::CameraFocus,
                {At(0, vehicle.panel)->position() - engine::Camera::main()->transform()->forward() * 14.0f});
  game.RunSeconds(1.5);
  game.log().Clear();
  ASSERT_TRUE(Tap(0, ad));
  EXPECT_TRUE(game.log().Contains("No Ad Ready!"));
  EXPECT_EQ(vehicle.level(), owned);

  test::Wallet().SetSkipADTicket(1);
  game.played().Clear();
  ASSERT_TRUE(TapOn(ad));
  EXPECT_EQ(vehicle.level(), owned + 1);
  EXPECT_DOUBLE_EQ(CurrencyMgr::Instance().Gold(), 0);
  EXPECT_EQ(game.played().SoundsOf("Unlock").size(), 1u);
  ExpectOver(vehicle);
}

INSTANTIATE_TEST_SUITE_P(Vehicles, VehiclePanelTest, ::testing::Values(kTruck, kForklift),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(FactoryPanelTest, TheUpgradeButtonOpensTheFactoryUpgradeWindowAndItsDotFollowsTheGold) {
  BootWithFactory(1, 5);
  SetGold(0);
  EXPECT_FALSE(Shown(0, "BoatUpUI/Tip"));
  SetGold(1e30);
  EXPECT_EQ(Shown(0, "BoatUpUI/Tip"), FactoryUpgradeMgr::Instance().CanUpgrade());
  EXPECT_TRUE(Shown(0, "BoatUpUI/Tip"));
  LookAt(0);
  game.played().Clear();
  ASSERT_TRUE(Tap(0, "BoatUpUI/btnUpgrade"));
  game.RunSeconds(0.5);
  EXPECT_TRUE(OpenWindow("FactoryUpWindow"));
  EXPECT_EQ(game.played().SoundsOf("Lnterface click").size(), 1u);
}

TEST_F(FactoryPanelTest, InABakeryTheForkliftPriceWaitsForTheForkliftToAskForIt) {
  BootWithFactory(4, 5);
  ASSERT_EQ(WorldMgr::Instance().GetWorldType(), WorldType::Fantasy);
  ASSERT_TRUE(Shown(0, kForklift.panel));
  EXPECT_EQ(At(0, kForklift.panel)->localScale(), Vector3::zero());
  SetGold(1e30);
  EXPECT_EQ(At(0, kForklift.panel)->localScale(), Vector3::zero());
  Send::SendMsg(SendType::EnableUnlockForkUI, {true});
  game.RunSeconds(0.2);
  EXPECT_NE(At(0, kForklift.panel)->localScale(), Vector3::zero());
  const Vector3 shown = At(0, kForklift.panel)->localScale();
  Send::SendMsg(SendType::EnableUnlockForkUI, {false});
  game.RunSeconds(0.2);
  EXPECT_EQ(At(0, kForklift.panel)->localScale(), Vector3::zero());
  // A purchase hides it again until the next forklift asks.
  Send::SendMsg(SendType::EnableUnlockForkUI, {true});
  game.RunSeconds(0.2);
  EXPECT_EQ(At(0, kForklift.panel)->localScale(), shown);
  Factory().UpgradeForklift(true);
  EXPECT_EQ(At(0, kForklift.panel)->localScale(), Vector3::zero());
}

TEST_F(FactoryPanelTest, AfterAWorldChangeTheVehiclePricesStandOverTheNewScenesSpots) {
  LocalSave::SetString("Factory_3_STATE", "Unlock");
  test::SaveOpenFloors(2, 1, 1);
  test::SaveOpenFloors(3, 3, 5);
  BootWithFactory(1, 5);
  // Every world up to the third opened.
  LocalSave::SetInt("MAX_UNLOCK_WORLD_ID", 3);
  game.Restart();
  for (int world : {2, 3}) {
    ASSERT_TRUE(game.Tap("MainWindow/Root/Bottom/btnNext")) << world;
    game.RunSeconds(3);
    ASSERT_EQ(WorldMgr::Instance().CurWorldID(), world);
  }
  ASSERT_EQ(Factory().State(), UnlockState::Unlock);
  for (const Vehicle* vehicle : {&kTruck, &kForklift}) {
    ASSERT_TRUE(Shown(0, vehicle->panel)) << vehicle->name;
    ExpectOver(*vehicle);
  }
}

}  // namespace
}  // namespace rw
