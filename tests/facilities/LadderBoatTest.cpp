// Lock-boat kinds of the lock world, played through the game from a fresh store.
#include <gtest/gtest.h>

#include <map>

#include "engine/core/Format.h"
#include "engine/core/Random.h"
#include "facilities/lock/LadderBoatMgr.h"
#include "framework/LocalSave.h"
#include "framework/Send.h"
#include "harness/GameHarness.h"
#include "world/WorldTestSupport.h"

namespace rw {
namespace {

using test::Floor;
using test::GameHarness;
using test::Wallet;
using test::Worlds;

// The store keys checked in this file spell this id out, as in LadderBoat_2_4, so a change here
// has to be carried into those strings as well.
constexpr int kLock = 2;

LadderBoatMgr& Kinds() { return LadderBoatMgr::Instance(); }
// Kinds are numbered from 1 while the list starts at 0, so kind 4 is element 3. This relies on the
// list being in index order, and an index outside it throws.
LadderBoatInfo& Kind(int world, int index) { return *Kinds().GetList(world).at(index - 1); }

class LadderBoatTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The fixture has already booted the game in its default world, so the ids are written to the
    // store first and the restart then reads them.
    LocalSave::SetInt("MAX_UNLOCK_WORLD_ID", kLock);
    LocalSave::SetInt("CUR_WORLD_ID", kLock);
    game_.Restart();
    ASSERT_EQ(Worlds().GetWorldType(), WorldType::Ladder);
  }

  void OpenFloors(int count) {
    for (int i = 0; i < count; ++i) Floor(kLock, i).Unlock();
  }

  GameHarness game_;
};

TEST_F(LadderBoatTest, KindOneIsOwnedAtOnceAndTheOthersAreOfferedAsFloorsOpen) {
  for (int world : {1, kLock}) {
    EXPECT_EQ(Kind(world, 1).State(), UnlockState::Unlock) << world;
    EXPECT_EQ(LocalSave::GetString(engine::Format("LadderBoat_{0}_1_UNLOCK_STATE", world)), "Unlock");
  }
  for (const LadderBoatInfo* kind : Kinds().GetList(kLock)) {
    if (kind->refLadderBoat->Index == 1) continue;
    EXPECT_EQ(kind->State(), UnlockState::Lock) << kind->refLadderBoat->Index;
  }
  game_.ClearMessages();
  OpenFloors(2);
  const int open = Worlds().GetUnlockDamCount();
  for (const LadderBoatInfo* kind : Kinds().GetList(kLock)) {
    if (kind->refLadderBoat->Index == 1) continue;
    const UnlockState expected =
        open >= kind->refLadderBoat->UnlockLine ? UnlockState::WaitUnlock : UnlockState::Lock;
    EXPECT_EQ(kind->State(), expected) << kind->refLadderBoat->Index;
  }
  EXPECT_GT(game_.CountOf(SendType::RefreshLadderBoatTip), 0);
  // The kinds survive a restart as they were.
  const UnlockState second = Kind(kLock, 2).State();
  game_.Restart();
  // Compared with the state before the restart, so the check holds whatever threshold kind 2 has.
  EXPECT_EQ(Kind(kLock, 2).State(), second);
}

TEST_F(LadderBoatTest, AKindIsOfferedByTheLanesOfItsOwnWorldNotByTheCurrentWorldsFloors) {
  for (int i = 0; i < 5; ++i) Floor(1, i).Unlock();
  LocalSave::SetInt("CUR_WORLD_ID", 1);
  game_.Restart();
  // The current world has five floors open and the lock world none opened by this test. Kinds
  // judged by the current world's count would be on offer here.
  ASSERT_EQ(Worlds().GetUnlockDamCount(), 5);
  for (const LadderBoatInfo* kind : Kinds().GetList(kLock)) {
    if (kind->refLadderBoat->Index == 1) continue;
    EXPECT_EQ(kind->State(), UnlockState::Lock) << kind->refLadderBoat->Index;
  }
}

TEST_F(LadderBoatTest, BuyingAKindTakesItsDiamondsOnceSendsItsMessagesInOrderAndLaunchesItNext) {
  OpenFloors(3);
  LadderBoatInfo& ferry = Kind(kLock, 4);
  ASSERT_EQ(ferry.State(), UnlockState::WaitUnlock);
  const double price = ferry.refLadderBoat->Price;
  ASSERT_GT(price, 0);

  Wallet().SetDiamond(price - 1);
  game_.ClearMessages();
  ferry.CheckUnlock(false);
  EXPECT_EQ(ferry.State(), UnlockState::WaitUnlock);
  EXPECT_EQ(Wallet().Diamond(), price - 1);
  // A refused purchase must send no message at all, not merely skip the unlock message.
  EXPECT_TRUE(game_.messages().empty());

  // Twice the price leaves enough for a second purchase, so a repeated charge would show in the
  // balance and not be hidden by a lack of diamonds.
  Wallet().SetDiamond(2 * price);
  // Past the cool-down of the floors' own unlock sound.
  game_.RunSeconds(1);
  game_.played().Clear();
  ferry.CheckUnlock(false);
  EXPECT_EQ(ferry.State(), UnlockState::Unlock);
  EXPECT_EQ(Wallet().Diamond(), price);
  EXPECT_EQ(game_.played().SoundsOf("Unlock").size(), 1u);
  EXPECT_EQ(
      game_.Sequence({SendType::UnlockLadderBoat, SendType::RefreshLadderBoatTip, SendType::SetNewBoat}),
      (std::vector<SendType>{SendType::UnlockLadderBoat, SendType::RefreshLadderBoatTip,
                             SendType::SetNewBoat}));
  // The message carries the position in the list, counted from 0, so kind 4 is sent as 3.
  EXPECT_EQ(ArgAt<int>(game_.MessagesOf(SendType::SetNewBoat).at(0).args, 0), 3);
  EXPECT_EQ(LocalSave::GetString("LadderBoat_2_4_UNLOCK_STATE"), "Unlock");

  // A second tap, or an ad reward arriving late, finds the kind owned: nothing is taken again.
  ferry.CheckUnlock(false);
  ferry.CheckUnlock(true);
  EXPECT_EQ(Wallet().Diamond(), price);
  EXPECT_EQ(game_.CountOf(SendType::UnlockLadderBoat), 1);

  // The kind just bought goes first, then the draw runs among the owned kinds.
  EXPECT_EQ(Kinds().GetRandomUnlockBoat(), &ferry);
  // Launching the wanted kind resets the wish to -1, which is what lets the following calls draw
  // at random.
  EXPECT_EQ(Kinds().nextBoat, -1);
  std::map<int, int> drawn;
  // Kinds 1 and 4 are owned at this point; 200 draws give both ample chance to appear, and the
  // size check below expects exactly these two.
  for (int i = 0; i < 200; ++i) ++drawn[Kinds().GetRandomUnlockBoat()->refLadderBoat->Index];
  for (const auto& [index, count] : drawn)
    EXPECT_EQ(Kind(kLock, index).State(), UnlockState::Unlock) << index;
  EXPECT_EQ(drawn.size(), 2u);
}

TEST_F(LadderBoatTest, AKindOfferedByAdIsGrantedWithoutDiamonds) {
  OpenFloors(3);
  LadderBoatInfo& cargo = Kind(kLock, 3);
  ASSERT_EQ(cargo.State(), UnlockState::WaitUnlock);
  Wallet().SetDiamond(0);
  // The argument tells that an ad paid for the kind, so an empty wallet does not stop the unlock.
  cargo.CheckUnlock(true);
  EXPECT_EQ(cargo.State(), UnlockState::Unlock);
  EXPECT_EQ(Wallet().Diamond(), 0);
}

TEST_F(LadderBoatTest, ALaunchWantedForAKindNotOwnedHereWaitsAndNoOwnedKindLaunchesNothing) {
  Kinds().nextBoat = 5;
  // Kind 1 is the only one owned, so the random draw has a single possible result. The wish stays
  // stored because it was not fulfilled.
  EXPECT_EQ(Kinds().GetRandomUnlockBoat(), &Kind(kLock, 1));
  EXPECT_EQ(Kinds().nextBoat, 5);

  // A world whose kinds were all taken back by a reset draws from nothing: none, no crash.
  for (LadderBoatInfo* kind : Kinds().GetCurList()) kind->SetState(UnlockState::Lock);
  // Callers must be ready for null when no kind is owned, even with a launch still wanted.
  EXPECT_EQ(Kinds().GetRandomUnlockBoat(), nullptr);
}

TEST_F(LadderBoatTest, TheBadgeShowsOnlyInALockWorld) {
  OpenFloors(3);
  // The free kind on offer is affordable with nothing; take it so only priced kinds are left.
  Kind(kLock, 2).CheckUnlock(false);
  // One diamond short of kind 3. The check relies on no other kind on offer being cheaper.
  Wallet().SetDiamond(Kind(kLock, 3).refLadderBoat->Price - 1);
  EXPECT_FALSE(Kinds().CheckTip());
  Wallet().SetDiamond(1e6);
  EXPECT_TRUE(Kinds().CheckTip());
  Send::SendMsg(SendType::ChangeWorld, {false});
  game_.Step(3);
  ASSERT_EQ(Worlds().GetWorldType(), WorldType::Normal);
  Floor(1, 0).Unlock();
  Floor(1, 1).Unlock();
  Floor(1, 2).Unlock();
  // With this kind on offer and plenty of diamonds left, only the world's type can keep the badge
  // away.
  EXPECT_EQ(Kind(1, 4).State(), UnlockState::WaitUnlock);
  EXPECT_FALSE(Kinds().CheckTip());
}

TEST_F(LadderBoatTest, TheWorldResetLocksEveryKindAndRebuildsWithKindOneOwned) {
  OpenFloors(3);
  Wallet().SetDiamond(1e6);
  Kind(kLock, 3).CheckUnlock(false);
  Kinds().Reset();
  // The reset empties the dictionary, so the Kind helper has nothing to reach until the rebuild;
  // the states are therefore read from the store. Even kind 1 is stored as locked.
  EXPECT_TRUE(Kinds().infoDic.empty());
  EXPECT_EQ(LocalSave::GetString("LadderBoat_2_1_UNLOCK_STATE"), "Lock");
  EXPECT_EQ(LocalSave::GetString("LadderBoat_2_3_UNLOCK_STATE"), "Lock");
  // The floors are reset before ResetFinishInit rebuilds the kinds. Kind 1 is then owned again,
  // while kind 3 stays locked because its floors are closed.
  Worlds().ResetAllInfo();
  Send::SendMsg(SendType::ResetFinishInit);
  EXPECT_EQ(Kind(kLock, 1).State(), UnlockState::Unlock);
  EXPECT_EQ(Kind(kLock, 3).State(), UnlockState::Lock);
}

}  // namespace
}  // namespace rw
