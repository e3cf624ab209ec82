/*
 * Writes analytics calls to the event log and plays out an initialisation that finishes through a
 * delayed callback. Init reads its settings when called and schedules its later steps on pending_,
 * so a settings change afterwards does not alter them. The logging methods record at once and do
 * not look at initialized_, so they work before Init too.
 */
#include "engine/services/SocialNetworkService.h"

#include <utility>

#include "engine/scene/SingletonStorage.h"
#include "engine/services/EventLog.h"
#include "engine/services/ServiceSettings.h"

namespace engine {
namespace {

constexpr const char* kService = "social";

}  // namespace

SocialNetworkService& SocialNetworkService::Instance() {
  return PlainSingletonStorage<SocialNetworkService>::Get();
}

void SocialNetworkService::Init(std::function<void()> onInitComplete, HideListener onHideUnity) {
  const bool succeeds = ServiceSettings::String(kService, "init", "success") == "success";
  const double seconds = ServiceSettings::Number(kService, "init_seconds", 0.5);
  const double interfaceSeconds = ServiceSettings::Number(kService, "interface_seconds", 0.0);
  // The game is reported hidden inside this call and shown again on a timer separate from the
  // completion's. With interface_seconds 2 and init_seconds 0.5, the completion comes while the
  // game is still hidden.
  if (interfaceSeconds > 0 && onHideUnity) {
    onHideUnity(false);
    pending_.After(interfaceSeconds, [onHideUnity] { onHideUnity(true); });
  }
  pending_.After(seconds, [this, succeeds, onInitComplete = std::move(onInitComplete)] {
    // Set before the callback, so IsInitialized already answers true inside it. A failure calls
    // back as well, and the caller tells the two apart only by asking.
    if (succeeds) initialized_ = true;
    if (onInitComplete) onInitComplete();
  });
}

void SocialNetworkService::SetAutoLogAppEventsEnabled(bool enabled) {
  EventLog::Record({{"service", kService}, {"event", "auto_log_app_events"}, {"enabled", enabled}});
}

void SocialNetworkService::SetAdvertiserTrackingEnabled(bool enabled) {
  EventLog::Record({{"service", kService}, {"event", "advertiser_tracking"}, {"enabled", enabled}});
}

void SocialNetworkService::ActivateApp() {
  EventLog::Record({{"service", kService}, {"event", "activate_app"}});
}

void SocialNetworkService::LogAppEvent(const std::string& name, const nlohmann::json& parameters) {
  EventLog::Record(
      {{"service", kService}, {"event", "app_event"}, {"name", name}, {"parameters", parameters}});
}

void SocialNetworkService::LogPurchase(float amount, const std::string& currency,
                                       const nlohmann::json& parameters) {
  EventLog::Record({{"service", kService},
                    {"event", "purchase"},
                    {"amount", amount},
                    {"currency", currency},
                    {"parameters", parameters}});
}

}  // namespace engine
