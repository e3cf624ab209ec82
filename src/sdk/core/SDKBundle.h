#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace Quenvar::Bundles {

// The game's one way into the SDK bundle. For now every event goes to the engine's analytics
// event log as {"call": <entry point>, "name": ..., "values": [...]} or {..., "properties": {...}}.
class SDKBundle {
 public:
  // The most values a positional event should carry.
  static constexpr int maxEventCount = 4;

  // A design event with positional values; more than `maxEventCount` values are logged as an
  // error and still reported.
  static void TrackCustomEvent(const std::string& eventName, const std::vector<nlohmann::json>& values);
  // An attribution event; `properties` is an object, or null for none.
  static void TrackSingularCustomEvent(const std::string& eventName,
                                       const nlohmann::json& properties = nullptr);
  // The attribution event "level_Total_Count", reported on every dam floor opening.
  static void LevelTotalEvent();
};

}  // namespace Quenvar::Bundles
