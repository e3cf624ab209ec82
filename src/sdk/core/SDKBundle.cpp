#include "sdk/core/SDKBundle.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/services/EventLog.h"

namespace Quenvar::Bundles {

void SDKBundle::TrackCustomEvent(const std::string& eventName, const std::vector<nlohmann::json>& values) {
  if (values.size() > static_cast<std::size_t>(maxEventCount)) {
    engine::Log::Error(
        " QVSDKBundle/Event Error: " +
        engine::Format("More than  {0} events count, please use other methods!", maxEventCount));
  }
  engine::EventLog::Record({{"call", "TrackCustomEvent"}, {"name", eventName}, {"values", values}});
}

void SDKBundle::TrackSingularCustomEvent(const std::string& eventName, const nlohmann::json& properties) {
  nlohmann::json event{{"call", "TrackSingularCustomEvent"}, {"name", eventName}};
  if (!properties.is_null()) event["properties"] = properties;
  engine::EventLog::Record(std::move(event));
}

void SDKBundle::LevelTotalEvent() { TrackSingularCustomEvent("level_Total_Count"); }

}  // namespace Quenvar::Bundles
