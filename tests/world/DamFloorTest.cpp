/*
 * Plays a floor through its life inside a running game: offered, bought, built from pieces or
 * opened at once, levelled, prestiged and paid out by cycle. The tests drive it by calling the
 * floor, by sending messages or by letting game time run, then compare live state, save keys,
 * recorded messages and logged events. Recorded messages are cleared just before the action under
 * test, so the counts cover that action alone. Floors whose save keys are written by hand are read
 * back through a restart or a newly constructed floor.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "engine/services/EventLog.h"
#include "framework/LocalSave.h"
#include "framework/Send.h"
#include "framework/refdata/RefFloor.h"
#include "harness/BuildWorkers.h"
#include "harness/GameHarness.h"
#include "harness/LockTraffic.h"
#include "meta/ADMgr.h"
#include "types/AchievementType.h"
#include "types/MissionType.h"
#include "world/WorldTestSupport.h"

namespace rw {
namespace {

using test::Floor;
using test::GameHarness;
using test::Wallet;
using test::Worlds;

// Seconds of a level-1 cycle: 2 / the shipped speed 0.45.
constexpr double kFirstCycle = 2 / 0.45;

// GoogleTest builds a new fixture object for each test, so each gets its own GameHarness and gold
// or levels reached in one test do not carry over through it.
class DamFloorTest : public ::testing::Test {
 protected:
  // SetUp runs after game_ has been constructed, so events logged while the game starts are
  // dropped and do not disturb the event counts below.
  void SetUp() override { engine::EventLog::Clear(); }

  // Opens floor 0 of world 1 with the starting gold, as a new player does.
  DamItemInfo& OpenFirstFloor() {
    DamItemInfo& floor = Floor(1, 0);
    // TryUnlock gives no result here. A wallet holding less than the price of 200 leaves the floor
    // closed, so a test that has changed the gold must first set enough.
    floor.TryUnlock();
    return floor;
  }

  // Raises floor `index` of world 1 to `level`, paying each step.
  void UpgradeTo(DamItemInfo& floor, int level) {
    // ASSERT_TRUE returns from this helper when an upgrade is refused, which also keeps the loop
    // from spinning forever. It does not end the calling test. A floor already at the level is
    // left alone, wallet included.
    while (floor.Level() < level) {
      // Overwrites whatever the wallet held with the exact price, so a caller that needs gold
      // afterwards has to set it again.
      Wallet().SetGold(floor.GetUpgradeCost());
      ASSERT_TRUE(floor.TryUpgrade());
    }
  }

  GameHarness game_;
};

TEST_F(DamFloorTest, ANewPlayerOpensTheFirstFloorAtOnceAndItStartsToEarn) {
  DamItemInfo& floor = Floor(1, 0);
  EXPECT_EQ(floor.State(), UnlockState::WaitUnlock);
  EXPECT_EQ(Floor(1, 1).State(), UnlockState::Lock);
  ASSERT_TRUE(Worlds().IsLastFloorCanUnlock());
  game_.ClearMessages();

  // This floor has no pieces to build, so buying it skips the construction states and opens it
  // directly.
  floor.TryUnlock();
  EXPECT_EQ(floor.State(), UnlockState::Unlock);
  EXPECT_EQ(floor.Level(), 1);
  EXPECT_EQ(Wallet().Gold(), 0);
  EXPECT_EQ(Floor(1, 1).State(), UnlockState::WaitUnlock);
  // Checks the order as well as the presence: the income is refreshed before the two unlock
  // messages go out.
  EXPECT_EQ(game_.Sequence({SendType::RefreshIncome, SendType::UnlockDam, SendType::WorldUnlock}),
            (std::vector<SendType>{SendType::RefreshIncome, SendType::UnlockDam, SendType::WorldUnlock}));
  auto unlock = game_.MessagesOf(SendType::UnlockDam).at(0);
  EXPECT_EQ(ArgAt<int>(unlock.args, 0), 0);
  EXPECT_EQ(ArgAt<int>(unlock.args, 1), 1);
  EXPECT_TRUE(ArgAt<bool>(unlock.args, 2));
  auto missions = game_.MessagesOf(SendType::MissionValueAdd);
  ASSERT_EQ(missions.size(), 4u);  // the price, two floor missions, the factory mission
  EXPECT_EQ(ArgAt<MissionType>(missions[1].args, 0), MissionType::ReachFloor);
  EXPECT_EQ(ArgAt<double>(missions[1].args, 1), 1.0);
  EXPECT_EQ(ArgAt<MissionType>(missions[2].args, 0), MissionType::ReachFloorAny);
  EXPECT_EQ(ArgAt<MissionType>(missions[3].args, 0), MissionType::UnlockFactory);
  EXPECT_EQ(ArgAt<int>(missions[3].args, 2), 1);

  // 20 gold every 2 / 0.45 s, the world's money per second.
  EXPECT_TRUE(test::Near(Worlds().SecondIncome(), 4.5));
  game_.ClearMessages();
  // The extra 0.05 s carries the clock just past the first cycle, about 4.49 s against 4.44 s, and
  // far short of the second at 8.89 s, so exactly one payout is expected.
  game_.RunSeconds(kFirstCycle + 0.05);
  // A payout lands in the floor's pile and in the wallet's matching total, not in spendable gold.
  // Both must move together, and the pile is saved as text.
  EXPECT_EQ(floor.OffsetGold(), 20);
  EXPECT_EQ(Wallet().OffsetGold(), 20);
  EXPECT_EQ(LocalSave::GetString("Bam_1_0_OFFSET_GOLD"), "20");
  auto product = game_.MessagesOf(SendType::AddAchievement);
  ASSERT_EQ(product.size(), 1u);
  EXPECT_EQ(ArgAt<AchievementType>(product[0].args, 0), AchievementType::Product);
  EXPECT_EQ(ArgAt<int>(product[0].args, 1), 1);

  // Collecting moves the 20 into spendable gold and empties both piles in the same step, so
  // nothing can be collected twice.
  Send::SendMsg(SendType::CollectOffsetGold);
  EXPECT_EQ(Wallet().Gold(), 20);
  EXPECT_EQ(Wallet().OffsetGold(), 0);
  EXPECT_EQ(floor.OffsetGold(), 0);
}

TEST_F(DamFloorTest, WithTooLittleGoldNothingIsBoughtOrChanged) {
  // One gold short of the price of 200; the 119 below is likewise one short of the first upgrade
  // at 120.
  Wallet().SetGold(199);
  DamItemInfo& floor = Floor(1, 0);
  floor.TryUnlock();
  EXPECT_EQ(floor.State(), UnlockState::WaitUnlock);
  EXPECT_EQ(Wallet().Gold(), 199);

  Wallet().SetGold(200);
  OpenFirstFloor();
  Wallet().SetGold(119);
  EXPECT_FALSE(floor.TryUpgrade());
  EXPECT_EQ(floor.Level(), 1);
  EXPECT_EQ(Wallet().Gold(), 119);
}

TEST_F(DamFloorTest, OnlyAnOfferedFloorIsBoughtAndOnlyAnOpenOneLevelled) {
  // Far more than any price used here, so a refusal can only come from the floor's state.
  Wallet().SetGold(1e12);
  DamItemInfo& locked = Floor(1, 3);
  locked.TryUnlock();
  EXPECT_EQ(locked.State(), UnlockState::Lock);
  EXPECT_FALSE(locked.TryUpgrade());  // level 0 would cost nothing
  EXPECT_EQ(locked.Level(), 0);

  DamItemInfo& floor = OpenFirstFloor();
  UpgradeTo(floor, 7);
  // UpgradeTo leaves the wallet empty, so it is filled again; otherwise a lack of gold would hide
  // the state check.
  Wallet().SetGold(1e12);
  floor.TryUnlock();  // paying again would put it back to level 1
  floor.Unlock();
  EXPECT_EQ(floor.Level(), 7);
  EXPECT_EQ(Wallet().Gold(), 1e12);
}

TEST_F(DamFloorTest, LevelsRiseToTwentyFiveWithTheirStepsAndMessages) {
  DamItemInfo& floor = OpenFirstFloor();
  game_.ClearMessages();
  Wallet().SetGold(120);
  ASSERT_TRUE(floor.TryUpgrade());
  EXPECT_EQ(Wallet().Gold(), 0);
  EXPECT_EQ(LocalSave::GetInt("Bam_1_0_FLOOR_LEVEL"), 2);
  auto rate = game_.MessagesOf(SendType::ShowRate).at(0);
  EXPECT_EQ(ArgAt<int>(rate.args, 0), 1);
  EXPECT_EQ(ArgAt<int>(rate.args, 1), 2);
  EXPECT_EQ(game_.CountOf(SendType::DamUpgradeSuccess), 1);
  EXPECT_TRUE(test::Near(Worlds().SecondIncome(), 7.99));  // 34 gold every 2 / 0.47 s

  int modelSteps = 0;
  // The listener is added at level 2, so it hears only the steps that follow, and a step reached
  // by levelling must not be marked as an initial build.
  floor.refreshModelAction.Add(this, [&](bool isInit) {
    EXPECT_FALSE(isInit);
    ++modelSteps;
  });
  UpgradeTo(floor, 25);
  EXPECT_EQ(modelSteps, 5);  // levels 5, 10, 15, 20 and 25
  // Counted since the messages were cleared at level 1, so this also shows that the rise from 1 to
  // 2 sent none.
  EXPECT_EQ(game_.CountOf(SendType::RefreshDragSpeed), 5);
  EXPECT_TRUE(floor.IsMax());
  Wallet().SetGold(1e30);
  EXPECT_FALSE(floor.CanUpgrade());
  EXPECT_FALSE(floor.TryUpgrade());
  EXPECT_EQ(floor.Level(), 25);
  EXPECT_TRUE(floor.CanReset());
}

TEST_F(DamFloorTest, AFloorPrestigesOncePerItsNumberAndReportsIt) {
  DamItemInfo& first = OpenFirstFloor();
  UpgradeTo(first, 25);
  // Taken before the prestige to show that the factor of 4 reaches this floor's own gain and
  // upgrade price but not another floor's opening price.
  const double priceOfFloor2 = Floor(1, 2).GetUnlockCost(-1);
  game_.ClearMessages();
  first.PrestigeUpgrade();
  EXPECT_EQ(first.PrestigeLv(), 1);
  EXPECT_EQ(first.Level(), 1);
  EXPECT_EQ(LocalSave::GetInt("Bam_1_0_FLOOR_PRESTIGE_LEVEL"), 1);
  EXPECT_EQ(game_.CountOf(SendType::RefreshIncome), 1);
  EXPECT_EQ(first.gain, 4 * 20);
  EXPECT_EQ(first.GetUpgradeCost(), 4 * 120);
  EXPECT_EQ(Floor(1, 2).GetUnlockCost(-1), priceOfFloor2);
  // The first number is the floor index plus one, the second the prestige just reached.
  EXPECT_EQ(test::EventsNamed("PrestigeUp:0001_001").size(), 1u);

  UpgradeTo(first, 25);
  EXPECT_TRUE(first.CheckAllMax());
  first.PrestigeUpgrade();  // floor 0 prestiges once
  EXPECT_EQ(first.PrestigeLv(), 1);
  // A refused prestige must also leave the level at 25, or the player would lose the levels for
  // nothing.
  EXPECT_EQ(first.Level(), 25);

  // Floor 2 prestiges three times; its line number is 3.
  LocalSave::SetInt("Bam_1_2_FLOOR_LEVEL", 25);
  LocalSave::SetString("Bam_1_2_UNLOCK_STATE", "Unlock");
  // The restart makes the game load the floor from the keys just written, so it is open at level
  // 25 without being bought.
  game_.Restart();
  DamItemInfo& third = Floor(1, 2);
  for (int p = 1; p <= 3; ++p) {
    // Asks before prestiging whether the next one is the last: at p = 3 two are done and the third
    // reaches the limit.
    EXPECT_EQ(third.CheckNextStageMax(), p == 3);
    third.PrestigeUpgrade();
    UpgradeTo(third, 25);
  }
  // A fourth attempt, made at level 25 so that only the prestige limit can refuse it.
  third.PrestigeUpgrade();
  EXPECT_EQ(third.PrestigeLv(), 3);
  EXPECT_TRUE(third.IsPrestigeMax());
  EXPECT_EQ(test::EventsNamed("PrestigeUp:0003_001").size(), 1u);
  EXPECT_EQ(test::EventsNamed("PrestigeUp:0003_003").size(), 1u);
}

TEST_F(DamFloorTest, ABoughtFloorIsBuiltFromItsPiecesAndOpenedOnConfirmation) {
  OpenFirstFloor();
  DamItemInfo& floor = Floor(1, 1);
  // Floor 1 is built from wood then sand, each ceiling(minutes * 60 / 15 * 5 / 2) pieces.
  ASSERT_EQ(RefFloor::GetRef(2)->BuildResoures, "1,2");
  // Row 2 belongs to floor 1, as rows count from one. The formula comes to ten pieces a minute for
  // each resource: a wait of 1.5 gives 90 / 15 * 5 / 2 = 15.
  const int each = static_cast<int>(std::ceil(RefFloor::GetRef(2)->WaitTime * 60 / 15 * 5 / 2));
  ASSERT_EQ(floor.totalBuildCount, 2 * each);
  // Keeps the first reservation of each - 5 pieces above zero.
  ASSERT_GE(each, 6);
  Wallet().SetGold(8e3);
  test::DismissBuildWorkers();  // the test carries the pieces
  game_.ClearMessages();
  floor.TryUnlock();
  EXPECT_EQ(floor.State(), UnlockState::WaitCount);
  EXPECT_EQ(Wallet().Gold(), 0);
  EXPECT_EQ(game_.CountOf(SendType::CreateCutPeople), 1);
  EXPECT_EQ(ArgAt<int>(game_.MessagesOf(SendType::RefreshSandMachine).at(0).args, 0), 1);
  EXPECT_EQ(Worlds().GetBuildingIndex(), 1);
  EXPECT_EQ(Worlds().GetWaitCountIndex(), 1);
  EXPECT_FALSE(Worlds().CheckCurFinish());
  EXPECT_EQ(Worlds().GetCurBuildType(), BuildItemType::Wood);

  // Wood is reserved and delivered first; sand becomes current once wood is covered.
  Send::SendMsg(SendType::AddBuildOffset, {each - 5});
  // Reserved pieces count as covered before they arrive: each - (each - 5) leaves 5, though none
  // has been delivered.
  EXPECT_EQ(Worlds().GetBuildLeftCount(), 5);
  Send::SendMsg(SendType::AddBuildOffset, {5});
  EXPECT_EQ(Worlds().GetCurBuildType(), BuildItemType::Sand);
  for (int piece = 0; piece < each; ++piece) Send::SendMsg(SendType::AddBuildCount, {BuildItemType::Wood});
  EXPECT_EQ(LocalSave::GetInt("BuildResource_1_1_Wood_BUILD_FINISH_COUNT"), each);
  // Progress follows deliveries, not reservations: all the wood and no sand is each / (2 * each).
  EXPECT_FLOAT_EQ(floor.GetTotalBuildRate(), 0.5f);
  Send::SendMsg(SendType::AddBuildOffset, {each});
  for (int piece = 0; piece < each; ++piece) Send::SendMsg(SendType::AddBuildCount, {BuildItemType::Sand});
  EXPECT_EQ(floor.State(), UnlockState::CountFinish);
  EXPECT_EQ(ArgAt<int>(game_.MessagesOf(SendType::DisableADCarCanUse).at(0).args, 0), 1);
  EXPECT_TRUE(Worlds().CheckCurFinish());
  Send::SendMsg(SendType::AddBuildCount, {BuildItemType::Sand});  // a late piece is not counted
  EXPECT_EQ(LocalSave::GetInt("BuildResource_1_1_Sand_BUILD_FINISH_COUNT"), each);

  // The last piece only brings the floor to CountFinish; this call opens it and offers the next
  // one.
  floor.Unlock();
  EXPECT_EQ(floor.State(), UnlockState::Unlock);
  EXPECT_EQ(Floor(1, 2).State(), UnlockState::WaitUnlock);
}

TEST_F(DamFloorTest, AFloorWithNothingToBuildNeitherDividesByZeroNorWaitsForever) {
  // The first floor of the game has no construction time: no pieces, complete.
  EXPECT_EQ(Floor(1, 0).totalBuildCount, 0);
  // With no pieces the share would be 0 / 0, so an empty build counts as complete.
  EXPECT_FLOAT_EQ(Floor(1, 0).GetTotalBuildRate(), 1.0f);

  // A floor row with a time but no resources, one with a broken resource list and absurd times.
  struct Row {
    float waitTime;
    const char* resources;
    int perResource;
  };
  const float inf = std::numeric_limits<float>::infinity();
  // Very large times are capped so that the total still fits an int. With three resources each
  // gets 715827882 pieces, 2147483646 together; a single resource may take the whole range. A
  // negative time gives 0.
  for (Row row :
       {Row{1.5f, "", 0}, Row{1.5f, "x,4", 0}, Row{1e30f, "1,2,3", std::numeric_limits<int>::max() / 3},
        Row{inf, "2", std::numeric_limits<int>::max()}, Row{-3, "1", 0}}) {
    auto replacement = std::make_unique<RefFloor>();
    replacement->Index = 2;
    replacement->WaitTime = row.waitTime;
    replacement->BuildResoures = row.resources;
    RefFloor::cacheMap().Store(2, std::move(replacement));
    // Written again on each pass, because a purchase in an earlier pass moves this floor on from
    // WaitUnlock.
    LocalSave::SetString("Bam_5_1_UNLOCK_STATE", "WaitUnlock");
    DamItemInfo floor(5, 1);
    const float rate = floor.GetTotalBuildRate();
    EXPECT_FALSE(std::isnan(rate)) << row.resources;
    for (const auto& build : floor.buildInfoList) EXPECT_EQ(build->maxCount, row.perResource) << row.waitTime;
    if (floor.totalBuildCount == 0 && row.waitTime > 0) {
      EXPECT_FLOAT_EQ(rate, 1.0f);
      Wallet().SetGold(floor.GetUnlockCost(-1));
      floor.TryUnlock();
      // With no pieces to wait for, the purchase goes straight to CountFinish instead of staying
      // in WaitCount, where no delivery could ever end it.
      EXPECT_EQ(floor.State(), UnlockState::CountFinish) << row.resources;
    }
  }
}

TEST_F(DamFloorTest, WhileTheDoubleGainBoostRunsAPayoutDoublesAndTheIncomeTriples) {
  DamItemInfo& floor = OpenFirstFloor();
  ADMgr::Instance().doubleInUse = true;
  Send::SendMsg(SendType::UseAD, {true, ADType::DoubleGain});
  EXPECT_TRUE(test::Near(Worlds().SecondIncome(), 3 * 4.5));
  game_.RunSeconds(kFirstCycle + 0.05);
  // The payout is 2 * 20 while the shown income is 3 * 4.5 = 13.5, so the two factors must not be
  // merged into one.
  EXPECT_EQ(floor.OffsetGold(), 40);
  EXPECT_EQ(Wallet().OffsetGold(), 40);
}

TEST_F(DamFloorTest, FloorsOfALockWorldProduceNothingByThemselves) {
  LocalSave::SetInt("CUR_WORLD_ID", 2);
  LocalSave::SetInt("Bam_2_0_FLOOR_LEVEL", 3);
  LocalSave::SetString("Bam_2_0_UNLOCK_STATE", "Unlock");
  game_.Restart();
  ASSERT_EQ(Worlds().GetWorldType(), WorldType::Ladder);
  // Only the lock boat passing the lane makes it pay: what it holds is what the lane announced.
  game_.ClearMessages();
  // Longer than two cycles of 24 s, the cycle time at level 3 here.
  game_.RunSeconds(60);
  EXPECT_GT(game_.CountOf(SendType::ShowLadderBoatGain), 0);
  EXPECT_TRUE(test::Near(Floor(2, 0).OffsetGold(), test::AnnouncedLaneGain(game_)));
  // Boats have already paid into the pile, so only the difference shows what GainOnce adds: 1.5 *
  // 3.84e7 = 5.76e7.
  const double pile = Floor(2, 0).OffsetGold();
  Floor(2, 0).GainOnce(1.5f);
  // 10^5*24*(24 / 3)*2 a cycle at level 3 of a world at place 2 of its round.
  EXPECT_TRUE(test::Near(Floor(2, 0).OffsetGold() - pile, 1.5 * 3.84e7));
}

TEST_F(DamFloorTest, EveryOpeningIsReportedWithItsNames) {
  Wallet().SetGold(1e12);
  OpenFirstFloor();
  // Unlock opens an offered floor without payment or pieces. The order matters, since opening each
  // floor is what offers the next.
  Floor(1, 1).Unlock();
  Floor(1, 2).Unlock();
  using nlohmann::json;
  auto damEvents = test::EventsNamed("Unlock_Dam");
  ASSERT_EQ(damEvents.size(), 3u);
  // The values are the world and the floor's number counted from one.
  EXPECT_EQ(damEvents[0], (json{{"call", "TrackCustomEvent"}, {"name", "Unlock_Dam"}, {"values", {1, 1}}}));
  EXPECT_EQ(damEvents[2].at("values"), (json{1, 3}));
  // The attribution service sends what it was given once it has started.
  game_.RunSeconds(2);
  EXPECT_EQ(test::EventsNamed("Floor_Unlock").size(), 3u);
  EXPECT_EQ(test::EventsNamed("Floor_Unlock_3").size(), 1u);  // floor 2 of world 1 is line 3
  ASSERT_EQ(test::EventsNamed("level_Total_Count").size(), 3u);
  EXPECT_EQ(test::EventsNamed("level_Total_Count")[0].at("service"), "attribution_second");

  // A world of the second round reports no first-round floor events; a built floor 0 outside
  // world 1 reports its construction.
  LocalSave::SetInt("MAX_UNLOCK_WORLD_ID", 7);
  // The restart loads the raised world limit before floors of worlds 8 and 2 are used; the log is
  // then cleared so the earlier openings do not count.
  game_.Restart();
  engine::EventLog::Clear();
  Floor(8, 0).Unlock();
  EXPECT_EQ(test::EventsNamed("Unlock_Dam").at(0).at("values"), (json{8, 1}));
  EXPECT_TRUE(test::EventsNamed("Floor_Unlock").empty());
  Wallet().SetGold(1e12);
  Floor(2, 0).TryUnlock();
  EXPECT_EQ(Floor(2, 0).State(), UnlockState::WaitCount);
  EXPECT_EQ(test::EventsNamed("Unlock_BuildingWorker").at(0).at("values"), (json{2, 1}));
}

}  // namespace
}  // namespace rw
