#include <gtest/gtest.h>

#include <string>

#include "engine/core/Format.h"
#include "framework/LocalSave.h"
#include "harness/GameHarness.h"
#include "world/DamItemInfo.h"
#include "world/WorldTestSupport.h"

namespace rw {
namespace {

using test::GameHarness;

// Saves a floor as open at `level` with `prestige` done, the way the game saves it.
void SaveOpenFloor(int w, int i, int level, int prestige) {
  LocalSave::SetInt(engine::Format("Bam_{0}_{1}_FLOOR_LEVEL", w, i), level);
  LocalSave::SetInt(engine::Format("Bam_{0}_{1}_FLOOR_PRESTIGE_LEVEL", w, i), prestige);
  LocalSave::SetString(engine::Format("Bam_{0}_{1}_UNLOCK_STATE", w, i), "Unlock");
}

struct CurveCase {
  int world;
  int floor;
  int level;
  int prestige;
};

std::string CaseName(const ::testing::TestParamInfo<CurveCase>& info) {
  const CurveCase& c = info.param;
  return engine::Format("World{0}Floor{1}Level{2}Prestige{3}", c.world, c.floor, c.level, c.prestige);
}

class DamCurveTest : public ::testing::TestWithParam<CurveCase> {
 protected:
  GameHarness game_;
};

TEST_P(DamCurveTest, PricesGainAndIncomeFollowTheMasterCurves) {
  const auto [w, i, level, prestige] = GetParam();
  SaveOpenFloor(w, i, level, prestige);
  DamItemInfo floor(w, i);

  EXPECT_TRUE(test::Near(floor.GetUnlockCost(-1), test::UnlockPrice(w, i)));
  EXPECT_TRUE(test::Near(floor.GetUnlockCost(i + 1), test::UnlockPrice(w, i)));
  EXPECT_TRUE(test::Near(floor.GetUpgradeCost(), test::UpgradePrice(w, i, level, prestige)));
  EXPECT_TRUE(test::Near(floor.GetUpgradeCostByLevel(i, level), test::MasterUpgradePrice(w, i, level)));
  EXPECT_FLOAT_EQ(floor.productTime, test::ProductionTime(w, level));
  EXPECT_TRUE(test::Near(floor.gain, test::Gain(w, i, level, prestige)));
  EXPECT_TRUE(test::Near(floor.GetGain(-1), test::Gain(w, i, level, prestige)));
  EXPECT_TRUE(test::Near(floor.GetPerSecondIncome(), test::IncomePerSecond(w, i, level, prestige)));
  EXPECT_TRUE(test::Near(floor.GetSecondIncomeByLevel(level), test::IncomePerSecond(w, i, level, prestige)));
}

// Worlds 1 and 3 of the first round, world 2 and world 9 at the special place 2 of their rounds,
// worlds 8 and 14 of the second round; every floor, the step levels and every prestige depth.
INSTANTIATE_TEST_SUITE_P(
    Floors, DamCurveTest,
    ::testing::Values(CurveCase{1, 0, 1, 0}, CurveCase{1, 0, 2, 0}, CurveCase{1, 0, 25, 0},
                      CurveCase{1, 0, 1, 1}, CurveCase{1, 1, 9, 0}, CurveCase{1, 2, 7, 2},
                      CurveCase{1, 3, 20, 3}, CurveCase{1, 4, 25, 5}, CurveCase{3, 1, 13, 1},
                      CurveCase{2, 0, 1, 0}, CurveCase{2, 0, 4, 0}, CurveCase{2, 1, 5, 0},
                      CurveCase{2, 3, 19, 2}, CurveCase{2, 4, 25, 4}, CurveCase{9, 0, 10, 0},
                      CurveCase{9, 2, 24, 1}, CurveCase{8, 0, 3, 0}, CurveCase{8, 4, 15, 0},
                      CurveCase{14, 2, 11, 3}),
    CaseName);

TEST(DamCurveFigures, TheFiguresOfTheDesignNotesHold) {
  GameHarness game;
  const double world1Prices[] = {200, 8e3, 1.4e5, 2e6, 2.6e7};
  for (int i = 0; i < 5; ++i) {
    EXPECT_DOUBLE_EQ(test::Floor(1, i).GetUnlockCost(-1), world1Prices[i]);
    EXPECT_DOUBLE_EQ(test::Worlds().GetUnlockCostByIndex(i + 1), world1Prices[i]);
  }
  EXPECT_DOUBLE_EQ(test::Floor(2, 0).GetUnlockCost(-1), 3.2e8);

  SaveOpenFloor(1, 0, 1, 0);
  EXPECT_DOUBLE_EQ(DamItemInfo(1, 0).GetUpgradeCost(), 120);
  EXPECT_DOUBLE_EQ(DamItemInfo(1, 0).gain, 20);
  SaveOpenFloor(1, 0, 2, 0);
  EXPECT_DOUBLE_EQ(DamItemInfo(1, 0).gain, 34);
  SaveOpenFloor(1, 0, 25, 0);
  EXPECT_DOUBLE_EQ(DamItemInfo(1, 0).gain, 356);
  SaveOpenFloor(1, 0, 1, 1);
  EXPECT_DOUBLE_EQ(DamItemInfo(1, 0).gain, 80);
  EXPECT_DOUBLE_EQ(DamItemInfo(1, 0).GetUpgradeCost(), 480);

  // At level 4 a world at place 2 takes 24 s a cycle and its gain carries 24 / 3.
  SaveOpenFloor(2, 0, 4, 0);
  DamItemInfo index2(2, 0);
  EXPECT_FLOAT_EQ(index2.productTime, 24);
  EXPECT_DOUBLE_EQ(index2.gain, 1e5 * (7 * 3 + 10) * 8 * 2);
}

TEST(DamCurveFigures, AnEditedLevelAboveTheTopTakesTheLastStepAndCannotRise) {
  GameHarness game;
  SaveOpenFloor(2, 0, 40, 0);
  DamItemInfo floor(2, 0);
  EXPECT_FLOAT_EQ(floor.productTime, 12);
  test::Wallet().SetGold(1e300);
  EXPECT_FALSE(floor.TryUpgrade());
  EXPECT_EQ(floor.Level(), 40);
}

TEST(DamCurveFigures, ThePileCapAndTheVisualStepsFollowTheLevel) {
  GameHarness game;
  struct Step {
    int level;
    int pileCap;
    int showStep;
    float progress;
  };
  for (Step s : {Step{1, 45, 0, 0.2f}, Step{4, 45, 0, 0.8f}, Step{5, 90, 1, 0.0f}, Step{9, 90, 1, 0.8f},
                 Step{24, 225, 4, 0.8f}, Step{25, 270, 5, 1.0f}}) {
    SaveOpenFloor(1, 1, s.level, 0);
    DamItemInfo floor(1, 1);
    EXPECT_EQ(floor.maxCount, s.pileCap) << s.level;
    EXPECT_EQ(floor.GetShowStep(), s.showStep) << s.level;
    EXPECT_FLOAT_EQ(floor.GetStepProgress(), s.progress) << s.level;
  }
}

TEST(DamCurveFigures, LockLanesPullAndDragByLevelStep) {
  GameHarness game;
  struct Lane {
    int level;
    float pullTime;
    float dragSpeed;
  };
  for (Lane l : {Lane{4, 8.5f, 0.65f}, Lane{5, 6.5f, 0.8f}, Lane{10, 5.5f, 0.8f}, Lane{15, 4.5f, 0.95f},
                 Lane{24, 4.5f, 0.95f}, Lane{25, 4.0f, 0.95f}}) {
    SaveOpenFloor(2, 3, l.level, 0);
    DamItemInfo lane(2, 3);
    EXPECT_FLOAT_EQ(lane.GetPullTime(true), l.pullTime) << l.level;
    EXPECT_FLOAT_EQ(lane.GetPullTime(false), l.pullTime / 2) << l.level;
    EXPECT_FLOAT_EQ(lane.GetDragSpeed(), l.dragSpeed) << l.level;
  }
}

TEST(DamCurveFigures, TheFactoryCountsOpenUpperFloorsAndAPrestigedOneAsFull) {
  GameHarness game;
  SaveOpenFloor(1, 0, 20, 0);  // floors 0 and 1 never count
  SaveOpenFloor(1, 1, 20, 0);
  SaveOpenFloor(1, 2, 7, 0);
  SaveOpenFloor(1, 3, 1, 1);
  game.Restart();
  EXPECT_EQ(test::Worlds().GetDamLevelForFactory(), 7 + 25);
}

}  // namespace
}  // namespace rw
