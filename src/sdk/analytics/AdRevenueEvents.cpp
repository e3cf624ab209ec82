/*
 * Converts a pending revenue event to JSON and back under the same eight keys, so what ToJson
 * writes FromJson can read.
 */
#include "sdk/analytics/AdRevenueEvents.h"

namespace Quenvar::Analytics {

nlohmann::ordered_json PendingRevenueEvent::ToJson() const {
  return {{"SchemaVersion", SchemaVersion}, {"RequiredPlatforms", RequiredPlatforms},
          {"EventName", EventName},         {"TotalRevenue", TotalRevenue},
          {"FirebaseSent", FirebaseSent},   {"AppsFlyerSent", AppsFlyerSent},
          {"FacebookSent", FacebookSent},   {"GameAnalyticsSent", GameAnalyticsSent}};
}

PendingRevenueEvent PendingRevenueEvent::FromJson(const nlohmann::json& record) {
  PendingRevenueEvent event;
  // A missing version, platform or flag entry falls back to 0 or false, but an entry of an
  // incompatible type still throws, as does a record that is not an object.
  event.SchemaVersion = record.value("SchemaVersion", 0);
  event.RequiredPlatforms = record.value("RequiredPlatforms", 0);
  event.EventName = record.at("EventName").get<std::string>();
  event.TotalRevenue = record.at("TotalRevenue").get<double>();
  event.FirebaseSent = record.value("FirebaseSent", false);
  event.AppsFlyerSent = record.value("AppsFlyerSent", false);
  event.FacebookSent = record.value("FacebookSent", false);
  event.GameAnalyticsSent = record.value("GameAnalyticsSent", false);
  return event;
}

}  // namespace Quenvar::Analytics
