/*
 * Plays a remote configuration server from local settings. Each step returns a task at once and
 * hands its outcome to the pending answers, which later change the stored values and complete the
 * task. Values move from the server's set to fetched_ by Fetch and on to active_ by Activate, so a
 * fetch alone changes nothing GetValue returns.
 */
#include "engine/services/RemoteConfigService.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SingletonStorage.h"
#include "engine/services/EventLog.h"
#include "engine/services/ServiceSettings.h"

namespace engine {
namespace {

constexpr const char* kService = "remote_config";

// Text is returned without JSON quotes, while 3 becomes "3" and true becomes "true". Invalid UTF-8
// is replaced, since dump would otherwise throw on it.
std::string ValueText(const nlohmann::json& value) {
  if (value.is_string()) return value.get<std::string>();
  return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

RemoteConfigService& RemoteConfigService::Instance() {
  return PlainSingletonStorage<RemoteConfigService>::Get();
}

RemoteConfigService::Task RemoteConfigService::After(double seconds, const std::string& behaviour,
                                                     const std::string& error,
                                                     std::function<void()> onSuccess) {
  Task task = std::make_shared<RemoteConfigTask>();
  // The caller gets a task that stays incomplete, and onSuccess is discarded.
  if (behaviour == "hang") return task;
  // The lambda shares ownership of the task, so it can still be completed when the caller has let
  // go of it.
  pending_.After(seconds, [task, behaviour, error, onSuccess = std::move(onSuccess)] {
    if (behaviour == "failure") {
      task->Fail(error);
      return;
    }
    // The values are stored before the task completes, so a caller that sees it completed finds
    // them in place. A behaviour other than "hang" and "failure" ends up here too.
    if (onSuccess) onSuccess();
    task->Finish();
  });
  return task;
}

RemoteConfigService::Task RemoteConfigService::SetConfigSettings(
    uint64_t fetchTimeoutMilliseconds, uint64_t /*minimumFetchIntervalMilliseconds*/) {
  return After(
      ServiceSettings::Number(kService, "settings_seconds", 0.0), "success", "",
      [this, fetchTimeoutMilliseconds] { fetchTimeoutSeconds_ = fetchTimeoutMilliseconds / 1000.0; });
}

RemoteConfigService::Task RemoteConfigService::SetDefaults(std::map<std::string, std::string> defaults) {
  return After(ServiceSettings::Number(kService, "defaults_seconds", 0.0), "success", "",
               [this, defaults = std::move(defaults)] { defaults_ = defaults; });
}

std::map<std::string, std::string> RemoteConfigService::ServerValues() const {
  std::map<std::string, std::string> values;
  const std::string file = ServiceSettings::String(kService, "file", "RemoteConfig");
  if (auto text = Resources::LoadText(file)) {
    // With exceptions turned off, malformed text gives a discarded value, which fails the object
    // check below instead of throwing.
    nlohmann::json parsed = nlohmann::json::parse(*text, nullptr, false);
    if (parsed.is_object()) {
      for (const auto& [key, value] : parsed.items()) values[key] = ValueText(value);
    } else {
      Log::Error("RemoteConfigService: " + file + ".json is not one JSON object; the server has no values");
    }
  }
  const nlohmann::json& section = ServiceSettings::Section(kService);
  // A file of {"a": 1, "b": 2} under values of {"b": null, "c": "x"} gives a = "1" and c = "x".
  if (auto laid = section.find("values"); laid != section.end() && laid->is_object()) {
    for (const auto& [key, value] : laid->items()) {
      if (value.is_null()) {
        values.erase(key);
      } else {
        values[key] = ValueText(value);
      }
    }
  }
  return values;
}

RemoteConfigService::Task RemoteConfigService::Fetch() {
  EventLog::Record({{"service", kService}, {"event", "fetch"}});
  const double seconds = ServiceSettings::Number(kService, "fetch_seconds", 0.3);
  std::string behaviour = ServiceSettings::String(kService, "fetch", "success");
  std::string error = ServiceSettings::String(kService, "fetch_error", "fetch failed");
  // With a 60 s timeout, a 90 s fetch fails after 60 s, while one of exactly 60 s succeeds. A
  // configured failure keeps its own error text but is cut to the timeout as well.
  if (behaviour == "success" && seconds > fetchTimeoutSeconds_) {
    behaviour = "failure";
    error = "fetch timed out";
  }
  const double answerSeconds = behaviour == "failure" ? std::min(seconds, fetchTimeoutSeconds_) : seconds;
  // The server's values are read when the answer runs, so settings overridden during the wait
  // still count.
  return After(answerSeconds, behaviour, error, [this] { fetched_ = ServerValues(); });
}

RemoteConfigService::Task RemoteConfigService::Activate() {
  return After(ServiceSettings::Number(kService, "activate_seconds", 0.1),
               ServiceSettings::String(kService, "activate", "success"),
               ServiceSettings::String(kService, "activate_error", "activate failed"),
               [this] { active_ = fetched_; });
}

std::optional<RemoteConfigValue> RemoteConfigService::GetValue(const std::string& key) const {
  // Presence decides, not content: an activated empty text still wins over the default.
  if (auto it = active_.find(key); it != active_.end()) return RemoteConfigValue{it->second, "Remote"};
  if (auto it = defaults_.find(key); it != defaults_.end()) return RemoteConfigValue{it->second, "Default"};
  return std::nullopt;
}

}  // namespace engine
