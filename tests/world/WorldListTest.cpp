/*
 * Checks how the list of worlds grows, how it is rebuilt from the local save, and how the player
 * moves along it. Each test starts its own harness, acts through messages or direct floor calls,
 * and then reads the world manager, the save and the recorded messages. Tests that need a past
 * write the save keys first and then restart, because the restart is what turns the keys into a
 * world list. Worlds come in rounds of seven, so the expected id ranges end at 7, 14, 21 or 63.
 * Recorded messages pile up until ClearMessages, so it is called just before the step whose
 * messages are counted.
 */
#include <gtest/gtest.h>

#include <vector>

#include "framework/LocalSave.h"
#include "framework/Send.h"
#include "harness/BuildWorkers.h"
#include "harness/GameHarness.h"
#include "types/ADType.h"
#include "world/WorldTestSupport.h"

namespace rw {
namespace {

using test::Floor;
using test::GameHarness;
using test::Range;
using test::Wallet;
using test::WorldIds;
using test::Worlds;

TEST(WorldListTest, AFreshGameHoldsOneRoundAndStartsInWorldOne) {
  GameHarness game;
  EXPECT_EQ(WorldIds(), Range(1, 7));
  EXPECT_EQ(Worlds().CurWorldID(), 1);
  EXPECT_EQ(Worlds().curWorld, Worlds().GetWorld(1));
  EXPECT_EQ(Worlds().SecondIncome(), 0);
  EXPECT_FALSE(Worlds().IsShowPreWorld());
  EXPECT_FALSE(Worlds().IsShowNextWorld());
  // Opening the first floor of world 1 is enough to offer world 2, yet the highest opened world
  // stays 1: being on offer does not count as opened.
  Floor(1, 0).TryUnlock();
  EXPECT_TRUE(Worlds().IsShowNextWorld());
  EXPECT_EQ(Worlds().MaxUnlockWorldID(), 1);
}

TEST(WorldListTest, ARoundIsAppendedWhenTheFirstFloorOfItsLastWorldOpens) {
  GameHarness game;
  Floor(3, 0).Unlock();
  EXPECT_EQ(Worlds().MaxUnlockWorldID(), 3);
  EXPECT_EQ(LocalSave::GetInt("MAX_UNLOCK_WORLD_ID"), 3);
  EXPECT_EQ(game.CountOf(SendType::StopTipGuide), 0);
  // World 2 opens after world 3 here, so the maximum must not drop back to 2. The tip guide stops
  // on this opening and not on that of world 3, which is why its count goes from 0 to 1 only now.
  Floor(2, 0).Unlock();
  EXPECT_EQ(game.CountOf(SendType::StopTipGuide), 1);
  EXPECT_EQ(Worlds().MaxUnlockWorldID(), 3);
  EXPECT_EQ(WorldIds(), Range(1, 7));
  EXPECT_EQ(game.CountOf(SendType::IncreaseWorld), 0);

  game.ClearMessages();
  // World 7 ends the first round, so ids 8 to 14 join the list. World 8 repeats world 1 (8 - 7 =
  // 1) and shares its refWorld, and the second round carries roundCount 1.
  Floor(7, 0).Unlock();
  EXPECT_EQ(WorldIds(), Range(1, 14));
  EXPECT_EQ(Worlds().GetWorld(8)->refWorld, Worlds().GetWorld(1)->refWorld);
  EXPECT_EQ(Worlds().GetWorld(14)->roundCount, 1);
  EXPECT_EQ(game.CountOf(SendType::IncreaseWorld), 1);
  // Every world is refreshed 0.1 s later, once, ending with the money per second.
  const int incomeBefore = game.CountOf(SendType::SecondIncomeChange);
  // At 0.05 s the delayed refresh is still pending; a further 0.1 s brings the total to 0.15 s,
  // past the delay. The exact count of one more catches both an early and a repeated refresh.
  game.RunSeconds(0.05);
  EXPECT_EQ(game.CountOf(SendType::SecondIncomeChange), incomeBefore);
  game.RunSeconds(0.1);
  EXPECT_EQ(game.CountOf(SendType::SecondIncomeChange), incomeBefore + 1);

  // The same opening reported again appends nothing more.
  Send::SendMsg(SendType::WorldUnlock, {7});
  EXPECT_EQ(WorldIds(), Range(1, 14));
  EXPECT_EQ(game.CountOf(SendType::IncreaseWorld), 1);
}

TEST(WorldListTest, TheListIsRebuiltFromTheHighestOpenedWorld) {
  GameHarness game;
  struct Case {
    int maxUnlock;
    int lastId;
  };
  // The last id is (maxUnlock / 7 + 1) * 7 in whole numbers: 6 gives 7, 7 gives 14, 60 gives 63. A
  // maximum that is itself the last world of a round already brings the next round.
  for (Case c :
       {Case{1, 7}, Case{6, 7}, Case{7, 14}, Case{8, 14}, Case{13, 14}, Case{14, 21}, Case{60, 63}}) {
    LocalSave::SetInt("MAX_UNLOCK_WORLD_ID", c.maxUnlock);
    game.Restart();
    EXPECT_EQ(WorldIds(), Range(1, c.lastId)) << c.maxUnlock;
    EXPECT_EQ(Worlds().MaxUnlockWorldID(), c.maxUnlock);
  }
  // A last world of the first round already open brings its next round even below that id.
  LocalSave::SetInt("MAX_UNLOCK_WORLD_ID", 2);
  LocalSave::SetString("Bam_7_0_UNLOCK_STATE", "Unlock");
  LocalSave::SetInt("Bam_7_0_FLOOR_LEVEL", 1);
  game.Restart();
  EXPECT_EQ(WorldIds(), Range(1, 14));
  // The open floor saved for world 7 outranks the stored maximum of 2.
  EXPECT_EQ(Worlds().MaxUnlockWorldID(), 7);
}

TEST(WorldListTest, ChangingWorldRunsEveryStepInOrder) {
  GameHarness game;
  Floor(1, 0).TryUnlock();
  game.RunSeconds(5);
  game.ClearMessages();
  Send::SendMsg(SendType::ChangeWorld, {true});
  EXPECT_EQ(Worlds().CurWorldID(), 2);
  EXPECT_EQ(LocalSave::GetInt("CUR_WORLD_ID"), 2);
  EXPECT_EQ(Worlds().curWorld, Worlds().GetWorld(2));
  EXPECT_EQ(Worlds().GetWorldType(), WorldType::Ladder);
  EXPECT_EQ(Worlds().GetWorldIndex(), 2);
  EXPECT_EQ(Worlds().SecondIncome(), 0);
  // The sequence is asked for these five types only, so other messages may fall between them, but
  // a swapped, missing or repeated one fails the comparison.
  const std::vector<SendType> road{SendType::OffsetGoldChange, SendType::SecondIncomeChange,
                                   SendType::RefreshWorld, SendType::EnableADCarCounter,
                                   SendType::EnableGoldDolphinCounter};
  EXPECT_EQ(game.Sequence(road), road);
  EXPECT_FALSE(ArgAt<bool>(game.MessagesOf(SendType::EnableADCarCounter).at(0).args, 0));
  EXPECT_TRUE(Worlds().IsShowPreWorld());
  EXPECT_FALSE(Worlds().IsShowNextWorld());

  // World 1 still has its floor open, so its income returns on the way back, whereas world 2 with
  // nothing open earned 0.
  Send::SendMsg(SendType::ChangeWorld, {false});
  EXPECT_EQ(Worlds().CurWorldID(), 1);
  EXPECT_TRUE(test::Near(Worlds().SecondIncome(), 4.5));
}

TEST(WorldListTest, ComingBackFromTheSecondRoundAndTheCountersOfTheWorldEntered) {
  GameHarness game;
  LocalSave::SetInt("MAX_UNLOCK_WORLD_ID", 8);
  LocalSave::SetInt("CUR_WORLD_ID", 8);
  game.Restart();
  WorldInfo& seven = *Worlds().GetWorld(7);
  // The rewards are started on world 7 itself while world 8 is current, so that stepping back
  // across the round boundary enters a world with both counters to show.
  seven.UseAD(true, ADType::ADCar);
  seven.PauseADCar(true);
  seven.UseAD(true, ADType::GoldDolphin);
  game.ClearMessages();
  Send::SendMsg(SendType::ChangeWorld, {false});
  EXPECT_EQ(Worlds().CurWorldID(), 7);
  // A running ad car that is held still shows its counter.
  EXPECT_TRUE(ArgAt<bool>(game.MessagesOf(SendType::EnableADCarCounter).at(0).args, 0));
  EXPECT_TRUE(ArgAt<bool>(game.MessagesOf(SendType::EnableGoldDolphinCounter).at(0).args, 0));
}

TEST(WorldListTest, TheWholeStateSurvivesARestartInAnyWorld) {
  GameHarness game;
  LocalSave::SetInt("MAX_UNLOCK_WORLD_ID", 9);
  LocalSave::SetInt("CUR_WORLD_ID", 10);
  game.Restart();
  Wallet().SetGold(1e60);
  DamItemInfo& floor = Floor(10, 0);
  floor.TryUnlock();  // construction
  // In world 10 TryUnlock only begins construction, unlike the first floor of world 1, so the
  // count is set to finished before the floor is opened.
  floor.SetToCountFinish();
  floor.Unlock();
  // Eleven upgrades from level 1 give the level 12 expected after the restarts. The assertion
  // stops the test at the first refused upgrade, since the later numbers depend on them.
  for (int i = 0; i < 11; ++i) ASSERT_TRUE(floor.TryUpgrade());
  test::DismissBuildWorkers();  // one piece delivered by hand, none by the workers
  Floor(10, 1).TryUnlock();
  Send::SendMsg(SendType::AddBuildCount, {BuildItemType::Wood});
  game.RunSeconds(30);
  const double uncollected = floor.OffsetGold();
  const double income = Worlds().SecondIncome();
  ASSERT_GT(uncollected, 0);

  for (int run = 0; run < 2; ++run) {
    if (run == 0) {
      game.Restart();
    } else {
      game.KillAndBoot();  // the quit above saved everything
    }
    EXPECT_EQ(Worlds().CurWorldID(), 10);
    // The save was seeded with 9; opening floor 0 of world 10 raised the maximum to 10, which
    // still lies inside the second round.
    EXPECT_EQ(Worlds().MaxUnlockWorldID(), 10);
    EXPECT_EQ(WorldIds(), Range(1, 14));
    EXPECT_EQ(Floor(10, 0).State(), UnlockState::Unlock);
    EXPECT_EQ(Floor(10, 0).Level(), 12);
    // Saved amounts keep 15 significant digits.
    EXPECT_TRUE(test::Near(Floor(10, 0).OffsetGold(), uncollected));
    EXPECT_EQ(Floor(10, 1).State(), UnlockState::WaitCount);
    EXPECT_EQ(Floor(10, 1).buildInfoList.at(0)->BuildFinishCount(), 1);
    EXPECT_EQ(Floor(10, 2).State(), UnlockState::Lock);
    // Floor 0 is the one open floor, so the wallet's sum is that single amount and exact equality
    // holds. With several floors, rounding of the saved amounts could part the two in the last
    // digits.
    EXPECT_EQ(Wallet().OffsetGold(), Floor(10, 0).OffsetGold());
    EXPECT_DOUBLE_EQ(Worlds().SecondIncome(), income);
  }
}

TEST(WorldListTest, ADamagedStoreFallsBackToWorldOne) {
  GameHarness game;
  struct Case {
    int maxUnlock;
    int cur;
    const char* logged;
  };
  // One key is damaged per case while the other holds a valid 1, so the logged name and value
  // point at the damaged key. World 99 lies beyond a list that ends at 7, and the largest int is
  // refused as a maximum although 60 is accepted in the rebuild test.
  for (Case c : {Case{1, 99, "CUR_WORLD_ID 99"}, Case{1, 0, "CUR_WORLD_ID 0"}, Case{1, -4, "CUR_WORLD_ID -4"},
                 Case{0, 1, "MAX_UNLOCK_WORLD_ID 0"}, Case{-7, 1, "MAX_UNLOCK_WORLD_ID -7"},
                 Case{2147483647, 1, "MAX_UNLOCK_WORLD_ID 2147483647"}}) {
    LocalSave::SetInt("MAX_UNLOCK_WORLD_ID", c.maxUnlock);
    LocalSave::SetInt("CUR_WORLD_ID", c.cur);
    game.log().Clear();
    game.Restart();
    EXPECT_TRUE(game.log().Contains(engine::LogType::Error, c.logged)) << c.logged;
    EXPECT_EQ(Worlds().CurWorldID(), 1) << c.logged;
    EXPECT_EQ(Worlds().MaxUnlockWorldID(), 1) << c.logged;
    EXPECT_EQ(Worlds().curWorld, Worlds().GetWorld(1)) << c.logged;
    EXPECT_EQ(WorldIds(), Range(1, 7)) << c.logged;
    game.RunSeconds(0.1);  // the world ticks
  }
  // The fallback is saved: the next start is clean.
  game.log().Clear();
  game.Restart();
  EXPECT_FALSE(game.log().Contains(engine::LogType::Error, "WORLD_ID"));
}

TEST(WorldListTest, AStepPastTheEndOfTheListStaysAndStillRebuildsTheScene) {
  GameHarness game;
  game.ClearMessages();
  // World 1 is first in the list, so this step asks for world 0. The error is logged and the id is
  // kept, but the scene refresh still goes out once.
  Send::SendMsg(SendType::ChangeWorld, {false});
  EXPECT_EQ(Worlds().CurWorldID(), 1);
  EXPECT_TRUE(game.log().Contains(engine::LogType::Error, "there is no world 0"));
  EXPECT_EQ(game.CountOf(SendType::RefreshWorld), 1);
}

TEST(WorldListTest, OnlyOneFloorDetailIsOpenAtATime) {
  GameHarness game;
  Send::SendMsg(SendType::EnableDetail, {true, 2});
  EXPECT_EQ(game.CountOf(SendType::CloseDetail), 0);
  Send::SendMsg(SendType::EnableDetail, {true, 2});
  EXPECT_EQ(game.CountOf(SendType::CloseDetail), 0);
  // Opening 4 closes 2, the first false closes 4, and the second false finds nothing open and
  // reports -1. The earlier repeat of 2 closes nothing, which leaves three messages.
  Send::SendMsg(SendType::EnableDetail, {true, 4});
  Send::SendMsg(SendType::EnableDetail, {false});
  Send::SendMsg(SendType::EnableDetail, {false});
  auto closed = game.MessagesOf(SendType::CloseDetail);
  ASSERT_EQ(closed.size(), 3u);
  EXPECT_EQ(ArgAt<int>(closed[0].args, 0), 2);
  EXPECT_EQ(ArgAt<int>(closed[1].args, 0), 4);
  EXPECT_EQ(ArgAt<int>(closed[2].args, 0), -1);
  EXPECT_EQ(Worlds().curDetailIndex, -1);
}

TEST(WorldListTest, TheWorldResetRebuildsTheFirstRoundFromScratch) {
  GameHarness game;
  LocalSave::SetInt("MAX_UNLOCK_WORLD_ID", 9);
  LocalSave::SetInt("CUR_WORLD_ID", 9);
  LocalSave::SetString("Bam_9_0_UNLOCK_STATE", "Unlock");
  LocalSave::SetInt("Bam_9_0_FLOOR_LEVEL", 4);
  LocalSave::SetString("Bam_1_0_UNLOCK_STATE", "Unlock");
  LocalSave::SetInt("Bam_1_0_FLOOR_LEVEL", 9);
  game.Restart();
  Worlds().ResetAllInfo();
  EXPECT_EQ(Worlds().CurWorldID(), 1);
  EXPECT_EQ(Worlds().MaxUnlockWorldID(), 1);
  EXPECT_EQ(LocalSave::GetInt("CUR_WORLD_ID"), 1);
  EXPECT_EQ(WorldIds(), Range(1, 7));
  EXPECT_EQ(Floor(1, 0).State(), UnlockState::WaitUnlock);
  EXPECT_EQ(Floor(1, 0).Level(), 1);  // a reset floor starts from level 1
  EXPECT_EQ(Worlds().SecondIncome(), 0);
  // World 9 has left the list, but its saved floor must be locked as well, so that no old opening
  // remains in the save for when the list grows again.
  EXPECT_EQ(LocalSave::GetString("Bam_9_0_UNLOCK_STATE"), "Lock");
  // Opening a reset floor leaves it at level 1 and does not add a level on top.
  Floor(1, 0).TryUnlock();
  EXPECT_EQ(Floor(1, 0).Level(), 1);
}

}  // namespace
}  // namespace rw
