#pragma once
// The dam floors' curves: unlock and upgrade prices, production speed and time, gain, income per
// second and the prestige factor, as functions of plain values.

#include <optional>

namespace rw {

// What multiplies a floor's gain besides its place, level and prestige, as the floor holds it.
struct DamGainFactors {
  // CEO bonus fractions: `DamProfits`, and `FrontProfits` on floors 0 to 2 or `AfterProfits` on 3 and 4.
  float damProfits = 0;
  float sideProfits = 0;
  // Research, achievement and boost factors.
  float productPriceMul = 1;
  float revenueMul = 1;
  float achieveProfit = 1;
  float boostMul = 1;
};

// The master price and income curves of the economy. Every facility prices itself on them by floor
// number and level of its world; nothing here reads a manager, a table or the store.
class DamCurves {
 public:
  static constexpr int FLOORS_PER_WORLD = 5;
  static constexpr int MAX_LEVEL = 25;
  // Levels per visual step.
  static constexpr int STEP_MUL = 5;
  static constexpr double PRESTIGE_MUL = 4.0;
  // Production speed when the level has no product row.
  static constexpr float BASE_SPEED = 0.55f;
  static constexpr float BASE_DATA_MUL = 2;
  static constexpr float BASE_GAIN = 10;
  // Production time = DISTANCE / speed.
  static constexpr float DISTANCE = 2;
  static constexpr float BASE_LEVEL_GAIN = 7;
  static constexpr float INCOME_BOOST_MUL = 3;
  static constexpr float INCOME_NORMAL_MUL = 1;
  // Divisor of the production time in the gain of an index-2 world.
  static constexpr float NEW_BALANCE_MUL = 3;
  static constexpr int baseCost = 10;
  static constexpr int baseCostMul = 2;
  // Production time of an index-2 world below level 5, then by level step (5-9, 10-14, ..., 25).
  static constexpr float INDEX2_FIRST_STEP_TIME = 24;
  static constexpr float INDEX2_STEP_TIMES[] = {20, 18, 16, 14, 12};

  // Global floor number of floor `floorIndex` (0 to 4) of world id `worldIndex`: world 1 floor 0 is 1.
  static int LineIndex(int worldIndex, int floorIndex);
  // Whether world id `worldIndex` stands at place 2 of its round of `worldsPerRound` worlds.
  static bool IsIndex2World(int worldIndex, int worldsPerRound);
  // Factor of gain and upgrade price after `prestigeLv` prestiges.
  static double PrestigeProfit(int prestigeLv);

  // Price of opening floor `floorIndex` of world `worldIndex`; prestige and bonuses do not enter.
  static double UnlockCost(int worldIndex, int floorIndex);
  // Price of raising a floor from `level` to the next; `priceAddition` is the CEO `UpgradePrice1`
  // (floors 0 to 2) or `UpgradePrice2` (floors 3 and 4) fraction. With factor 1 and no addition
  // this is the master upgrade price that facilities and build workers pay.
  static double UpgradeCost(int worldIndex, int floorIndex, int level, double prestigeProfit,
                            float priceAddition);

  // Production speed at `level` from its product row's speed (none without a row).
  static float Speed(int level, std::optional<float> rowSpeed, float conveyorSpeedMul);
  // Seconds per production cycle at `level` (1 and above) running at `speed`.
  static float ProductionTime(int level, float speed, bool index2World);
  // Money of one production cycle at `level`; an index-2 world scales it by its production time.
  static double Gain(int worldIndex, int floorIndex, int level, double prestigeProfit, float productTime,
                     bool index2World, const DamGainFactors& factors);
  // Money per second of a floor producing `gain` every `productTime` seconds.
  static double PerSecondIncome(double gain, float productTime, bool doubleInUse);
};

}  // namespace rw
