// Scanners and service stations of the lock world, played through the game from a fresh store.
#include <gtest/gtest.h>

#include "engine/scene/Shape.h"
#include "facilities/lock/ScanningInfo.h"
#include "facilities/lock/ScanningView.h"
#include "facilities/lock/ServiceInfo.h"
#include "framework/LocalSave.h"
#include "framework/Send.h"
#include "framework/ToolMgr.h"
#include "harness/GameHarness.h"
#include "harness/LockTraffic.h"
#include "meta/ADMgr.h"
#include "world/WorldTestSupport.h"
#include "world/WorldViewMgr.h"

namespace rw {
namespace {

using test::Floor;
using test::GameHarness;
using test::Wallet;
using test::Worlds;

// Plays the scanners and service stations of world 2 through a whole game run by the harness. A
// test opens lanes, fills the wallet and sends messages, then reads the outcome from the info
// objects, the wallet, the scene or the saved keys. The infos are looked up through the world on
// each call, so no test has to keep one across a restart. World and wallet are shared game state,
// which is why amounts are set outright before a step that checks them.
constexpr int kLock = 2;

ScanningInfo& Scanners() { return *Worlds().GetWorld(kLock)->scanningInfo; }
ScanningSpotInfo& Scanner(int index) { return *Scanners().InfoList().at(index); }
ServiceInfo& Services() { return *Worlds().GetWorld(kLock)->serviceInfo; }
ServiceItemInfo& Service(int index) { return *Services().InfoList().at(index); }

// Compares channel by channel with a small tolerance, so that float rounding cannot decide the
// result.
void ExpectColor(const engine::Color& shown, const engine::Color& expected) {
  EXPECT_NEAR(shown.r, expected.r, 1e-4f);
  EXPECT_NEAR(shown.g, expected.g, 1e-4f);
  EXPECT_NEAR(shown.b, expected.b, 1e-4f);
  EXPECT_NEAR(shown.a, expected.a, 1e-4f);
}

class LockServiceTest : public ::testing::Test {
 protected:
  // The save keys must be written before the restart, which brings the game up in the saved world.
  // If that world is not a ladder world, the fatal assertion keeps the test body from running.
  void SetUp() override {
    LocalSave::SetInt("MAX_UNLOCK_WORLD_ID", kLock);
    LocalSave::SetInt("CUR_WORLD_ID", kLock);
    game_.Restart();
    ASSERT_EQ(Worlds().GetWorldType(), WorldType::Ladder);
  }

  // Starts at floor 0 on each call, so OpenFloors(3) after OpenFloors(2) unlocks floors 0 and 1
  // again and adds floor 2.
  void OpenFloors(int count) {
    for (int i = 0; i < count; ++i) Floor(kLock, i).Unlock();
  }

  // Sets the tickets to exactly one rather than adding one, so the unlock can draw on a single
  // skipped ad.
  void WatchAdFor(ScanningSpotInfo& scanner) {
    Wallet().SetSkipADTicket(1);
    scanner.TryUnlock();
  }

  GameHarness game_;
};

TEST_F(LockServiceTest, ScannersOpenByAdOneAfterTheOtherAndTheThirdWaitsForTheFifthLane) {
  EXPECT_EQ(Scanner(0).State(), UnlockState::WaitUnlock);
  EXPECT_EQ(Scanner(1).State(), UnlockState::Lock);
  OpenFloors(4);
  // Without income the gains below would compare zero with zero and prove nothing.
  ASSERT_GT(Worlds().SecondIncome(), 0);
  WatchAdFor(Scanner(0));
  ASSERT_EQ(Scanner(0).State(), UnlockState::Unlock);
  // With an income of 300 a second, one scan pays 300 / 3 * 3.25 = 325, and the second scanner
  // pays double, 650.
  EXPECT_DOUBLE_EQ(Scanner(0).OnceGain(), Worlds().SecondIncome() / 3 * 3.25);
  EXPECT_EQ(Scanner(1).State(), UnlockState::WaitUnlock);
  WatchAdFor(Scanner(1));
  EXPECT_EQ(Scanner(1).OnceGain(), 2 * Scanner(0).OnceGain());
  // Four lanes: the third scanner is not offered yet, and no scanner waits for an ad.
  EXPECT_EQ(Scanner(2).State(), UnlockState::Lock);
  EXPECT_EQ(Scanners().GetNextUnlockSpot(), nullptr);
  // A ticket is at hand, so the refusal comes from the scanner's state; the ticket must still be
  // there afterwards.
  Wallet().SetSkipADTicket(1);
  Scanner(2).TryUnlock();
  EXPECT_EQ(Scanner(2).State(), UnlockState::Lock);
  EXPECT_EQ(Wallet().SkipADTicket(), 1);

  Floor(kLock, 4).Unlock();
  EXPECT_EQ(Scanner(2).State(), UnlockState::WaitUnlock);
  EXPECT_EQ(Scanners().GetNextUnlockSpot(), &Scanner(2));

  // States and amounts survive a restart.
  const double first = Scanner(0).OnceGain();
  game_.Restart();
  EXPECT_EQ(Scanner(1).State(), UnlockState::Unlock);
  EXPECT_DOUBLE_EQ(Scanner(0).OnceGain(), first);
  // The key holds the world and the zero-based scanner index. An offer not yet taken up is saved
  // too, not just an opened scanner.
  EXPECT_EQ(LocalSave::GetString("ScanningSpot_2_2_UNLOCK_STATE"), "WaitUnlock");
}

TEST_F(LockServiceTest, ABoatLeavingAScannerPaysOnlyThroughAnOpenScannerOfItsLane) {
  OpenFloors(4);
  WatchAdFor(Scanner(0));
  int paid = 0;
  // The callback holds a reference to a local counter, so it has to be removed before the test
  // returns.
  Scanner(0).gainOnce.Add(this, [&paid] { ++paid; });
  struct Case {
    int lane;
    bool pays;
  };
  // Scanner 0 serves lanes 0 and 1. Lane 2 has no open scanner, and -1 and 5 check indexes outside
  // the lanes; the query and the payment must agree on each.
  for (const Case& c :
       {Case{0, true}, Case{1, true}, Case{2, false}, Case{4, false}, Case{5, false}, Case{-1, false}}) {
    SCOPED_TRACE(c.lane);
    EXPECT_EQ(Scanners().IsScannerUnlock(c.lane), c.pays);
    EXPECT_EQ(Scanners().TryGetGain(c.lane), c.pays);
  }
  EXPECT_EQ(paid, 2);
  // The same payment asked for by message, as a third call on top of the two paying cases.
  Send::SendMsg(SendType::TryGetScanningGain, {1});
  EXPECT_EQ(paid, 3);
  Scanner(0).gainOnce.Remove(this);
}

TEST_F(LockServiceTest, AnOpenScannerStandsInTheSceneGlowsWhileABoatIsScannedAndPaysIntoTheWallet) {
  OpenFloors(4);
  const ScanningView& scene = WorldViewMgr::Instance().View()->Scanning();
  EXPECT_FALSE(scene.ItemView(0).IsBound());
  WatchAdFor(Scanner(0));
  ASSERT_TRUE(scene.ItemView(0).IsBound());
  EXPECT_FALSE(scene.ItemView(1).IsBound());
  const engine::Transform* device = WorldViewMgr::Instance().View()->ItemGO()->transform()->Find(
      "Scanning/ScanningRoot/Scanning_1(Clone)/Device/Device1/Light");
  ASSERT_NE(device, nullptr);
  const engine::Shape* light = device->gameObject()->GetComponent<engine::BoxShape>();
  ASSERT_NE(light, nullptr);
  const engine::Color idle = ToolMgr::Instance().HexToColor(ScanningItemView::IDLE_COLOR);
  game_.RunSeconds(0.3);
  ExpectColor(light->color, idle);

  // The message names a lane, not a scanner: lane 1 lights scanner 0.
  Send::SendMsg(SendType::ChangeScanningState, {1, true});
  game_.RunSeconds(0.3);
  ExpectColor(light->color, ToolMgr::Instance().HexToColor(ScanningItemView::SCANNING_COLOR));
  Send::SendMsg(SendType::ChangeScanningState, {1, false});
  game_.RunSeconds(0.3);
  ExpectColor(light->color, idle);

  // From an empty wallet, lane 0 pays once and lane 3 pays nothing, so the balance is exactly one
  // gain.
  Wallet().SetGold(0);
  Send::SendMsg(SendType::TryGetScanningGain, {0});
  Send::SendMsg(SendType::TryGetScanningGain, {3});
  EXPECT_DOUBLE_EQ(Wallet().Gold(), Scanner(0).OnceGain());

  // Leaving the world returns the scanner object; coming back builds it again.
  Send::SendMsg(SendType::ChangeWorld, {false});
  game_.Step(3);
  EXPECT_FALSE(scene.ItemView(0).IsBound());
  Send::SendMsg(SendType::ChangeWorld, {true});
  game_.Step(3);
  EXPECT_TRUE(WorldViewMgr::Instance().View()->Scanning().ItemView(0).IsBound());
}

TEST_F(LockServiceTest, ServicesWaitForTheirLanesAndTheStationBeforeThemThenFillEveryMinute) {
  EXPECT_EQ(Service(0).State(), UnlockState::Lock);
  OpenFloors(2);
  EXPECT_EQ(Service(0).State(), UnlockState::WaitUnlock);
  // The lane of the second station opens before the first is bought: it stays locked.
  OpenFloors(3);
  EXPECT_EQ(Service(1).State(), UnlockState::Lock);

  const double income = Worlds().SecondIncome();
  // Exactly the price, so the wallet must end at zero.
  Wallet().SetGold(Service(0).GetUnlockCost());
  game_.ClearMessages();
  Service(0).TryUnlock();
  ASSERT_EQ(Service(0).State(), UnlockState::Unlock);
  EXPECT_EQ(Wallet().Gold(), 0);
  EXPECT_DOUBLE_EQ(Service(0).Gain(), income * 10);
  EXPECT_EQ(game_.CountOf(SendType::UnlockService), 1);
  EXPECT_EQ(Service(1).State(), UnlockState::WaitUnlock);
  EXPECT_EQ(game_.played().EventsNamed("Unlock_Service").size(), 1u);

  EXPECT_FALSE(Service(0).TryCollect());
  // Just over one minute, enough for one cycle and too short for a second.
  game_.RunSeconds(60.5);
  // The two bonuses are added before multiplying: a gain of 3000 with 0.5 and 0.2 gives 3000 * 1.7
  // = 5100.
  const double cycle = Service(0).Gain() * (1 + Service(0).effMul + Service(0).ceoMul);
  EXPECT_DOUBLE_EQ(Service(0).CurGain(), cycle);
  game_.Restart();
  EXPECT_DOUBLE_EQ(Service(0).CurGain(), cycle);
  EXPECT_EQ(Service(1).State(), UnlockState::WaitUnlock);
  EXPECT_TRUE(Service(0).TryCollect());
  EXPECT_DOUBLE_EQ(Wallet().Gold(), cycle);
  EXPECT_EQ(Service(0).CurGain(), 0);

  // While the auto-collect boost runs, a cycle's gain is banked within the second, beside what the
  // lanes' boats paid into the money waiting that the boost collects too.
  const double waitingBefore = Wallet().OffsetGold();
  // Cleared here so that the lane gain summed below covers only the time under the boost.
  game_.ClearMessages();
  Send::SendMsg(SendType::UseAD, {true, ADType::AutoCollect});
  ASSERT_TRUE(ADMgr::Instance().autoInUse);
  game_.RunSeconds(61.2);
  EXPECT_EQ(Service(0).CurGain(), 0);
  // What the boost collected from the lanes is the money waiting before, plus what came in, minus
  // what still waits: 100 + 50 - 30 = 120.
  const double lanes = waitingBefore + test::AnnouncedLaneGain(game_) - Wallet().OffsetGold();
  EXPECT_TRUE(test::Near(Wallet().Gold(), 2 * cycle + lanes));
}

TEST_F(LockServiceTest, ADockedBoatSendsTenCustomersAndLeavingTheWorldStopsThemAndFreesTheBerth) {
  int customers = 0;
  Services().createPeople.Add(this, [&customers] { ++customers; });
  Services().isOccupied = true;
  Send::SendMsg(SendType::AddServicePeopleCount);
  game_.RunSeconds(1.05);
  EXPECT_EQ(customers, 1);
  game_.RunSeconds(5);
  // Bounds instead of an exact number, so the test does not fix the spacing between customers.
  EXPECT_GE(customers, 3);
  EXPECT_LT(customers, 10);
  game_.RunSeconds(20);
  EXPECT_EQ(customers, 10);

  Send::SendMsg(SendType::AddServicePeopleCount);
  game_.RunSeconds(1.05);
  Send::SendMsg(SendType::ChangeWorld, {false});
  game_.Step(3);
  EXPECT_EQ(Services().peopleCount, 0);
  EXPECT_FALSE(Services().isOccupied);
  const int sent = customers;
  // Longer than the 26 seconds in which the first batch was completed, so a batch still running
  // would show up.
  game_.RunSeconds(30);
  EXPECT_EQ(customers, sent);
  Services().createPeople.Remove(this);
}

TEST_F(LockServiceTest, TheWorldResetLocksScannersAndServicesAgain) {
  OpenFloors(4);
  WatchAdFor(Scanner(0));
  Wallet().SetGold(Service(0).GetUnlockCost());
  Service(0).TryUnlock();
  Worlds().ResetAllInfo();
  Send::SendMsg(SendType::ResetFinishInit);
  // The first scanner returns to being on offer, as in a fresh store, while the first service is
  // locked because its lanes are closed again.
  EXPECT_EQ(LocalSave::GetString("ScanningSpot_2_0_UNLOCK_STATE"), "WaitUnlock");
  EXPECT_EQ(LocalSave::GetString("Service_2_0_UNLOCK_STATE"), "Lock");
  EXPECT_EQ(Worlds().GetWorld(kLock)->scanningInfo->InfoList()[0]->OnceGain(), 0);
  EXPECT_EQ(Worlds().GetWorld(kLock)->serviceInfo->InfoList()[0]->Gain(), 0);
}

}  // namespace
}  // namespace rw
