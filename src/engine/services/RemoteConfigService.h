// The remote-configuration stand-in of the app-analytics service: its settings, in-app defaults,
// fetch and activation are tasks that finish on later frames, and the values it fetches come from
// a local file under data/.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/services/PendingAnswers.h"

namespace engine {

// One asynchronous step of the service, polled by its caller.
class RemoteConfigTask {
 public:
  bool IsCompleted() const { return completed_; }
  bool IsFaulted() const { return faulted_; }
  // Why a faulted task failed.
  const std::string& error() const { return error_; }

  void Finish() { completed_ = true; }
  void Fail(std::string error) {
    completed_ = true;
    faulted_ = true;
    error_ = std::move(error);
  }

 private:
  bool completed_ = false;
  bool faulted_ = false;
  std::string error_;
};

// A value as the service answers it: its text and where it came from ("Remote" or "Default").
struct RemoteConfigValue {
  std::string text;
  std::string source;
};

// Behaviour, from the "remote_config" object of the services' settings:
//   "file": the data file of the server's values ("RemoteConfig": one JSON object, key -> value; a
//       text value is served as it stands, any other as its JSON text);
//   "values": an object laid over the file's values key by key (null takes a key away);
//   "settings_seconds", "defaults_seconds": real seconds the settings and the defaults take (0);
//   "fetch_seconds": real seconds a fetch takes (0.3); a fetch longer than the fetch timeout of the
//       settings fails with "fetch timed out";
//   "fetch": "success", "failure" (fails with "fetch_error") or "hang" (never answers);
//   "activate_seconds" (0.1), "activate" and "activate_error": the same for the activation.
// A fetch is recorded as {"service": "remote_config", "event": "fetch"}.
class RemoteConfigService {
 public:
  using Task = std::shared_ptr<RemoteConfigTask>;

  static RemoteConfigService& Instance();

  Task SetConfigSettings(uint64_t fetchTimeoutMilliseconds, uint64_t minimumFetchIntervalMilliseconds);
  Task SetDefaults(std::map<std::string, std::string> defaults);
  Task Fetch();
  Task Activate();
  // The activated remote value of the key, else its in-app default, else none.
  std::optional<RemoteConfigValue> GetValue(const std::string& key) const;

 private:
  Task After(double seconds, const std::string& behaviour, const std::string& error,
             std::function<void()> onSuccess);
  std::map<std::string, std::string> ServerValues() const;

  PendingAnswers pending_;
  double fetchTimeoutSeconds_ = 60.0;
  std::map<std::string, std::string> defaults_;
  std::map<std::string, std::string> fetched_;
  std::map<std::string, std::string> active_;
};

}  // namespace engine
