/*
 * Answers analytics calls from the settings and writes events and user properties to the event
 * log. The dependency check and the token request read their settings when called and hand the
 * result to the listener through pending_ after a delay, while the two recording calls write at
 * once.
 */
#include "engine/services/AppAnalyticsService.h"

#include "engine/scene/SingletonStorage.h"
#include "engine/services/EventLog.h"
#include "engine/services/ServiceSettings.h"

namespace engine {
namespace {

constexpr const char* kService = "app_analytics";

}  // namespace

AppAnalyticsService& AppAnalyticsService::Instance() {
  return PlainSingletonStorage<AppAnalyticsService>::Get();
}

void AppAnalyticsService::CheckDependencies(CheckListener listener) {
  const std::string status = ServiceSettings::String(kService, "dependencies", "available");
  const double seconds = ServiceSettings::Number(kService, "check_seconds", 0.2);
  // Only the exact text "available" counts as success; any other, such as "missing", is passed on
  // as the failure status.
  pending_.After(seconds,
                 [status, listener = std::move(listener)] { listener(status == "available", status); });
}

void AppAnalyticsService::LogEvent(const std::string& name,
                                   const std::vector<AppAnalyticsParameter>& parameters) {
  nlohmann::json event{{"service", kService}, {"event", name}};
  if (!parameters.empty()) {
    // Indexing adds a null that turns into an object at the first key; a key given twice keeps its
    // last value.
    nlohmann::json& fields = event["parameters"];
    for (const auto& [key, value] : parameters) fields[key] = value;
  }
  EventLog::Record(std::move(event));
}

void AppAnalyticsService::GetMessagingToken(TokenListener listener) {
  const bool succeeds = ServiceSettings::String(kService, "token_request", "success") == "success";
  const std::string token = ServiceSettings::String(kService, "messaging_token", "placeholder-push-token");
  // A failed request hands over an empty token, whatever messaging_token holds.
  pending_.After(
      ServiceSettings::Number(kService, "token_seconds", 0.3),
      [succeeds, token, listener = std::move(listener)] { listener(succeeds, succeeds ? token : ""); });
}

void AppAnalyticsService::SetUserProperty(const std::string& name, const nlohmann::json& value) {
  EventLog::Record({{"service", kService}, {"user_property", name}, {"value", value}});
}

}  // namespace engine
