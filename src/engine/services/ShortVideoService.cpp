/*
 * Records the start and ad revenue in the event log and answers the start later with one of two
 * callbacks. Init reads the outcome, error and delay from the settings at the call, so later
 * overrides do not change an answer already waiting.
 */
#include "engine/services/ShortVideoService.h"

#include <utility>

#include "engine/scene/SingletonStorage.h"
#include "engine/services/EventLog.h"
#include "engine/services/ServiceSettings.h"

namespace engine {
namespace {

constexpr const char* kService = "short_video";

}  // namespace

ShortVideoService& ShortVideoService::Instance() { return PlainSingletonStorage<ShortVideoService>::Get(); }

void ShortVideoService::Init(const ShortVideoConfig& config, std::function<void()> onSuccess,
                             FailureListener onFailure) {
  // Recorded before the outcome is given, so a failed start leaves this line too.
  EventLog::Record({{"service", kService},
                    {"event", "init"},
                    {"app_id", config.appId},
                    {"platform_app_id", config.platformAppId},
                    {"debug", config.debugMode},
                    {"log_level", config.debugLogLevel ? "debug" : "default"},
                    {"auto_iap_track", config.autoIapTrack}});
  // Any text other than "success" counts as failure.
  const bool succeeds = ServiceSettings::String(kService, "init", "success") == "success";
  // The cast drops a fraction: 30001.7 becomes 30001.
  const int code = static_cast<int>(ServiceSettings::Number(kService, "error_code", 30001));
  const std::string message = ServiceSettings::String(kService, "error_message", "init failed");
  pending_.After(
      ServiceSettings::Number(kService, "init_seconds", 0.5),
      [succeeds, code, message, onSuccess = std::move(onSuccess), onFailure = std::move(onFailure)] {
        // The listener for the chosen outcome must be set, as calling an empty std::function
        // throws.
        if (succeeds) {
          onSuccess();
        } else {
          onFailure(code, message);
        }
      });
}

void ShortVideoService::TrackAdRevenue(const nlohmann::json& payload) {
  EventLog::Record({{"service", kService}, {"event", "ad_revenue"}, {"payload", payload}});
}

}  // namespace engine
