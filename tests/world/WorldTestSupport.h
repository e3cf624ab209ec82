#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/services/EventLog.h"
#include "framework/CurrencyMgr.h"
#include "framework/Send.h"
#include "framework/refdata/RefProduct.h"
#include "world/DamItemInfo.h"
#include "world/WorldMgr.h"

namespace rw::test {

inline WorldMgr& Worlds() { return WorldMgr::Instance(); }
inline CurrencyMgr& Wallet() { return CurrencyMgr::Instance(); }

// Floor `index` of world `worldID`, which must be in the world list.
inline DamItemInfo& Floor(int worldID, int index) {
  return *Worlds().GetWorld(worldID)->damInfo->infoList.at(index);
}

// Opens floor `index` of the current world at `level` with `prestige` prestige levels, without the
// messages of a purchase, and answers the world's income per second that follows.
inline double EarnFrom(int index, int level, int prestige) {
  DamItemInfo& floor = Floor(Worlds().CurWorldID(), index);
  floor.SetState(UnlockState::Unlock);
  floor.SetLevel(level);
  floor.SetPrestigeLv(prestige);
  floor.RefreshData(false);
  Send::SendMsg(SendType::RefreshIncome);
  return Worlds().SecondIncome();
}

// The ids of the world list, in list order.
inline std::vector<int> WorldIds() {
  std::vector<int> ids;
  for (const auto& world : Worlds().InfoDic()) ids.push_back(world->worldIndex);
  return ids;
}

inline std::vector<int> Range(int first, int last) {
  std::vector<int> ids;
  for (int id = first; id <= last; ++id) ids.push_back(id);
  return ids;
}

// The analytics events reported under `name`, in order.
inline std::vector<nlohmann::json> EventsNamed(const std::string& name) {
  std::vector<nlohmann::json> found;
  for (const auto& event : engine::EventLog::Events()) {
    if (event.at("name") == name) found.push_back(event);
  }
  return found;
}

// ---- The economy as written down for the designers: every figure from its formula ----

constexpr int kWorldsPerRound = 7;

// Global floor number n of floor i of world w.
inline int LineIndex(int w, int i) { return i + 5 * w - 4; }

inline bool IsIndex2World(int w) {
  int place = w % kWorldsPerRound;
  return (place == 0 ? kWorldsPerRound : place) == 2;
}

inline double UnlockPrice(int w, int i) {
  const int n = LineIndex(w, i);
  const double m = (i == 0 && n > 1) ? 16 : 3 * i + 1;
  return m * 2 * std::pow(10.0, n + 1);
}

inline double UpgradePrice(int w, int i, int level, int prestige) {
  return std::pow(4.0, prestige) * std::pow(10.0, LineIndex(w, i)) * 4 * (i + 1) * 3 * level;
}

inline double MasterUpgradePrice(int w, int floorIndex, int level) {
  return std::pow(10.0, floorIndex + 5 * w - 4) * 4 * (floorIndex + 1) * 3 * level;
}

// Seconds per production cycle at `level` (1..25).
inline float ProductionTime(int w, int level) {
  if (IsIndex2World(w)) {
    static const float steps[] = {20, 18, 16, 14, 12};
    return level < 5 ? 24.0f : steps[level / 5 - 1];
  }
  return 2.0f / RefProduct::cacheMap().Find(level)->Speed;
}

// Money of one production cycle without any bonus.
inline double Gain(int w, int i, int level, int prestige) {
  const double base = std::pow(10.0, LineIndex(w, i) - 1) * (7.0 * (level - 1) + 10);
  const double c = IsIndex2World(w) ? ProductionTime(w, level) / 3.0 : 1.0;
  return std::pow(4.0, prestige) * base * c * 2;
}

inline double IncomePerSecond(int w, int i, int level, int prestige) {
  return Gain(w, i, level, prestige) / ProductionTime(w, level);
}

// Relative comparison for amounts that span hundreds of orders of magnitude.
inline ::testing::AssertionResult Near(double actual, double expected) {
  if (actual == expected) return ::testing::AssertionSuccess();
  const double error = std::fabs(actual - expected) / std::fabs(expected);
  if (error < 1e-6) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << actual << " differs from " << expected << " by " << error;
}

}  // namespace rw::test
