// A lifetime-value tier's event until every service it was queued for has it.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace Quenvar::Analytics {

struct PendingLtvEvent {
  int SchemaVersion = 0;
  int RequiredPlatforms = 0;
  std::string EventName;
  double TotalLtv = 0;
  bool FacebookSent = false;
  bool AppsFlyerSent = false;
  bool GameAnalyticsSent = false;

  nlohmann::ordered_json ToJson() const;
  // Throws on a record whose name or total is missing or of the wrong kind.
  static PendingLtvEvent FromJson(const nlohmann::json& record);
};

}  // namespace Quenvar::Analytics
