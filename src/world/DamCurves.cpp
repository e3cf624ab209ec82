/*
 * Computes the dam economy's prices, times and gains from plain arguments and constants. It keeps
 * no state, so calls may come in any order. LineIndex turns world and floor into one running
 * number, which prices and gain use as a power of ten. The production time feeds PerSecondIncome
 * and, in index-2 worlds, also Gain.
 */
#include "world/DamCurves.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace rw {

int DamCurves::LineIndex(int worldIndex, int floorIndex) {
  // World 2 floor 3 gives 3 + 5 * 1 + 1 = 9.
  return floorIndex + FLOORS_PER_WORLD * (worldIndex - 1) + 1;
}

bool DamCurves::IsIndex2World(int worldIndex, int worldsPerRound) {
  if (worldsPerRound <= 0) return false;
  int place = worldIndex % worldsPerRound;
  // The last world of a round leaves remainder 0; in rounds of two, world 4 thus gets place 2.
  if (place == 0) place = worldsPerRound;
  return place == 2;
}

double DamCurves::PrestigeProfit(int prestigeLv) { return std::pow(PRESTIGE_MUL, prestigeLv); }

double DamCurves::UnlockCost(int worldIndex, int floorIndex) {
  const int n = LineIndex(worldIndex, floorIndex);
  // Floor 0 of a later world takes 16, continuing after the 13 of floor 4: world 2 floor 0 costs
  // 16 * 2 * 10^7.
  const double m = floorIndex == 0 && n > 1 ? 16 : 3 * floorIndex + 1;
  return m * baseCostMul * std::pow(baseCost, n + 1);
}

double DamCurves::UpgradeCost(int worldIndex, int floorIndex, int level, double prestigeProfit,
                              float priceAddition) {
  return prestigeProfit * std::pow(baseCost, LineIndex(worldIndex, floorIndex)) * 4 * (floorIndex + 1) * 3 *
         level * (1 + priceAddition);
}

float DamCurves::Speed(int level, std::optional<float> rowSpeed, float conveyorSpeedMul) {
  if (level <= 0 || !rowSpeed) return BASE_SPEED;
  return *rowSpeed * conveyorSpeedMul;
}

float DamCurves::ProductionTime(int level, float speed, bool index2World) {
  if (!index2World) return DISTANCE / speed;
  // A level above the top comes only from an edited store; it takes the last step's time.
  const int step = std::min(level / STEP_MUL, static_cast<int>(std::size(INDEX2_STEP_TIMES)));
  // Level 12 is step 2 and takes 18 seconds.
  return step == 0 ? INDEX2_FIRST_STEP_TIME : INDEX2_STEP_TIMES[step - 1];
}

double DamCurves::Gain(int worldIndex, int floorIndex, int level, double prestigeProfit, float productTime,
                       bool index2World, const DamGainFactors& factors) {
  double base = 0;
  if (level > 0) {
    // The level term and the bonus sum are single precision, the rest double.
    const float levelTerm = BASE_LEVEL_GAIN * static_cast<float>(level - 1) + BASE_GAIN;
    const float bonus = 1 + factors.damProfits + factors.sideProfits;
    base = std::pow(baseCost, LineIndex(worldIndex, floorIndex) - 1) * levelTerm * bonus;
  }
  // Below level 5 an index-2 world gets 24 / 3 = 8, which pays for its longer cycle.
  const double c = index2World ? productTime / NEW_BALANCE_MUL : 1;
  return prestigeProfit * (base * c * BASE_DATA_MUL * factors.productPriceMul * factors.revenueMul) *
         factors.achieveProfit * factors.boostMul;
}

double DamCurves::PerSecondIncome(double gain, float productTime, bool doubleInUse) {
  if (productTime == 0) return 0;
  return gain / productTime * (doubleInUse ? INCOME_BOOST_MUL : INCOME_NORMAL_MUL);
}

}  // namespace rw
