#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/services/EventLog.h"
#include "framework/CurrencyMgr.h"
#include "framework/Send.h"
#include "harness/PlayRecorder.h"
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

// The analytics events reported under `name`, in order: the calls of that name to the other
// services, then the game's design events as {"call": "TrackCustomEvent", "name", "values"}.
inline std::vector<nlohmann::json> EventsNamed(const std::string& name) {
  std::vector<nlohmann::json> found;
  for (const auto& event : engine::EventLog::Events()) {
    if (event.value("name", "") == name) found.push_back(event);
  }
  for (const std::string& id : PlayRecorder::ReportedDesignIds(engine::EventLog::Events())) {
    nlohmann::json values = PlayRecorder::ValuesOf(id, name);
    if (!values.is_null())
      found.push_back({{"call", "TrackCustomEvent"}, {"name", name}, {"values", values}});
  }
  return found;
}

// Relative comparison for amounts that span hundreds of orders of magnitude.
inline ::testing::AssertionResult Near(double actual, double expected) {
  if (actual == expected) return ::testing::AssertionSuccess();
  const double error = std::fabs(actual - expected) / std::fabs(expected);
  if (error < 1e-6) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << actual << " differs from " << expected << " by " << error;
}

}  // namespace rw::test
