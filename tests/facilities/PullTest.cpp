// Tow boats of the lock world: buying them, raising their speed and profit, their model rank.
#include <gtest/gtest.h>

#include "engine/core/Format.h"
#include "facilities/lock/PullMgr.h"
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

// Raises the Count, Speed and Profit lines of the tow boats in lock world 2 and checks what
// follows from their levels. PullMgr's items hold the levels and LocalSave keeps them; the world's
// PullInfo carries the fleet size and multipliers derived from them, and the harbour view turns
// the count into berths. TryUpgrade(false) charges gold and TryUpgrade(true) is free, while
// SetLevel just places a line at a level. After SetLevel the rank test sends ChangeFinish before
// it reads the model rank.
constexpr int kLock = 2;

PullMgr& Pulls() { return PullMgr::Instance(); }
// Looked up on every call, so it still works after a restart or after Reset has emptied infoDic.
PullItemInfo& Line(PullType type) { return *Pulls().GetItemInfo(kLock, type); }
// Valid for the lock world only: pullInfo is null in ordinary world 1.
PullInfo& Fleet() { return *Worlds().GetWorld(kLock)->pullInfo; }

class PullTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The ids go into the store before Restart, so that the game comes up in the lock world.
    LocalSave::SetInt("MAX_UNLOCK_WORLD_ID", kLock);
    LocalSave::SetInt("CUR_WORLD_ID", kLock);
    game_.Restart();
    ASSERT_EQ(Worlds().GetWorldType(), WorldType::Ladder);
  }

  GameHarness game_;
};

TEST_F(PullTest, AFreshWorldOwnsNoTowBoatAndBothMultipliersStartAtTheBase) {
  EXPECT_EQ(Fleet().unlockCount, 0);
  EXPECT_FLOAT_EQ(Fleet().moveSpeedMul, 1.2f);
  EXPECT_DOUBLE_EQ(Fleet().profitMul, 1.2);
  EXPECT_EQ(Pulls().GetModelRank(), 0);
  EXPECT_EQ(Worlds().GetWorld(1)->pullInfo, nullptr);
  EXPECT_EQ(Pulls().GetList(1).size(), Pulls().GetList(kLock).size());
}

TEST_F(PullTest, PricesFollowTheDamCurves) {
  struct Case {
    int level;
    int floor;
    int floorLevel;
  };
  // In these cases the floor is the level divided by 4, rounded down: 3 still uses floor 0, 4
  // moves to floor 1 and 19 gives floor 4.
  for (const Case& c : {Case{0, 0, 6}, Case{3, 0, 24}, Case{4, 1, 5}, Case{12, 3, 3}, Case{19, 4, 20}}) {
    SCOPED_TRACE(c.level);
    Line(PullType::Speed).SetLevel(c.level);
    EXPECT_DOUBLE_EQ(Line(PullType::Speed).GetCost(),
                     Worlds().GetUpgradeCostByIndexLevel(c.floor, c.floorLevel));
  }
  Line(PullType::Count).SetLevel(2);
  // Level 2 costs as much as unlocking index 3, one above the level.
  EXPECT_DOUBLE_EQ(Line(PullType::Count).GetCost(), Worlds().GetUnlockCostByIndex(3));
  Line(PullType::Count).SetLevel(Line(PullType::Count).refPull->MaxLv);
  // A price of 0 marks the top level, not a gift: a paid upgrade is refused there.
  EXPECT_EQ(Line(PullType::Count).GetCost(), 0);
  EXPECT_FALSE(Line(PullType::Count).TryUpgrade(false));
}

TEST_F(PullTest, BuyingATowBoatTakesItsGoldAndGrowsTheFleetWithoutANewLook) {
  PullItemInfo& count = Line(PullType::Count);
  const double cost = count.GetCost();
  Wallet().SetGold(cost - 1);
  EXPECT_FALSE(count.TryUpgrade(false));
  EXPECT_EQ(count.Level(), 0);
  int unlocked = 0;
  Fleet().unlockOnce.Add(this, [&unlocked] { ++unlocked; });
  Wallet().SetGold(cost);
  game_.ClearMessages();
  EXPECT_TRUE(count.TryUpgrade(false));
  Fleet().unlockOnce.Remove(this);
  EXPECT_EQ(Wallet().Gold(), 0);
  EXPECT_EQ(LocalSave::GetInt("Pull_2_1_LEVEL", -1), 1);
  EXPECT_EQ(Fleet().unlockCount, 1);
  EXPECT_EQ(unlocked, 1);
  EXPECT_EQ(game_.CountOf(SendType::PullUpgrade), 1);
  EXPECT_EQ(game_.CountOf(SendType::SetPullBoatUp), 0);
}

TEST_F(PullTest, RaisingSpeedPastTheRankStepChangesTheLookOnceAndTheMultiplier) {
  // Profit already stands at 5, so Speed at 4 holds the rank at 1. Speed 5 lifts it to 2, and
  // Speed 6 changes nothing more.
  Line(PullType::Profit).SetLevel(5);
  Line(PullType::Speed).SetLevel(4);
  Send::SendMsg(SendType::ChangeFinish);
  ASSERT_EQ(Pulls().curRank, 1);
  int faster = 0;
  Fleet().refreshSpeed.Add(this, [&faster] { ++faster; });
  game_.ClearMessages();
  EXPECT_TRUE(Line(PullType::Speed).TryUpgrade(true));
  Fleet().refreshSpeed.Remove(this);
  EXPECT_EQ(faster, 1);
  // Level 5 gives 0.05 * 5 + 1.2 = 1.45.
  EXPECT_FLOAT_EQ(Fleet().moveSpeedMul, static_cast<float>(0.05f * 5 + 1.2));
  ASSERT_EQ(game_.CountOf(SendType::SetPullBoatUp), 1);
  EXPECT_EQ(ArgAt<int>(game_.MessagesOf(SendType::SetPullBoatUp).at(0).args, 0), 2);
  EXPECT_TRUE(Line(PullType::Speed).TryUpgrade(true));
  EXPECT_EQ(game_.CountOf(SendType::SetPullBoatUp), 1);

  // Levels survive a restart and the model rank is read again from them.
  game_.Restart();
  EXPECT_EQ(Line(PullType::Speed).Level(), 6);
  EXPECT_EQ(Pulls().curRank, 2);
  // Profit was placed at 5 by SetLevel alone, so this also shows that SetLevel saves.
  EXPECT_DOUBLE_EQ(Fleet().profitMul, static_cast<double>(0.05f * 5) + 1.2);
}

TEST_F(PullTest, EachTowBoatBoughtGetsABerthAndALevelPastTheBerthsIsLoggedAndIgnored) {
  PullView& harbour = WorldViewMgr::Instance().View()->Pull();
  EXPECT_EQ(harbour.PortCount(), 0);
  // Kept to compare with the first seat later, since GetPullPoint returns null once every berth is
  // taken.
  const engine::Transform* first = harbour.GetPullPoint();
  ASSERT_NE(first, nullptr);
  PullItemInfo& count = Line(PullType::Count);
  const int berths = count.refPull->MaxLv;
  for (int i = 0; i < berths; ++i) ASSERT_TRUE(count.TryUpgrade(true));
  EXPECT_EQ(harbour.PortCount(), berths);
  EXPECT_EQ(harbour.GetPullPoint(), nullptr);
  const engine::Transform* seat =
      WorldViewMgr::Instance().View()->ItemGO()->transform()->Find("Pull/PullPortRoot/BoatSeat(Clone)");
  ASSERT_NE(seat, nullptr);
  EXPECT_EQ(seat->position(), first->position());

  // A count past the harbour's berths (one more, free, as an ad reward arriving late) adds none.
  game_.log().Clear();
  // A free upgrade goes past MaxLv, where a paid one is refused, so the fleet count can exceed the
  // berths.
  ASSERT_TRUE(count.TryUpgrade(true));
  EXPECT_EQ(Fleet().unlockCount, berths + 1);
  EXPECT_EQ(harbour.PortCount(), berths);
  EXPECT_TRUE(game_.log().Contains(engine::LogType::Warning, "PullView: no berth point 5"));

  // The harbour is rebuilt from the saved count after a restart.
  game_.Restart();
  EXPECT_EQ(WorldViewMgr::Instance().View()->Pull().PortCount(), berths);
}

TEST_F(PullTest, TheWorldResetLeavesEveryLineOfEveryWorldAtLevelOne) {
  Line(PullType::Speed).SetLevel(7);
  Pulls().Reset();
  EXPECT_TRUE(Pulls().infoDic.empty());
  Worlds().ResetAllInfo();
  Send::SendMsg(SendType::ResetFinishInit);
  // A fresh world starts its lines at 0 but a reset writes 1, so lines never raised must change
  // too. The fallback of 0 exposes a missing key.
  for (int world : {1, kLock, 3}) {
    for (int row = 1; row <= 3; ++row)
      EXPECT_EQ(LocalSave::GetInt(engine::Format("Pull_{0}_{1}_LEVEL", world, row), 0), 1) << world << row;
  }
  EXPECT_EQ(Line(PullType::Speed).Level(), 1);
  EXPECT_EQ(Pulls().curRank, 0);
}

}  // namespace
}  // namespace rw
