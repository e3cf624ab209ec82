/*
 * Converts a queued lifetime-value event to a JSON record and back, under the same key names in
 * both directions, so the sent flag of each service survives a restart.
 */
#include "sdk/analytics/PendingLtvEvent.h"

namespace Quenvar::Analytics {

nlohmann::ordered_json PendingLtvEvent::ToJson() const {
  return {{"SchemaVersion", SchemaVersion},
          {"RequiredPlatforms", RequiredPlatforms},
          {"EventName", EventName},
          {"TotalLtv", TotalLtv},
          {"FacebookSent", FacebookSent},
          {"AppsFlyerSent", AppsFlyerSent},
          {"GameAnalyticsSent", GameAnalyticsSent}};
}

PendingLtvEvent PendingLtvEvent::FromJson(const nlohmann::json& record) {
  PendingLtvEvent event;
  // Absent fields fall back to version 0, no platforms and unsent; a field present with the wrong
  // type still throws.
  event.SchemaVersion = record.value("SchemaVersion", 0);
  event.RequiredPlatforms = record.value("RequiredPlatforms", 0);
  event.EventName = record.at("EventName").get<std::string>();
  event.TotalLtv = record.at("TotalLtv").get<double>();
  event.FacebookSent = record.value("FacebookSent", false);
  event.AppsFlyerSent = record.value("AppsFlyerSent", false);
  event.GameAnalyticsSent = record.value("GameAnalyticsSent", false);
  return event;
}

}  // namespace Quenvar::Analytics
