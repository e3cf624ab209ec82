// The port of the ordinary worlds and the tower of lock worlds, played through the game from a fresh store.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>
#include <utility>

#include "engine/core/Format.h"
#include "engine/services/EventLog.h"
#include "facilities/port/PortMgr.h"
#include "framework/LocalSave.h"
#include "framework/Send.h"
#include "harness/GameHarness.h"
#include "meta/ADMgr.h"
#include "world/WorldTestSupport.h"

namespace rw {
namespace {

using test::Floor;
using test::GameHarness;
using test::Wallet;
using test::Worlds;

// Plays the port through a booted game: opening floors makes a locked port purchasable, gold buys
// it, delivery messages pile up gold on its pier, and diamonds raise the Count and Income lines of
// its boats. The fixture's helpers act on the current world, so a test that needs another one
// writes the world ids to the store and restarts first. Wallet, store, message record and event
// log are shared by all steps of a test. A step that checks a balance or a count therefore sets or
// clears it just before.
PortInfo& Port(int world) { return *Worlds().GetWorld(world)->portInfo; }

// Throws on a missing item, so the test stops with a message instead of dereferencing null. Look
// the item up again after PortMgr::Reset, which empties infoDic.
PortItemInfo& Upgrade(int world, BoatUpgradeType type) {
  PortItemInfo* item = PortMgr::Instance().GetItem(world, type);
  if (item == nullptr) throw std::runtime_error("no port upgrade of that type");
  return *item;
}

class PortTest : public ::testing::Test {
 protected:
  // Opens the first `count` floors of the current world, as their purchases would.
  void OpenFloors(int count) {
    // Starts at floor 0 on each call, so OpenFloors(2) after OpenFloors(1) unlocks floor 0 a
    // second time.
    for (int i = 0; i < count; ++i) Floor(Worlds().CurWorldID(), i).Unlock();
  }

  // Opens two floors and buys the port of the current world with exactly its price.
  PortInfo& BuyPort() {
    OpenFloors(2);
    PortInfo& port = Port(Worlds().CurWorldID());
    // Overwrites the balance instead of adding to it, so gold a test set earlier is lost. The
    // exact price is enough and leaves 0.
    Wallet().SetGold(port.GetUnlockCost());
    port.TryUnlock();
    return port;
  }

  GameHarness game_;
};

TEST_F(PortTest, ThePortWaitsForTheSecondFloorIsBoughtWithGoldAndKeepsItsStateAcrossRestarts) {
  PortInfo& port = Port(1);
  EXPECT_EQ(port.State(), UnlockState::Lock);
  OpenFloors(1);
  EXPECT_EQ(port.State(), UnlockState::Lock);
  OpenFloors(2);
  ASSERT_EQ(port.State(), UnlockState::WaitUnlock);
  // The state is stored by name as soon as it changes, before anything is bought.
  EXPECT_EQ(LocalSave::GetString("Port_1_UNLOCK_STATE"), "WaitUnlock");

  // Priced as the unlock of floor number 2.
  EXPECT_EQ(port.GetUnlockCost(), Worlds().GetUnlockCostByIndex(2));
  // One gold short: the refused purchase must leave state, messages and wallet untouched.
  Wallet().SetGold(port.GetUnlockCost() - 1);
  game_.ClearMessages();
  port.TryUnlock();
  EXPECT_EQ(port.State(), UnlockState::WaitUnlock);
  EXPECT_EQ(game_.CountOf(SendType::UnlockPort), 0);
  EXPECT_EQ(Wallet().Gold(), port.GetUnlockCost() - 1);

  // Read before the purchase, because the port must end up with exactly the world's income of that
  // moment.
  const double income = Worlds().SecondIncome();
  ASSERT_GT(income, 0);
  engine::EventLog::Clear();
  Wallet().SetGold(port.GetUnlockCost());
  port.TryUnlock();
  EXPECT_EQ(port.State(), UnlockState::Unlock);
  EXPECT_EQ(Wallet().Gold(), 0);
  EXPECT_EQ(port.SecondIncome(), income);
  EXPECT_EQ(game_.CountOf(SendType::UnlockPort), 1);
  // The second value follows the Count level: 1 at the purchase, 2 after the first Count upgrade.
  EXPECT_EQ(test::EventsNamed("Unlock_Boat").at(0).at("values"), (nlohmann::json{1, 1}));
  EXPECT_TRUE(Worlds().CheckPortUnlock());

  game_.Restart();
  // Looked up again after each boot instead of reusing the reference taken before it.
  EXPECT_EQ(Port(1).State(), UnlockState::Unlock);
  EXPECT_TRUE(test::Near(Port(1).SecondIncome(), income));
  game_.KillAndBoot();
  EXPECT_EQ(Port(1).State(), UnlockState::Unlock);
  EXPECT_TRUE(test::Near(Port(1).SecondIncome(), income));
}

TEST_F(PortTest, DeliveriesPayForTheTimeSinceTheLastCollectAndADiamondComesEveryTwoMinutes) {
  PortInfo& port = BuyPort();
  const double income = port.SecondIncome();
  game_.RunSeconds(10);
  Send::SendMsg(SendType::PortGainOnce);
  // Pay is income times seconds over 5, so a timer at 10 gives twice the income per second. Using
  // the port's own timer avoids relying on how frames add up to 10 seconds.
  EXPECT_TRUE(test::Near(port.PortGold(), income * port.collectTimer / 5));
  EXPECT_EQ(port.MoneyModelCount, 2);
  EXPECT_TRUE(Worlds().CheckPortCurrency());

  // 10 + 111 = 121 seconds, just past the two-minute mark, so exactly one diamond is due.
  game_.RunSeconds(111);
  EXPECT_EQ(port.PortDiamond(), 1);
  // Kept before Collect, which sets the pier's gold back to 0.
  const double waiting = port.PortGold();
  Wallet().SetGold(0);
  ASSERT_TRUE(port.Collect());
  EXPECT_TRUE(test::Near(Wallet().Gold(), waiting));
  EXPECT_EQ(Wallet().Diamond(), 1);
  EXPECT_EQ(port.PortGold(), 0);
  EXPECT_EQ(port.PortDiamond(), 0);
  EXPECT_EQ(port.MoneyModelCount, 0);
  EXPECT_EQ(port.collectTimer, 0);

  // A delivery right after a collect pays nothing but still lands its bundles; collecting nothing
  // answers false and restarts the timer all the same.
  Send::SendMsg(SendType::PortGainOnce);
  EXPECT_EQ(port.PortGold(), 0);
  EXPECT_EQ(port.MoneyModelCount, 2);
  // Moves the timer off 0 without a delivery; otherwise the check after Collect would pass even if
  // nothing restarted it.
  game_.RunSeconds(3);
  EXPECT_FALSE(port.Collect());
  EXPECT_EQ(port.collectTimer, 0);

  // While the auto-collect boost runs a diamond goes straight into the wallet.
  ADMgr::Instance().autoInUse = true;
  port.AddDiamond();
  EXPECT_EQ(port.PortDiamond(), 0);
  // One diamond was collected earlier and one arrives now: 1 + 1 = 2.
  EXPECT_EQ(Wallet().Diamond(), 2);
}

TEST_F(PortTest, WhatWaitsOnThePierIsBankedOnceWhenTheWorldIsLeftOrTheGameSaves) {
  PortInfo& port = BuyPort();
  // Well short of two minutes, so the one diamond expected later comes from AddDiamond alone.
  game_.RunSeconds(20);
  Send::SendMsg(SendType::PortGainOnce);
  port.AddDiamond();
  const double waiting = port.PortGold();
  ASSERT_GT(waiting, 0);
  // With both balances at 0, whatever the wallet holds after the kill is what waited on the pier.
  Wallet().SetGold(0);
  Wallet().SetDiamond(0);

  // The phone puts the game in the background and kills it there: what waited is in the wallet.
  game_.KillInBackground(60);
  EXPECT_TRUE(test::Near(Wallet().Gold(), waiting));
  EXPECT_EQ(Wallet().Diamond(), 1);
  EXPECT_FALSE(Worlds().CheckPortCurrency());

  // A delivery, then a world change and back: paid once, on leaving.
  PortInfo& again = Port(1);
  game_.RunSeconds(20);
  Send::SendMsg(SendType::PortGainOnce);
  const double second = again.PortGold();
  ASSERT_GT(second, 0);
  // The wallet also takes the dam's uncollected gold on a world change.
  const double before = Wallet().Gold() + Wallet().OffsetGold();
  Send::SendMsg(SendType::ChangeWorld, {true});
  game_.Step();
  EXPECT_TRUE(test::Near(Wallet().Gold(), before + second));
  // The trip back can bank uncollected dam gold as well, so it is counted in beforehand. The port
  // itself must add nothing more.
  const double away = Wallet().Gold() + Wallet().OffsetGold();
  Send::SendMsg(SendType::ChangeWorld, {false});
  game_.Step();
  EXPECT_EQ(Wallet().Gold(), away);
  EXPECT_FALSE(again.Collect());
  EXPECT_EQ(Wallet().Gold(), away);
}

TEST_F(PortTest, BoatUpgradesCostDiamondsStopAtTheirTopAndOnlyACountUpgradeAddsABoat) {
  BuyPort();
  PortItemInfo& count = Upgrade(1, BoatUpgradeType::Count);
  PortItemInfo& income = Upgrade(1, BoatUpgradeType::Income);
  EXPECT_EQ(count.Level(), 1);
  EXPECT_EQ(count.GetCost(), 10);
  EXPECT_EQ(count.GetDescValue(), "1");
  EXPECT_EQ(income.GetCost(), 5);
  EXPECT_EQ(income.GetValue(), 0);
  EXPECT_EQ(income.GetDescValue(), "0%");

  // The tip dot shows while some upgrade of the world can be paid.
  Wallet().SetDiamond(9);
  // 9 lies between the Income price of 5 and the Count price of 10, so Count refuses while the
  // manager still finds something payable. At 4 neither can be paid.
  EXPECT_FALSE(count.CanUpgrade());
  EXPECT_TRUE(PortMgr::Instance().CanUpgrade());
  EXPECT_FALSE(count.TryUpgrade());
  EXPECT_EQ(count.Level(), 1);
  Wallet().SetDiamond(4);
  EXPECT_FALSE(PortMgr::Instance().CanUpgrade());

  int boatsAdded = 0;
  // The callback holds a reference to a local and is registered under this, so it must be removed
  // before the test returns.
  Worlds().curWorld->addBoatAction.Add(this, [&boatsAdded] { ++boatsAdded; });
  // Buying the port has already logged such an event, so later checks compare against this number.
  const std::size_t boatEvents = test::EventsNamed("Unlock_Boat").size();
  game_.ClearMessages();
  Wallet().SetDiamond(1000);
  ASSERT_TRUE(count.TryUpgrade());
  EXPECT_EQ(Wallet().Diamond(), 990);
  EXPECT_EQ(LocalSave::GetInt("Boat_1_1_LEVEL"), 2);
  EXPECT_EQ(ArgAt<BoatUpgradeType>(game_.MessagesOf(SendType::BoatUpgrade).at(0).args, 0),
            BoatUpgradeType::Count);
  ASSERT_EQ(test::EventsNamed("Unlock_Boat").size(), boatEvents + 1);
  EXPECT_EQ(test::EventsNamed("Unlock_Boat").back().at("values"), (nlohmann::json{1, 2}));
  EXPECT_EQ(boatsAdded, 1);
  ASSERT_TRUE(income.TryUpgrade());
  EXPECT_EQ(income.GetDescValue(), "5%");
  EXPECT_DOUBLE_EQ(income.GetValue(), 0.05);
  EXPECT_EQ(boatsAdded, 1);
  EXPECT_EQ(test::EventsNamed("Unlock_Boat").size(), boatEvents + 1);

  // Ends at the first refusal, which could also mean empty pockets; the level check after it
  // proves that the top was reached.
  while (count.TryUpgrade()) {
  }
  EXPECT_EQ(count.Level(), count.refBoatUpgrade->MaxLv);
  EXPECT_TRUE(count.IsMax());
  EXPECT_FALSE(count.CanUpgrade());
  const double diamonds = Wallet().Diamond();
  EXPECT_FALSE(count.TryUpgrade());
  EXPECT_EQ(Wallet().Diamond(), diamonds);
  Worlds().curWorld->addBoatAction.Remove(this);
}

TEST_F(PortTest, TheTowerOfALockWorldSeatsFourTouristsAStoreyAndSaysWhenItIsFull) {
  // Both ids must be in the store before Restart, which brings the game up in world 2.
  LocalSave::SetInt("MAX_UNLOCK_WORLD_ID", 2);
  LocalSave::SetInt("CUR_WORLD_ID", 2);
  game_.Restart();
  ASSERT_EQ(Worlds().GetWorldType(), WorldType::Ladder);
  PortInfo& tower = Port(2);
  // One boat level: one storey and the top.
  ASSERT_EQ(tower.canUseList.size(), 2u);
  game_.ClearMessages();
  std::set<std::pair<int, int>> seats;
  // Two storeys of four seats make 8 calls. The set drops repeats, so 8 entries mean no seat was
  // given twice, and only the last call, i == 7, may announce the full tower.
  for (int i = 0; i < 8; ++i) {
    int level = -1;
    int index = -1;
    Worlds().GetViewPos(level, index);
    ASSERT_GE(level, 0);
    seats.insert({level, index});
    EXPECT_EQ(game_.CountOf(SendType::CheckCreatePhotoPeople), i == 7 ? 1 : 0);
  }
  EXPECT_EQ(seats.size(), 8u);
  EXPECT_FALSE(ArgAt<bool>(game_.MessagesOf(SendType::CheckCreatePhotoPeople).at(0).args, 0));
  // Starts at 0 so that the -1 answers prove GetViewPos wrote both values.
  int level = 0;
  int index = 0;
  Worlds().GetViewPos(level, index);
  EXPECT_EQ(level, -1);
  EXPECT_EQ(index, -1);

  game_.ClearMessages();
  // Frees storey 1, seat 2. It is the only free seat, so the next request must get it, and the
  // flag turns from false (full) to true.
  Send::SendMsg(SendType::ReleaseUseTower, {1, 2});
  EXPECT_TRUE(ArgAt<bool>(game_.MessagesOf(SendType::CheckCreatePhotoPeople).at(0).args, 0));
  Worlds().GetViewPos(level, index);
  EXPECT_EQ(level, 1);
  EXPECT_EQ(index, 2);

  // A Count upgrade adds a storey.
  Wallet().SetDiamond(100);
  ASSERT_TRUE(Upgrade(2, BoatUpgradeType::Count).TryUpgrade());
  EXPECT_EQ(tower.canUseList.size(), 3u);
}

TEST_F(PortTest, TheWorldResetWritesLevelOneEverywhereAndANewRoundKeepsTheLevelsItHas) {
  Wallet().SetDiamond(1000);
  // Two upgrades take Income from level 1 to 3, here while the port of world 1 is still locked.
  ASSERT_TRUE(Upgrade(1, BoatUpgradeType::Income).TryUpgrade());
  ASSERT_TRUE(Upgrade(1, BoatUpgradeType::Income).TryUpgrade());
  ASSERT_TRUE(Upgrade(3, BoatUpgradeType::Count).TryUpgrade());
  BuyPort();

  // Opening world 7's first floor appends round 1: worlds 1..7 keep their levels.
  Floor(7, 0).Unlock();
  ASSERT_NE(Worlds().GetWorld(14), nullptr);
  EXPECT_EQ(Upgrade(1, BoatUpgradeType::Income).Level(), 3);
  EXPECT_EQ(Upgrade(14, BoatUpgradeType::Count).Level(), 1);

  // The upgrade items are dropped first, then the worlds are reset, and ResetFinishInit comes
  // last; the levels are checked only after all three.
  PortMgr::Instance().Reset();
  EXPECT_TRUE(PortMgr::Instance().infoDic.empty());
  Worlds().ResetAllInfo();
  Send::SendMsg(SendType::ResetFinishInit);
  for (int world : {1, 3, 14}) {
    SCOPED_TRACE(world);
    // The fallback of 0 differs from the expected 1, so a key that was never written fails the
    // check. World 14 shows that the appended round is covered too.
    EXPECT_EQ(LocalSave::GetInt(engine::Format("Boat_{0}_1_LEVEL", world), 0), 1);
    EXPECT_EQ(LocalSave::GetInt(engine::Format("Boat_{0}_2_LEVEL", world), 0), 1);
  }
  EXPECT_EQ(Upgrade(1, BoatUpgradeType::Income).Level(), 1);
  EXPECT_EQ(Port(1).State(), UnlockState::Lock);
  EXPECT_EQ(LocalSave::GetString("Port_1_UNLOCK_STATE"), "Lock");
  EXPECT_EQ(Port(1).SecondIncome(), 0);
}

TEST_F(PortTest, APortPricedPastWhatADoubleHoldsIsNeverBought) {
  LocalSave::SetInt("MAX_UNLOCK_WORLD_ID", 60);
  LocalSave::SetInt("CUR_WORLD_ID", 62);
  game_.Restart();
  OpenFloors(2);
  PortInfo& port = Port(62);
  ASSERT_EQ(port.State(), UnlockState::WaitUnlock);
  ASSERT_FALSE(std::isfinite(port.GetUnlockCost()));
  // Infinity >= infinity is true, so a plain comparison of gold and price would let an overflowed
  // price be paid.
  Wallet().SetGold(std::numeric_limits<double>::infinity());
  EXPECT_FALSE(port.CanUnlock());
  port.TryUnlock();
  EXPECT_EQ(port.State(), UnlockState::WaitUnlock);
}

}  // namespace
}  // namespace rw
