#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Format.h"
#include "framework/LocalSave.h"
#include "harness/GameHarness.h"
#include "world/DamCurves.h"
#include "world/DamItemInfo.h"
#include "world/WorldTestSupport.h"

namespace rw {
namespace {

using test::GameHarness;

// Worlds in one round of the shipped world table.
constexpr int kShippedWorlds = 7;

// Saves a floor as open at `level` with `prestige` done, the way the game saves it.
void SaveOpenFloor(int w, int i, int level, int prestige) {
  LocalSave::SetInt(engine::Format("Bam_{0}_{1}_FLOOR_LEVEL", w, i), level);
  LocalSave::SetInt(engine::Format("Bam_{0}_{1}_FLOOR_PRESTIGE_LEVEL", w, i), prestige);
  LocalSave::SetString(engine::Format("Bam_{0}_{1}_UNLOCK_STATE", w, i), "Unlock");
}

// One point of the curves, worked out by hand from the shipped tables.
struct Figures {
  int world;
  int floor;
  int level;
  int prestige;
  float speed;       // the shipped product row's Speed at this level
  double unlock;     // price of opening the floor
  double upgrade;    // price of the next level
  double gain;       // money of one production cycle
  float time;        // seconds per cycle
  double perSecond;  // gain / time
};

// n = floor + 5 * (world - 1) + 1. Unlock: m * 2 * 10^(n+1), m = 16 on floor 0 past world 1,
// else 3 * floor + 1. Upgrade: 4^P * 10^n * 12 * (floor + 1) * L. Gain: 4^P * 10^(n-1) *
// (7 * (L - 1) + 10) * 2. Time: 2 / speed. Worlds 2 and 9 stand at place 2 of their round: time
// 24 below level 5, then 20, 18, 16, 14, 12 by step of five levels, and the gain carries time / 3.
// Each row's working: unlock; upgrade; gain; time; gain / time.
const std::vector<Figures> kFigures = {
    // n 1, m 1: 1*2*10^2; 10*12*1*1; 1*10*2; 2 / 0.45; 20 * 0.45 / 2.
    {1, 0, 1, 0, 0.45f, 200, 120, 20, 4.4444444f, 4.5},
    // n 1: 200; 4*10*12*1*25; 4*1*178*2; 2 / 1.08; 1424 * 1.08 / 2.
    {1, 0, 25, 1, 1.08f, 200, 12000, 1424, 1.8518518f, 768.96},
    // n 2, m 4: 4*2*10^3; 10^2*12*2*12; 10*87*2; 2 / 0.73; 1740 * 0.73 / 2.
    {1, 1, 12, 0, 0.73f, 8000, 28800, 1740, 2.7397260f, 635.1},
    // n 3, m 7: 7*2*10^4; 16*10^3*12*3*7; 16*10^2*52*2; 2 / 0.6; 166400 * 0.3.
    {1, 2, 7, 2, 0.60f, 1.4e5, 4.032e6, 166400, 3.3333333f, 49920},
    // n 4, m 10: 10*2*10^5; 64*10^4*12*4*20; 64*10^3*143*2; 2 / 0.95; 18304000 * 0.475.
    {1, 3, 20, 3, 0.95f, 2e6, 6.144e8, 1.8304e7, 2.1052632f, 8.6944e6},
    // n 5, m 13: 13*2*10^6; 1024*10^5*12*5*25; 1024*10^4*178*2; 2 / 1.08; gain * 0.54.
    {1, 4, 25, 5, 1.08f, 2.6e7, 1.536e11, 3.64544e9, 1.8518518f, 1.9685376e9},
    // n 6, m 16: 16*2*10^7; 10^6*12*1*1; 10^5*10*(24 / 3)*2; 24 s; 1.6e7 / 24.
    {2, 0, 1, 0, 0.45f, 3.2e8, 1.2e7, 1.6e7, 24, 2e6 / 3},
    // n 6: 3.2e8; 10^6*12*1*4; 10^5*31*8*2; 24 s; 4.96e7 / 24.
    {2, 0, 4, 0, 0.51f, 3.2e8, 4.8e7, 4.96e7, 24, 6.2e6 / 3},
    // n 7, m 4: 4*2*10^8; 4*10^7*12*2*5; 4*10^6*38*(20 / 3)*2; 20 s; gain / 20.
    {2, 1, 5, 1, 0.56f, 8e8, 4.8e9, 6.08e9 / 3, 20, 3.04e8 / 3},
    // n 8, m 7: 7*2*10^9; 10^8*12*3*12; 10^7*87*6*2; 18 s; 1.044e10 / 18.
    {2, 2, 12, 0, 0.73f, 1.4e10, 4.32e10, 1.044e10, 18, 5.8e8},
    // n 9, m 10: 10*2*10^10; 16*10^9*12*4*17; 16*10^8*122*(16 / 3)*2; 16 s; gain / 16.
    {2, 3, 17, 2, 0.86f, 2e11, 1.3056e13, 6.2464e12 / 3, 16, 3.904e11 / 3},
    // n 10, m 13: 13*2*10^11; 10^10*12*5*22; 10^9*157*(14 / 3)*2; 14 s; gain / 14.
    {2, 4, 22, 0, 0.99f, 2.6e12, 1.32e13, 4.396e12 / 3, 14, 3.14e11 / 3},
    // n 10: 2.6e12; 256*10^10*12*5*25; 256*10^9*178*4*2; 12 s; 3.64544e14 / 12.
    {2, 4, 25, 4, 1.08f, 2.6e12, 3.84e15, 3.64544e14, 12, 9.1136e13 / 3},
    // Second round, place 1. n 36, m 16: 16*2*10^37; 10^36*12; 10^35*10*2; 2 / 0.45; 2e36 * 0.225.
    {8, 0, 1, 0, 0.45f, 3.2e38, 1.2e37, 2e36, 4.4444444f, 4.5e35},
    // n 39, m 10: 10*2*10^40; 4*10^39*12*4*9; 4*10^38*66*2; 2 / 0.64; 5.28e40 * 0.32.
    {8, 3, 9, 1, 0.64f, 2e41, 1.728e42, 5.28e40, 3.125f, 1.6896e40},
    // Second round, place 2. n 42, m 4: 4*2*10^43; 10^42*12*2*10; 10^41*73*6*2; 18 s; 8.76e43 / 18.
    {9, 1, 10, 0, 0.69f, 8e43, 2.4e44, 8.76e43, 18, 1.46e43 / 3},
    // Second round, place 7. n 68, m 7: 7*2*10^69; 64*10^68*12*3*25; 64*10^67*178*2; 2 / 1.08;
    // gain * 0.54.
    {14, 2, 25, 3, 1.08f, 1.4e70, 5.76e72, 2.2784e71, 1.8518518f, 1.230336e71},
};

std::string CaseName(const ::testing::TestParamInfo<Figures>& info) {
  const Figures& f = info.param;
  return engine::Format("World{0}Floor{1}Level{2}Prestige{3}", f.world, f.floor, f.level, f.prestige);
}

class DamCurveTest : public ::testing::TestWithParam<Figures> {};

TEST_P(DamCurveTest, TheCurvesGiveTheHandWorkedFigures) {
  const Figures& f = GetParam();
  const double prestige = DamCurves::PrestigeProfit(f.prestige);
  const bool index2 = DamCurves::IsIndex2World(f.world, kShippedWorlds);
  EXPECT_DOUBLE_EQ(DamCurves::UnlockCost(f.world, f.floor), f.unlock);
  EXPECT_DOUBLE_EQ(DamCurves::UpgradeCost(f.world, f.floor, f.level, prestige, 0), f.upgrade);
  const float time = DamCurves::ProductionTime(f.level, DamCurves::Speed(f.level, f.speed, 1), index2);
  EXPECT_FLOAT_EQ(time, f.time);
  const double gain = DamCurves::Gain(f.world, f.floor, f.level, prestige, time, index2, {});
  EXPECT_TRUE(test::Near(gain, f.gain));
  EXPECT_TRUE(test::Near(DamCurves::PerSecondIncome(gain, time, false), f.perSecond));
}

INSTANTIATE_TEST_SUITE_P(Figures, DamCurveTest, ::testing::ValuesIn(kFigures), CaseName);

TEST(DamCurveFloorTest, AFloorSavedAtEachPointPricesAndPaysItsFiguresFromTheShippedTables) {
  GameHarness game;
  for (const Figures& f : kFigures) {
    SCOPED_TRACE(CaseName({f, 0}));
    SaveOpenFloor(f.world, f.floor, f.level, f.prestige);
    DamItemInfo floor(f.world, f.floor);
    EXPECT_DOUBLE_EQ(floor.GetUnlockCost(-1), f.unlock);
    EXPECT_DOUBLE_EQ(floor.GetUnlockCost(f.floor + 1), f.unlock);
    EXPECT_DOUBLE_EQ(floor.GetUpgradeCost(), f.upgrade);
    if (f.prestige == 0) {
      EXPECT_DOUBLE_EQ(floor.GetUpgradeCostByLevel(f.floor, f.level), f.upgrade);
    }
    EXPECT_FLOAT_EQ(floor.productTime, f.time);
    EXPECT_TRUE(test::Near(floor.gain, f.gain));
    EXPECT_TRUE(test::Near(floor.GetPerSecondIncome(), f.perSecond));
    EXPECT_TRUE(test::Near(floor.GetSecondIncomeByLevel(f.level), f.perSecond));
  }
}

TEST(DamCurveBonusTest, BonusesAndFactorsScaleTheirFiguresAndNothingElse) {
  // World 1 floor 3 at level 1 (n 4): gain 10^3*10*2 = 2e4 and upgrade price 10^4*12*4 = 4.8e5.
  const DamGainFactors factors{.damProfits = 0.1f,
                               .sideProfits = 0.2f,
                               .productPriceMul = 1.5f,
                               .revenueMul = 1.25f,
                               .achieveProfit = 2,
                               .boostMul = 3};
  // 2e4 * 1.3 * 1.5 * 1.25 * 2 * 3.
  EXPECT_TRUE(test::Near(DamCurves::Gain(1, 3, 1, 1, 4, false, factors), 292500));
  // Prestige 2 on top: 16 times.
  EXPECT_TRUE(test::Near(DamCurves::Gain(1, 3, 1, 16, 4, false, factors), 4680000));
  // In an index-2 world the production time enters as time / 3: 24 s gives 8 times.
  EXPECT_TRUE(test::Near(DamCurves::Gain(1, 3, 1, 1, 24, true, {}), 160000));
  EXPECT_EQ(DamCurves::Gain(1, 3, 0, 1, 4, false, factors), 0);
  // A CEO discount of a quarter.
  EXPECT_DOUBLE_EQ(DamCurves::UpgradeCost(1, 3, 1, 1, -0.25f), 3.6e5);

  // The double-gain boost triples the money per second; no production time pays nothing.
  EXPECT_DOUBLE_EQ(DamCurves::PerSecondIncome(20, 4, true), 15);
  EXPECT_DOUBLE_EQ(DamCurves::PerSecondIncome(20, 4, false), 5);
  EXPECT_EQ(DamCurves::PerSecondIncome(20, 0, true), 0);
}

TEST(DamCurveBonusTest, SpeedComesFromTheProductRowTimesTheConveyorOrFromTheBaseSpeed) {
  struct Case {
    int level;
    std::optional<float> rowSpeed;
    float conveyor;
    float speed;
    float time;  // outside an index-2 world; a floor below level 1 keeps its time
  };
  for (const Case& c : {Case{1, 0.45f, 1, 0.45f, 4.4444444f}, Case{1, 0.45f, 1.2f, 0.54f, 3.7037037f},
                        Case{26, std::nullopt, 1.2f, 0.55f, 3.6363636f}, Case{0, 0.45f, 1.2f, 0.55f, 0}}) {
    SCOPED_TRACE(c.level);
    const float speed = DamCurves::Speed(c.level, c.rowSpeed, c.conveyor);
    EXPECT_FLOAT_EQ(speed, c.speed);
    if (c.level > 0) {
      EXPECT_FLOAT_EQ(DamCurves::ProductionTime(c.level, speed, false), c.time);
    }
  }
}

TEST(DamCurveBonusTest, OnlyPlaceTwoOfARoundIsAnIndex2World) {
  struct Case {
    int world;
    int worldsPerRound;
    bool index2;
  };
  for (const Case& c :
       {Case{2, 7, true}, Case{9, 7, true}, Case{16, 7, true}, Case{1, 7, false}, Case{7, 7, false},
        Case{14, 7, false}, Case{4, 2, true}, Case{3, 2, false}, Case{1, 1, false}, Case{2, 0, false}}) {
    EXPECT_EQ(DamCurves::IsIndex2World(c.world, c.worldsPerRound), c.index2)
        << c.world << " of " << c.worldsPerRound;
  }
}

TEST(DamCurveFigures, TheFiguresOfTheDesignNotesHold) {
  GameHarness game;
  const double world1Prices[] = {200, 8e3, 1.4e5, 2e6, 2.6e7};
  for (int i = 0; i < DamCurves::FLOORS_PER_WORLD; ++i) {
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
  EXPECT_EQ(floor.Level(), DamItemInfo::MAX_LEVEL);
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
