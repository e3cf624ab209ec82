// The aquatic show of a Glacier world, played through the game from a fresh store.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "framework/LocalSave.h"
#include "framework/Send.h"
#include "harness/GameHarness.h"
#include "world/WorldTestSupport.h"
#include "world/WorldViewMgr.h"

namespace rw {
namespace {

using test::Floor;
using test::GameHarness;
using test::Wallet;
using test::Worlds;

// Plays the show in the booted game and compares what the model, the store and the view say about
// it. The fixture saves the Glacier world as the current one and restarts into it; a test then
// opens floors, passes the ad gate with a skip ticket and lets game time run. Payments are watched
// through the spots' own events or in the wallet. The lookups below fetch their object anew at
// each call, so they still serve after a restart, a world change or a reset.
constexpr int kGlacier = 3;

AquaticShowView& Scene() { return WorldViewMgr::Instance().View()->AquaticShow(); }
AquaticShowInfo& Show() { return *Worlds().GetWorld(kGlacier)->aquaticShowInfo; }
AquaticShowItemInfo& Spot(int index) { return *Show().InfoList().at(index); }

class AquaticShowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    LocalSave::SetInt("MAX_UNLOCK_WORLD_ID", kGlacier);
    LocalSave::SetInt("CUR_WORLD_ID", kGlacier);
    // The harness is a member and so exists before SetUp runs; the ids written above need this
    // restart to take effect.
    game_.Restart();
    ASSERT_EQ(Worlds().GetWorldType(), WorldType::Glacier);
  }

  void OpenFloors(int count) {
    for (int i = 0; i < count; ++i) Floor(kGlacier, i).Unlock();
  }

  // Sets the tickets to exactly one, so a single unlock passes the ad gate and none is left over
  // for a later TryUnlock.
  void WatchAdFor(AquaticShowItemInfo& spot) {
    Wallet().SetSkipADTicket(1);
    spot.TryUnlock();
  }

  GameHarness game_;
};

TEST_F(AquaticShowTest, SpotsOpenForAdsAndEachFiresAPaymentEveryThreeSeconds) {
  EXPECT_EQ(Spot(0).State(), UnlockState::WaitUnlock);
  EXPECT_EQ(LocalSave::GetString("AquaticShowItem_3_0_UNLOCK_STATE"), "WaitUnlock");
  EXPECT_EQ(Spot(1).State(), UnlockState::Lock);
  EXPECT_EQ(Spot(2).State(), UnlockState::Lock);
  int panels = 0;
  Show().enableUI.Add(this, [&panels] { ++panels; });
  OpenFloors(3);
  EXPECT_EQ(panels, 0);
  // Floors 0 to 2 are unlocked a second time here, and only floor 3 is new: the panel event comes
  // once, with the fourth floor.
  OpenFloors(4);
  EXPECT_EQ(panels, 1);
  Show().enableUI.Remove(this);

  // Without a ticket the gate grants nothing, and the spot stays on offer.
  Spot(0).TryUnlock();
  EXPECT_EQ(Spot(0).State(), UnlockState::WaitUnlock);

  // The first spot pays 13/12 of the money per second, every 3 s.
  const double income = Worlds().SecondIncome();
  // With no income the amounts compared below would all be 0 and agree without proving anything.
  ASSERT_GT(income, 0);
  WatchAdFor(Spot(0));
  EXPECT_EQ(Spot(0).State(), UnlockState::Unlock);
  const double first = Spot(0).OnceGain();
  EXPECT_DOUBLE_EQ(first, income * 13 / 12);
  EXPECT_EQ(Spot(1).State(), UnlockState::WaitUnlock);
  EXPECT_EQ(Worlds().GetFishingSpotGain(0), first);
  int payments = 0;
  Spot(0).gainOnce.Add(this, [&payments] { ++payments; });
  // Payments fall due at 3, 6 and 9 s; the extra 0.1 s leaves room for the last one, well short of
  // the fourth at 12 s.
  game_.RunSeconds(9.1);
  EXPECT_EQ(payments, 3);

  WatchAdFor(Spot(1));
  EXPECT_EQ(Spot(1).OnceGain(), 2 * first);
  WatchAdFor(Spot(2));
  EXPECT_EQ(Show().GetNextUnlockSpot(), nullptr);

  // Leaving and coming back keeps states and amounts and restarts the intervals.
  game_.RunSeconds(2);
  Send::SendMsg(SendType::ChangeWorld, {false});
  game_.Step();
  // The first spot had run 9.1 + 2 = 11.1 s, about 2.1 s into its fourth interval, so a zero here
  // means that leaving cleared the timer.
  EXPECT_EQ(Spot(0).gainTimer, 0);
  const int before = payments;
  game_.RunSeconds(10);
  EXPECT_EQ(payments, before);
  Send::SendMsg(SendType::ChangeWorld, {true});
  game_.Step();
  // A timer kept at 2.1 s would pay after 0.9 s; a cleared one pays only between 2.9 and 3.1 s.
  game_.RunSeconds(2.9);
  EXPECT_EQ(payments, before);
  game_.RunSeconds(0.2);
  EXPECT_EQ(payments, before + 1);
  Spot(0).gainOnce.Remove(this);
  EXPECT_EQ(Spot(0).OnceGain(), first);

  // The phone kills the game in the background: what the store flushed on pausing survives.
  game_.KillInBackground(30);
  EXPECT_TRUE(test::Near(Spot(0).OnceGain(), first));
  EXPECT_EQ(Spot(2).State(), UnlockState::Unlock);
}

TEST_F(AquaticShowTest, EachSpotStandsAtItsPlaceShowsOnceOpenAndPaysWhileItsAudienceCheers) {
  const engine::Transform* show = Scene().ItemGO()->transform();
  for (int i = 0; i < 3; ++i) {
    const engine::GameObject* spot = Scene().SpotView(i).ItemGO();
    ASSERT_NE(spot, nullptr);
    // Spots hang under one root but take their positions from the children of another, matched by
    // index.
    EXPECT_EQ(spot->transform()->parent(), show->Find("ShowRoot"));
    EXPECT_EQ(spot->transform()->position(), show->Find("PointRoot")->GetChild(i)->position());
    EXPECT_FALSE(spot->activeSelf());
  }
  EXPECT_EQ(WorldViewMgr::Instance().GetShowPointByIndex(1),
            show->Find("UIPointRoot")->GetChild(1)->position());

  OpenFloors(4);
  WatchAdFor(Spot(0));
  const engine::GameObject* spot = Scene().SpotView(0).ItemGO();
  EXPECT_TRUE(spot->activeSelf());
  EXPECT_FALSE(Scene().SpotView(1).ItemGO()->activeSelf());
  const auto audience = spot->GetComponentsInChildren<engine::Animator>();
  ASSERT_FALSE(audience.empty());
  int cheers = 0;
  Wallet().SetGold(0);
  for (int payment = 1; payment <= 5; ++payment) {
    // Each pass overshoots the interval by 0.05 s, which adds up to 0.25 s after five passes, so
    // each pass still holds exactly one payment.
    game_.RunSeconds(3.05);
    EXPECT_DOUBLE_EQ(Wallet().Gold(), payment * Spot(0).OnceGain());
    for (const engine::Animator* member : audience) cheers += member->currentStateName() == "Happy";
  }
  EXPECT_GT(cheers, 0);

  // Leaving and coming back: the spots serve the next world's view, none of the old handlers stay.
  game_.log().Clear();
  Send::SendMsg(SendType::ChangeWorld, {true});
  game_.Step();
  EXPECT_EQ(Scene().Info(), nullptr);
  EXPECT_TRUE(Show().createNewAction.empty());
  EXPECT_TRUE(Spot(0).gainOnce.empty());
  Send::SendMsg(SendType::ChangeWorld, {false});
  game_.Step();
  EXPECT_EQ(Scene().Info(), &Show());
  // The spot was opened before the view was bound again, so the view has to show it from its saved
  // state, without a new unlock.
  EXPECT_TRUE(Scene().SpotView(0).ItemGO()->activeSelf());
  for (const auto& record : game_.log().Records())
    EXPECT_NE(record.type, engine::LogType::Error) << record.message;
}

TEST_F(AquaticShowTest, OnlyGlacierWorldsHaveAShowAndTheResetLocksItsSpots) {
  for (const auto& world : Worlds().InfoDic()) {
    EXPECT_EQ(world->aquaticShowInfo != nullptr, world->GetWorldType() == WorldType::Glacier)
        << world->worldIndex;
  }
  OpenFloors(4);
  WatchAdFor(Spot(0));
  WatchAdFor(Spot(1));
  Worlds().ResetAllInfo();
  EXPECT_EQ(LocalSave::GetString("AquaticShowItem_3_1_UNLOCK_STATE"), "Lock");
  // The default of 1 makes a missing entry fail: the reset must have written the 0.
  EXPECT_EQ(LocalSave::GetDouble("AquaticShowItem_3_1_ONCE_GAIN", "1"), 0);
  // The first spot is offered again as soon as the world is made anew.
  EXPECT_EQ(LocalSave::GetString("AquaticShowItem_3_0_UNLOCK_STATE"), "WaitUnlock");
  EXPECT_EQ(Spot(0).State(), UnlockState::WaitUnlock);
  EXPECT_EQ(Spot(0).OnceGain(), 0);
  EXPECT_EQ(Spot(1).State(), UnlockState::Lock);
}

}  // namespace
}  // namespace rw
