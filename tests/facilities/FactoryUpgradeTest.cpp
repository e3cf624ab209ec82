// The factory upgrades in the booted game: one list per world, the dam reference point that prices
// and values each level, purchases by gold and by rewarded ad up to the top, the truck's money
// piles, what is saved, and the world reset's level 1.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "facilities/factory/FactoryUpgradeMgr.h"
#include "framework/LocalSave.h"
#include "framework/Send.h"
#include "framework/refdata/RefFactoryUpgrade.h"
#include "framework/refdata/RefWorld.h"
#include "harness/GameHarness.h"
#include "meta/ADHelper.h"
#include "scene/SceneTestSupport.h"
#include "ui/MainWindow.h"
#include "world/WorldTestSupport.h"

namespace rw {
namespace {

using test::GameHarness;
using test::Near;
using test::RestartIn;
using test::SaveOpenFloors;
using test::Wallet;
using test::Worlds;

// Checks the upgrade lines against the store, the wallet and the floors' price curves. Most tests
// save floors or levels first and restart, because the running game does not follow what is
// written behind it; rows are then looked up again through the current world. A row turns its own
// level into a floor index and a level on that floor, and its price comes from that point. Buying
// with gold and taking the free level go through the same TryUpgrade, whose flag decides whether
// gold is charged.
FactoryUpgradeMgr& Upgrades() { return FactoryUpgradeMgr::Instance(); }
FactoryUpgradeInfo& Row(FactoryUpgradeType type) { return *Upgrades().GetItem(Worlds().CurWorldID(), type); }
constexpr FactoryUpgradeType kIncome = FactoryUpgradeType::AddIncome;
constexpr FactoryUpgradeType kTruck = FactoryUpgradeType::TruckCapacity;
constexpr FactoryUpgradeType kForklift = FactoryUpgradeType::ForkliftCapacity;

// The save key holds the row's Index from the table, not the enum value, so the row is searched by
// type: the truck line of world 1 is saved under FactoryUprgade_1_2_LEVEL. The key's spelling must
// stay as it is, or the game would not find the level. It takes a restart for the level to show.
void SaveLevel(int world, FactoryUpgradeType type, int level) {
  for (const auto& entry : RefFactoryUpgrade::cacheMap()) {
    if (entry.row->FactoryUpgradeType == type)
      LocalSave::SetInt(engine::Format("FactoryUprgade_{0}_{1}_LEVEL", world, entry.row->Index), level);
  }
}

TEST(FactoryUpgradeTest, EveryWorldHasTheThreeLinesAtLevelZeroAndTheResetGivesLevelOne) {
  GameHarness game;
  for (const auto& world : Worlds().InfoDic()) {
    const auto list = Upgrades().GetList(world->worldIndex);
    ASSERT_EQ(list.size(), 3u) << world->worldIndex;
    EXPECT_EQ(list[0]->Type(), kIncome);
    EXPECT_EQ(list[1]->Type(), kTruck);
    EXPECT_EQ(list[2]->Type(), kForklift);
    for (const FactoryUpgradeInfo* row : list) EXPECT_EQ(row->Level(), 0);
  }
  EXPECT_EQ(Upgrades().GetValue(kTruck), 10);
  EXPECT_EQ(Upgrades().GetValue(kForklift), 2);
  // The truck line starts at 10 and gains 6 a level, 10 + 4 * 6 = 34; the forklift line starts at
  // 2 and gains 1, 2 + 4 = 6.
  EXPECT_EQ(Upgrades().GetValueByLevel(kTruck, 4), 34);
  EXPECT_EQ(Upgrades().GetValueByLevel(kForklift, 4), 6);

  // The reset runs in two steps: the lists are gone after Reset and come back only with
  // ResetFinishInit, now at level 1 instead of the 0 of a fresh game.
  Upgrades().Reset();
  EXPECT_TRUE(Upgrades().infoDic.empty());
  Send::SendMsg(SendType::ResetFinishInit);
  EXPECT_EQ(Upgrades().GetLevel(kIncome), 1);
  EXPECT_EQ(Upgrades().GetValue(kTruck), 16);
  EXPECT_EQ(Upgrades().GetValue(kForklift), 3);
  // A missing entry would read as 0, so the new level 1 must have been written even for a world
  // that is not the current one.
  EXPECT_EQ(LocalSave::GetInt("FactoryUprgade_7_3_LEVEL", 0), 1);
  game.Restart();
  EXPECT_EQ(Upgrades().GetList(7).at(2)->Level(), 1);
}

TEST(FactoryUpgradeTest, ANewRoundAddsListsAndKeepsTheLevelsOfTheWorldsItHad) {
  GameHarness game;
  SaveOpenFloors(1, 5, 25);
  RestartIn(game, 1);
  Wallet().SetGold(1e30);
  ASSERT_TRUE(Row(kTruck).TryUpgrade(false));
  FactoryUpgradeInfo* kept = &Row(kTruck);
  SaveOpenFloors(7, 0, 1);
  Worlds().AddDic(7);
  EXPECT_EQ(Upgrades().infoDic.size(), 14u);
  // The row is still the same object, so pointers taken before the new round keep pointing at the
  // live row.
  EXPECT_EQ(&Row(kTruck), kept);
  EXPECT_EQ(Row(kTruck).Level(), 1);
  EXPECT_EQ(Upgrades().GetList(14).size(), 3u);
}

// Level L of a line is priced and valued at a point of the dam's curves three levels apart per
// step (seven for the forklift line); level 1 of a floor counts as level 26 of the floor below.
TEST(FactoryUpgradeTest, EachLevelIsPricedAtItsPointOnTheDamCurves) {
  struct Case {
    FactoryUpgradeType type;
    int level;
    int damIndex;
    int targetLevel;
  };
  GameHarness game;
  SaveOpenFloors(1, 5, 1);
  RestartIn(game, 1);
  // Steps are counted from the third floor, index 2, with 25 levels to a floor. Truck level 7
  // gives 3 * 8 = 24, still on floor 2. Truck level 16 gives 3 * 17 = 51, which is level 1 of
  // floor 4 and so becomes level 26 of floor 3. Forklift level 3 gives 7 * 4 = 28, which is level
  // 3 of floor 3.
  for (const Case& c :
       {Case{kIncome, 0, 2, 3}, Case{kTruck, 7, 2, 24}, Case{kTruck, 16, 3, 26}, Case{kTruck, 24, 4, 25},
        Case{kForklift, 0, 2, 7}, Case{kForklift, 3, 3, 3}, Case{kForklift, 9, 4, 20}}) {
    SCOPED_TRACE(static_cast<int>(c.type) * 100 + c.level);
    SaveLevel(1, c.type, c.level);
    game.Restart();
    FactoryUpgradeInfo& row = Row(c.type);
    // Both results come back through references; -1 is no valid answer, so a value left unset
    // fails.
    int damIndex = -1;
    int targetLevel = -1;
    row.GetLevelData(damIndex, targetLevel);
    EXPECT_EQ(damIndex, c.damIndex);
    EXPECT_EQ(targetLevel, c.targetLevel);
    EXPECT_EQ(row.GetCost(), Worlds().GetUpgradeCostByIndexLevel(c.damIndex, c.targetLevel));
    // The divisor 6 * level + 10 equals the truck line's capacity at the same level. At level 0
    // the value is the floor's income per second times 13 / 10.
    if (c.type == kIncome) {
      EXPECT_TRUE(Near(row.GetValue(), Worlds().GetSecondIncomeByIndexLevel(c.damIndex, c.targetLevel) * 13 /
                                           (6 * c.level + 10)));
    }
  }
}

TEST(FactoryUpgradeTest, GoldBuysALevelWhenItCoversThePriceAndNeverPastTheTop) {
  GameHarness game;
  SaveOpenFloors(1, 5, 25);
  RestartIn(game, 1);
  FactoryUpgradeInfo& truck = Row(kTruck);
  const double price = truck.GetCost();
  ASSERT_GT(price, 0);
  // A refused purchase must leave level, gold and message count untouched.
  Wallet().SetGold(price * 0.99);
  game.ClearMessages();
  EXPECT_FALSE(truck.CheckCanUpgrade());
  EXPECT_FALSE(truck.TryUpgrade(false));
  EXPECT_EQ(truck.Level(), 0);
  EXPECT_EQ(Wallet().Gold(), price * 0.99);
  EXPECT_EQ(game.CountOf(SendType::FactoryUpgradeSuccess), 0);

  Wallet().SetGold(0);
  EXPECT_FALSE(Upgrades().CanUpgrade());
  Wallet().SetGold(price);
  // The wallet covers exactly the truck's price: equality is enough, and one affordable row makes
  // the whole list upgradable.
  EXPECT_TRUE(Upgrades().CanUpgrade());
  EXPECT_TRUE(truck.TryUpgrade(false));
  EXPECT_EQ(truck.Level(), 1);
  EXPECT_EQ(LocalSave::GetInt("FactoryUprgade_1_2_LEVEL"), 1);
  // Adding 1 compares the rest on a scale of 1, so a tiny rounding remainder does not count as a
  // difference from zero.
  EXPECT_TRUE(Near(Wallet().Gold() + 1, 1));
  const auto success = game.MessagesOf(SendType::FactoryUpgradeSuccess);
  ASSERT_EQ(success.size(), 1u);
  EXPECT_EQ(ArgAt<FactoryUpgradeType>(success[0].args, 0), kTruck);

  // At the top: nothing costs, nothing is offered, neither gold nor an ad adds a level.
  const int top = truck.refFactoryUpgrade->MaxLv;
  Wallet().SetGold(1e300);
  // The gold is far too much to run out, so the loop ends when TryUpgrade refuses at the top
  // level.
  while (truck.TryUpgrade(false)) {
  }
  EXPECT_EQ(truck.Level(), top);
  EXPECT_TRUE(truck.CheckMax());
  // A price of 0 here means complete, not free: whoever reads the cost has to ask CheckMax or
  // CheckCanUpgrade as well.
  EXPECT_EQ(truck.GetCost(), 0);
  EXPECT_FALSE(truck.CheckCanUpgrade());
  EXPECT_FALSE(truck.CheckCanADUpgrade());
  game.ClearMessages();
  EXPECT_FALSE(truck.TryUpgrade(true));
  EXPECT_EQ(truck.Level(), top);
  EXPECT_EQ(game.CountOf(SendType::FactoryUpgradeSuccess), 0);

  game.KillInBackground(30);
  EXPECT_EQ(Upgrades().GetLevel(kTruck), top);
}

TEST(FactoryUpgradeTest, TheFreeLevelComesThroughTheAdGateAtMostTenTimesADay) {
  GameHarness game;
  SaveOpenFloors(1, 5, 25);
  RestartIn(game, 1);
  FactoryUpgradeInfo& forklift = Row(kForklift);
  Wallet().SetGold(0);
  ASSERT_GT(forklift.GetCost(), 0);
  // These are the conditions for the ad offer expected next: the wallet cannot pay the price, and
  // the price lies below the fly reward.
  ASSERT_LT(forklift.GetCost(), MainWindow::GetFlyReward());
  EXPECT_TRUE(forklift.CheckCanADUpgrade());

  Wallet().SetSkipADTicket(1);
  ADHelper::Instance().CheckShowRewardAD(
      AdType::FreeUpgradeFactory, [&] { forklift.TryUpgrade(true); }, true);
  EXPECT_EQ(forklift.Level(), 1);
  EXPECT_EQ(Wallet().Gold(), 0);
  EXPECT_EQ(Upgrades().GetValue(kForklift), 3);

  // Nine free levels used still leave the tenth; at ten the offer ends.
  LocalSave::SetInt("Reward_Plus_FreeUpgradeFactory", 9);
  game.Restart();
  EXPECT_TRUE(Row(kForklift).CheckCanADUpgrade());
  LocalSave::SetInt("Reward_Plus_FreeUpgradeFactory", 10);
  game.Restart();
  EXPECT_FALSE(Row(kForklift).CheckCanADUpgrade());
  // Gold that covers the price offers the purchase, not the ad.
  LocalSave::SetInt("Reward_Plus_FreeUpgradeFactory", 0);
  // The count is back at 0, so the refusal below can only come from the gold and not from the
  // daily limit.
  game.Restart();
  Wallet().SetGold(Row(kForklift).GetCost());
  EXPECT_FALSE(Row(kForklift).CheckCanADUpgrade());
}

TEST(FactoryUpgradeTest, ALoadedTruckShowsMorePilesAsItsCapacityGrows) {
  struct Case {
    int level;
    int piles;
  };
  GameHarness game;
  // The cases stand on both sides of each step: a second pile appears at level 10 and a third at
  // level 20.
  for (const Case& c : {Case{0, 1}, Case{9, 1}, Case{10, 2}, Case{19, 2}, Case{20, 3}, Case{25, 3}}) {
    SaveLevel(1, kTruck, c.level);
    game.Restart();
    EXPECT_EQ(Upgrades().CheckTruckMoneyRank(), c.piles) << c.level;
  }
}

// Over every shipped world kind each level costs more than the one before, up to the top, and the
// gold a full truck brings stays a finite amount.
TEST(FactoryUpgradeTest, EveryWorldsLevelsGrowInPriceUpToTheTop) {
  GameHarness game;
  // A restart reloads the tables: the kinds are read first.
  std::vector<std::pair<int, WorldType>> worlds;
  for (const auto& entry : RefWorld::cacheMap()) worlds.emplace_back(entry.row->Index, entry.row->WorldType);
  // An empty or shortened table would let the loop below pass while checking little or nothing.
  ASSERT_EQ(worlds.size(), 7u);
  for (const auto& [world, type] : worlds) {
    if (type == WorldType::Ladder) continue;
    SCOPED_TRACE(world);
    SaveOpenFloors(world, 5, 25);
    // The store lives on through the loop, so this also replaces the five open floors that earlier
    // passes saved for these worlds.
    for (int w = 1; w < world; ++w) SaveOpenFloors(w, 1, 1);
    RestartIn(game, world);
    for (FactoryUpgradeInfo* row : Upgrades().GetCurList()) {
      // Starting from 0 makes the first price prove itself positive too.
      double previous = 0;
      // The loop stops one short of MaxLv, because the top level costs 0 and would break the
      // growth.
      for (int level = 0; level < row->refFactoryUpgrade->MaxLv; ++level) {
        row->SetLevel(level);
        const double price = row->GetCost();
        EXPECT_TRUE(std::isfinite(price)) << level;
        EXPECT_GT(price, previous) << EnumName(row->Type()) << " level " << level;
        previous = price;
        EXPECT_TRUE(std::isfinite(row->GetValue())) << level;
      }
    }
  }
}

}  // namespace
}  // namespace rw
