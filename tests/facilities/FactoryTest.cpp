// The factory model in the booted game: its offer with the third floor, the purchase, the fleet of
// trucks and forklifts by gold and by rewarded ad, the production line and its stack, the forklift
// queue as the vehicles drive it over the bus, and what is saved, cleared and reset.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "facilities/factory/FactoryInfo.h"
#include "facilities/factory/WaitingForklift.h"
#include "framework/LocalSave.h"
#include "framework/Send.h"
#include "harness/GameHarness.h"
#include "meta/ADHelper.h"
#include "scene/SceneTestSupport.h"
#include "world/WorldTestSupport.h"

namespace rw {
namespace {

using engine::Vector3;
using test::Floor;
using test::GameHarness;
using test::Near;
using test::RestartIn;
using test::SaveOpenFloors;
using test::Wallet;
using test::Worlds;

constexpr double kInf = std::numeric_limits<double>::infinity();

FactoryInfo& Factory(int world) { return *Worlds().GetWorld(world)->factoryInfo; }
double FloorPrice(int k) { return Worlds().GetUnlockCostByIndex(k); }

// Saves world `world` with `floors` open at `level` and its factory bought.
void SaveOpenFactory(int world, int floors, int level) {
  SaveOpenFloors(world, floors, level);
  LocalSave::SetString(engine::Format("Factory_{0}_STATE", world), "Unlock");
}

std::vector<nlohmann::json> CarEvents() {
  std::vector<nlohmann::json> values;
  for (const auto& event : test::EventsNamed("Unlock_cars")) values.push_back(event.at("values"));
  return values;
}

// A forklift at the stack as the factory's queue sees it: whether it may take, and how often it
// was told to.
struct TestForklift final : WaitingForklift {
  bool canTake = true;
  int takes = 0;
  bool CheckCanTake() const override { return canTake; }
  void StartTake() override { ++takes; }
};

void SendWait(bool isAdd, TestForklift& forklift) {
  Send::SendMsg(SendType::AddForkliftWait, {isAdd, static_cast<WaitingForklift*>(&forklift)});
}

TEST(FactoryTest, TheThirdFloorOffersTheFactoryWhichGoldBuysOnceAndTheStoreKeeps) {
  GameHarness game;
  FactoryInfo& factory = Factory(1);
  int offered = 0;
  factory.toWaitAction.Add(&offered, [&] { ++offered; });
  Floor(1, 0).TryUnlock();
  Floor(1, 1).Unlock();
  EXPECT_EQ(factory.State(), UnlockState::Lock);
  Floor(1, 2).Unlock();
  EXPECT_EQ(factory.State(), UnlockState::WaitUnlock);
  EXPECT_EQ(LocalSave::GetString("Factory_1_STATE"), "WaitUnlock");
  EXPECT_EQ(offered, 1);
  factory.toWaitAction.Remove(&offered);

  const double price = FloorPrice(3);
  EXPECT_EQ(factory.GetUnlockCost(), price);
  Wallet().SetGold(price * 0.999);
  game.ClearMessages();
  EXPECT_FALSE(factory.CheckCanUnlock());
  factory.Unlock();
  EXPECT_EQ(factory.State(), UnlockState::WaitUnlock);
  EXPECT_EQ(Wallet().Gold(), price * 0.999);
  EXPECT_EQ(game.CountOf(SendType::FactoryUnlock), 0);
  EXPECT_TRUE(CarEvents().empty());

  Wallet().SetGold(price);
  factory.Unlock();
  EXPECT_EQ(factory.State(), UnlockState::Unlock);
  EXPECT_EQ(Wallet().Gold(), 0);
  EXPECT_EQ(game.CountOf(SendType::FactoryUnlock), 1);
  EXPECT_EQ(CarEvents(), (std::vector<nlohmann::json>{{"Truck", 1, 1}, {"Forklift", 1, 1}}));
  EXPECT_TRUE(Worlds().CheckFactoryUnlock());
  // A bought factory is not bought again.
  Wallet().SetGold(price);
  factory.Unlock();
  EXPECT_EQ(Wallet().Gold(), price);
  EXPECT_EQ(game.CountOf(SendType::FactoryUnlock), 1);

  game.Restart();
  EXPECT_EQ(Factory(1).State(), UnlockState::Unlock);
  game.KillInBackground(30);
  EXPECT_EQ(Factory(1).State(), UnlockState::Unlock);
  EXPECT_EQ(Worlds().GetTruckLevel(), 1);
  EXPECT_EQ(Worlds().GetForkliftLevel(), 1);
}

// A world entered with more than two open floors offers a factory that is still locked.
TEST(FactoryTest, AWorldEnteredPastItsThirdFloorOffersItsLockedFactory) {
  GameHarness game;
  SaveOpenFloors(1, 3, 1);
  SaveOpenFloors(3, 2, 1);
  RestartIn(game, 3);
  EXPECT_EQ(Factory(3).State(), UnlockState::Lock);
  EXPECT_EQ(Factory(1).State(), UnlockState::Lock);
  Send::SendMsg(SendType::ChangeWorld, {false});
  Send::SendMsg(SendType::ChangeWorld, {false});
  game.Step();
  ASSERT_EQ(Worlds().CurWorldID(), 1);
  EXPECT_EQ(Factory(1).State(), UnlockState::WaitUnlock);
  EXPECT_EQ(LocalSave::GetString("Factory_1_STATE"), "WaitUnlock");
}

TEST(FactoryTest, TrucksAndForkliftsAreBoughtWithGoldUpToTheirMaximum) {
  GameHarness game;
  SaveOpenFactory(1, 5, 1);
  RestartIn(game, 1);
  FactoryInfo& factory = Factory(1);
  game.ClearMessages();

  const double truckPrices[] = {FloorPrice(4), FloorPrice(5)};
  for (int level = 1; level < FactoryInfo::MAX_TRUCK; ++level) {
    SCOPED_TRACE(level);
    const double price = truckPrices[level - 1];
    ASSERT_EQ(factory.GetTruckUnlockCost(), price);
    Wallet().SetGold(price * 0.5);
    factory.UpgradeTruck(false);
    EXPECT_EQ(factory.TruckLevel(), level);
    EXPECT_EQ(Wallet().Gold(), price * 0.5);
    EXPECT_EQ(game.CountOf(SendType::AddTruck), level - 1);
    Wallet().SetGold(price);
    factory.UpgradeTruck(false);
    EXPECT_EQ(factory.TruckLevel(), level + 1);
    EXPECT_EQ(LocalSave::GetInt("Factory_1_TRUCK_LEVEL"), level + 1);
    EXPECT_TRUE(Near(Wallet().Gold() + 1, 1));
    EXPECT_EQ(game.CountOf(SendType::AddTruck), level);
  }
  const double forkliftPrices[] = {FloorPrice(3), (FloorPrice(3) + FloorPrice(4)) * 0.5, FloorPrice(4),
                                   (FloorPrice(4) + FloorPrice(5)) * 0.5, FloorPrice(5)};
  for (int level = 1; level < FactoryInfo::MAX_FORKLIFT; ++level) {
    SCOPED_TRACE(level);
    const double price = forkliftPrices[level - 1];
    ASSERT_EQ(factory.GetForkliftUnlockCost(), price);
    Wallet().SetGold(price * 0.5);
    factory.UpgradeForklift(false);
    EXPECT_EQ(factory.ForkliftLevel(), level);
    EXPECT_EQ(game.CountOf(SendType::AddForklift), level - 1);
    Wallet().SetGold(price);
    factory.UpgradeForklift(false);
    EXPECT_EQ(factory.ForkliftLevel(), level + 1);
    EXPECT_EQ(LocalSave::GetInt("Factory_1_FORKLIFT_LEVEL"), level + 1);
    EXPECT_EQ(game.CountOf(SendType::AddForklift), level);
  }
  EXPECT_EQ(CarEvents().back(), (nlohmann::json{"Forklift", 1, 6}));
  EXPECT_EQ(CarEvents().at(1), (nlohmann::json{"Truck", 1, 3}));

  // A complete fleet costs nothing more and takes nothing more, paid or free.
  EXPECT_TRUE(factory.CheckTruckMax());
  EXPECT_TRUE(factory.CheckForkliftMax());
  EXPECT_EQ(factory.GetTruckUnlockCost(), 0);
  EXPECT_EQ(factory.GetForkliftUnlockCost(), 0);
  Wallet().SetGold(1e30);
  for (bool isFree : {false, true}) {
    factory.UpgradeTruck(isFree);
    factory.UpgradeForklift(isFree);
  }
  EXPECT_EQ(factory.TruckLevel(), FactoryInfo::MAX_TRUCK);
  EXPECT_EQ(factory.ForkliftLevel(), FactoryInfo::MAX_FORKLIFT);
  EXPECT_EQ(Wallet().Gold(), 1e30);
  EXPECT_EQ(game.CountOf(SendType::AddTruck), 2);
  EXPECT_EQ(game.CountOf(SendType::AddForklift), 5);
  EXPECT_FALSE(factory.CheckCanADTruck());
  EXPECT_FALSE(factory.CheckCanADForklift());

  game.KillInBackground(30);
  EXPECT_EQ(Worlds().GetTruckLevel(), FactoryInfo::MAX_TRUCK);
  EXPECT_EQ(Worlds().GetForkliftLevel(), FactoryInfo::MAX_FORKLIFT);
}

// The free truck and forklift come only through the rewarded-ad gate, cost no gold and stop at
// the maximum.
TEST(FactoryTest, ARewardedAdAddsAFreeVehicleOnlyWhenTheGateGrantsIt) {
  GameHarness game;
  SaveOpenFactory(1, 5, 1);
  LocalSave::SetInt("Factory_1_FORKLIFT_LEVEL", 5);
  RestartIn(game, 1);
  FactoryInfo& factory = Factory(1);
  Wallet().SetGold(0);
  game.ClearMessages();
  const auto truckAd = [&] {
    ADHelper::Instance().CheckShowRewardAD(
        AdType::FreeUnlock_Truck, [&] { factory.UpgradeTruck(true); }, true);
  };
  const auto forkliftAd = [&] {
    ADHelper::Instance().CheckShowRewardAD(
        AdType::FreeUnlock_Forklift, [&] { factory.UpgradeForklift(true); }, true);
  };

  truckAd();
  EXPECT_EQ(factory.TruckLevel(), 1);
  EXPECT_EQ(game.CountOf(SendType::AddTruck), 0);

  Wallet().SetSkipADTicket(3);
  truckAd();
  forkliftAd();
  EXPECT_EQ(factory.TruckLevel(), 2);
  EXPECT_EQ(factory.ForkliftLevel(), 6);
  EXPECT_EQ(Wallet().Gold(), 0);
  EXPECT_EQ(game.CountOf(SendType::AddTruck), 1);
  EXPECT_EQ(game.CountOf(SendType::AddForklift), 1);
  EXPECT_EQ(CarEvents(), (std::vector<nlohmann::json>{{"Truck", 1, 2}, {"Forklift", 1, 6}}));
  forkliftAd();
  EXPECT_EQ(factory.ForkliftLevel(), 6);
  EXPECT_EQ(game.CountOf(SendType::AddForklift), 1);
  game.Restart();
  EXPECT_EQ(Worlds().GetTruckLevel(), 2);
}

TEST(FactoryTest, TheProductionIntervalFollowsTheLevelsOfTheUpperFloors) {
  struct Case {
    int floors;
    int level;
    float duration;
  };
  for (const Case& c : {Case{2, 25, 3.0f}, Case{3, 1, 2.964f}, Case{4, 10, 2.28f}, Case{5, 25, 0.3f}}) {
    SCOPED_TRACE(c.floors);
    GameHarness game;
    SaveOpenFactory(1, c.floors, c.level);
    RestartIn(game, 1);
    EXPECT_NEAR(Factory(1).createDuration, c.duration, 1e-5);
  }
  // A level bought on an upper floor shortens it at once; a prestiged floor counts 25.
  GameHarness game;
  SaveOpenFactory(1, 3, 1);
  RestartIn(game, 1);
  Wallet().SetGold(1e30);
  ASSERT_TRUE(Floor(1, 2).TryUpgrade());
  EXPECT_NEAR(Factory(1).createDuration, 3 - 0.036f * 2, 1e-5);
  Floor(1, 2).SetPrestigeLv(1);
  Send::SendMsg(SendType::DamUpgradeSuccess);
  EXPECT_NEAR(Factory(1).createDuration, 3 - 0.036f * 25, 1e-5);
}

TEST(FactoryTest, AFullStackHoldsTheLineUntilAForkliftTakesABattery) {
  GameHarness game;
  SaveOpenFactory(1, 5, 25);
  RestartIn(game, 1);
  // The fleet goes, so that no forklift takes from the stack until this test does.
  Send::SendMsg(SendType::RecycleAllPeople);
  FactoryInfo& factory = Factory(1);
  ASSERT_NEAR(factory.createDuration, 0.3f, 1e-6);
  int made = 0;
  factory.createBattery.Add(&made, [&] { ++made; });
  game.RunSeconds(3.05);
  EXPECT_GE(made, 9);
  EXPECT_LE(made, 10);

  // 176 batteries at 0.3 s, and the last of them down the line and onto the stack.
  game.RunSeconds(60);
  EXPECT_EQ(made, factory.maxBatteryCount);
  EXPECT_EQ(factory.curBatteryCount, factory.maxBatteryCount);
  EXPECT_EQ(factory.offsetBatteryCount, 0);
  EXPECT_EQ(factory.flyingCount, 0);
  EXPECT_TRUE(factory.IsBatteryMax());
  const float held = factory.createTimer;
  game.RunSeconds(2);
  EXPECT_EQ(made, factory.maxBatteryCount);
  EXPECT_EQ(factory.createTimer, held);

  // A forklift takes the top battery: the line starts again where its timer stood.
  engine::Transform* top = WorldViewMgr::Instance().GetTakeBattery();
  ASSERT_NE(top, nullptr);
  ObjectPool::Instance().Recycle(top->gameObject(), true);
  Send::SendMsg(SendType::DecreaseFactoryCurBattery);
  EXPECT_EQ(factory.curBatteryCount, factory.maxBatteryCount - 1);
  game.RunSeconds(0.3f - held - 0.05f);
  EXPECT_EQ(made, factory.maxBatteryCount);
  game.RunSeconds(0.1);
  EXPECT_EQ(made, factory.maxBatteryCount + 1);
  factory.createBattery.Remove(&made);

  // A forklift never takes the count below nothing.
  factory.curBatteryCount = 0;
  Send::SendMsg(SendType::DecreaseFactoryCurBattery);
  EXPECT_EQ(factory.curBatteryCount, 0);
}

// The slots a battery flies to, laid out for the kind of the world shown.
TEST(FactoryTest, BatteriesLandInRowsAndBreadInLayers) {
  struct Case {
    int world;
    int slot;
    Vector3 pos;
  };
  for (const Case& c :
       {Case{1, 15, {1.5f, 0, 0}}, Case{1, 16, {0, 0, -0.1f}}, Case{1, 175, {1.5f, 0, -1.0f}},
        Case{4, 8, {0.23f, 0, -0.13f}}, Case{4, 62, {1.38f, 0, -1.04f}}, Case{4, 63, {0, 0.05f, 0}}}) {
    SCOPED_TRACE(c.world * 1000 + c.slot);
    GameHarness game;
    SaveOpenFactory(c.world, 3, 1);
    RestartIn(game, c.world);
    test::ExpectNear(Factory(c.world).GetPos(c.slot), c.pos);
    // A battery already in flight takes the slot before: the next one aims one further.
    Send::SendMsg(SendType::AddFlyingCount);
    test::ExpectNear(Worlds().GetBatteryLastPos(c.slot - 1), c.pos);
  }
}

TEST(FactoryTest, LandingBatteriesAndTheForkliftQueueRunAsTheVehiclesReport) {
  GameHarness game;
  SaveOpenFactory(1, 3, 1);
  RestartIn(game, 1);
  FactoryInfo& factory = Factory(1);
  int relaid = 0;
  factory.refreshBattery.Add(&relaid, [&] { ++relaid; });
  TestForklift first;
  TestForklift second;
  first.canTake = false;

  SendWait(true, first);
  SendWait(true, second);
  EXPECT_EQ(factory.waitList, (std::vector<WaitingForklift*>{&first, &second}));
  EXPECT_EQ(first.takes + second.takes, 0);
  // Joining twice, or leaving without having joined, changes nothing and asks nobody.
  first.canTake = true;
  SendWait(true, second);
  TestForklift stranger;
  SendWait(false, stranger);
  EXPECT_EQ(first.takes, 0);
  EXPECT_EQ(factory.waitList.size(), 2u);

  // The first battery on an empty stack calls the head of the queue; the next ones do not.
  factory.offsetBatteryCount = 2;
  for (int i = 0; i < 2; ++i) {
    Send::SendMsg(SendType::AddFlyingCount);
    Send::SendMsg(SendType::AddFactoyCurBatteryCount);
  }
  EXPECT_EQ(factory.curBatteryCount, 2);
  EXPECT_EQ(factory.offsetBatteryCount, 0);
  EXPECT_EQ(factory.flyingCount, 0);
  EXPECT_EQ(relaid, 2);
  EXPECT_EQ(first.takes, 1);
  EXPECT_EQ(second.takes, 0);

  // The full head leaves and the next one is asked at once.
  SendWait(false, first);
  EXPECT_EQ(factory.waitList, (std::vector<WaitingForklift*>{&second}));
  EXPECT_EQ(second.takes, 1);
  factory.refreshBattery.Remove(&relaid);

  // Leaving the world forgets the stack and the queue, not the fleet.
  factory.flyingCount = 3;
  Send::SendMsg(SendType::ChangeWorld, {true});
  game.Step();
  EXPECT_EQ(factory.curBatteryCount, 0);
  EXPECT_EQ(factory.offsetBatteryCount, 0);
  EXPECT_EQ(factory.flyingCount, 0);
  EXPECT_TRUE(factory.waitList.empty());
  EXPECT_EQ(factory.State(), UnlockState::Unlock);
}

// A lock world has no factory: its queries answer nothing and the vehicles' reports are ignored.
TEST(FactoryTest, ALockWorldHasNoFactoryToAnswerOrToReportTo) {
  GameHarness game;
  SaveOpenFloors(1, 1, 1);
  SaveOpenFloors(2, 5, 25);
  RestartIn(game, 2);
  ASSERT_EQ(Worlds().curWorld->factoryInfo, nullptr);
  TestForklift forklift;
  SendWait(true, forklift);
  for (SendType type : {SendType::AddFlyingCount, SendType::AddFactoyCurBatteryCount,
                        SendType::DecreaseFactoryCurBattery, SendType::DamUpgradeSuccess}) {
    Send::SendMsg(type);
  }
  EXPECT_FALSE(Worlds().CheckFactoryUnlock());
  EXPECT_EQ(Worlds().GetTruckLevel(), 0);
  EXPECT_EQ(Worlds().GetForkliftLevel(), 0);
  test::ExpectNear(Worlds().GetBatteryLastPos(3), Vector3::zero());
  EXPECT_EQ(forklift.takes, 0);
}

TEST(FactoryTest, TheWorldResetLocksTheFactoryAndGivesBackOneTruckAndOneForklift) {
  GameHarness game;
  SaveOpenFactory(1, 5, 1);
  LocalSave::SetInt("Factory_1_TRUCK_LEVEL", 3);
  LocalSave::SetInt("Factory_1_FORKLIFT_LEVEL", 4);
  RestartIn(game, 1);
  Factory(1).flyingCount = 2;
  Worlds().ResetAllInfo();
  EXPECT_EQ(LocalSave::GetString("Factory_1_STATE"), "Lock");
  EXPECT_EQ(LocalSave::GetInt("Factory_1_TRUCK_LEVEL", 0), 1);
  EXPECT_EQ(LocalSave::GetInt("Factory_1_FORKLIFT_LEVEL", 0), 1);
  EXPECT_EQ(Factory(1).State(), UnlockState::Lock);
  EXPECT_EQ(Factory(1).TruckLevel(), 1);
  EXPECT_EQ(Factory(1).flyingCount, 0);
}

// Past world 61 every floor price overflows: the factory and its vehicles are then never paid for.
TEST(FactoryTest, AnInfinitePriceBuysNoFactoryAndNoVehicle) {
  GameHarness game;
  LocalSave::SetInt("MAX_UNLOCK_WORLD_ID", 60);
  LocalSave::SetInt("CUR_WORLD_ID", 62);
  LocalSave::SetString("Factory_62_STATE", "WaitUnlock");
  game.Restart();
  FactoryInfo& factory = Factory(62);
  ASSERT_EQ(factory.GetUnlockCost(), kInf);
  Wallet().SetGold(kInf);
  factory.Unlock();
  EXPECT_EQ(factory.State(), UnlockState::WaitUnlock);
  factory.SetState(UnlockState::Unlock);
  factory.UpgradeTruck(false);
  factory.UpgradeForklift(false);
  EXPECT_EQ(factory.TruckLevel(), 1);
  EXPECT_EQ(factory.ForkliftLevel(), 1);
  EXPECT_EQ(Wallet().Gold(), kInf);
  EXPECT_FALSE(factory.CheckCanUnlockTruck());
  EXPECT_FALSE(factory.CheckCanADTruck());
}

}  // namespace
}  // namespace rw
