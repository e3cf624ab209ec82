// The remote configuration over the app-analytics service: one fetch and activation per launch,
// guarded by polling waits and timeouts, answering every key from the activated values.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/services/RemoteConfigService.h"
#include "sdk/analytics/IRemoteConfigProvider.h"

namespace Quenvar::Analytics {

enum class GlobalFetchState { NotFetched = 0, Fetching = 1, Fetched = 2, Failed = 3 };

// Its routines run on the bundle's routine host in real time, polling every 0.1 s, and keep the
// provider alive while they run: it is made with std::make_shared. Each waiting callback is called
// exactly once, by the completion that ends the fetch, whichever path ends it.
class FirebaseRemoteConfigProvider : public IRemoteConfigProvider,
                                     public std::enable_shared_from_this<FirebaseRemoteConfigProvider> {
 public:
  static constexpr const char* TAG = "[QVRC]";
  static constexpr float DEFAULT_FETCH_TIMEOUT = 40.0f;
  static constexpr int DEFAULT_CACHE_EXPIRATION_HOURS = 12;
  static constexpr float SETTINGS_DEFAULTS_WAIT_TIME = 10.0f;
  static constexpr float TIMEOUT_BUFFER = 5.0f;
  static constexpr float POLL_INTERVAL = 0.1f;

  explicit FirebaseRemoteConfigProvider(float fetchTimeout = DEFAULT_FETCH_TIMEOUT);

  bool IsInitialized() const override { return _isInitialized; }
  void FetchConfig(const std::string& key, ConfigCallback onComplete) override;
  std::optional<std::string> GetCachedConfig(const std::string& key) override { return GetConfig(key); }
  bool HasCachedConfig(const std::string& key) override { return HasConfig(key); }
  void ClearAllCache() override;

  std::optional<std::string> GetConfig(const std::string& key);
  bool HasConfig(const std::string& key);
  std::map<std::string, std::optional<std::string>> GetConfigs(const std::vector<std::string>& keys);
  std::string GetConfigSource(const std::string& key);
  void FetchAllConfigs(std::function<void(bool)> onComplete);
  void PerformGlobalFetch();
  void SetFetchTimeout(float timeout) { _fetchTimeout = timeout; }
  void CancelFetch(const std::string& key);
  void CancelAllFetches();
  void CancelGlobalFetch();

  GlobalFetchState state() const { return _globalFetchState; }

 private:
  using Task = engine::RemoteConfigService::Task;

  using Self = std::shared_ptr<FirebaseRemoteConfigProvider>;

  static engine::Routine FetchRoutine(Self self);
  // What one polled step of the fetch logs when the fetch ended elsewhere while polling, when its
  // poll limit is reached ("{0}" the limit), when the fetch ended elsewhere as it finished, and
  // before the error text of its failure.
  struct StepTexts {
    const char* endedWhilePolling;
    const char* pollTimedOut;
    const char* endedAfterwards;
    const char* failed;
  };

  // Polls `task` every 0.1 s up to `limit` seconds; a failure, a timeout or a fetch ended elsewhere
  // is logged (the first two complete the fetch as failed); `*succeeded` tells whether to go on.
  static engine::Routine AwaitStep(Self self, Task task, float limit, StepTexts texts,
                                   std::shared_ptr<bool> succeeded);
  static engine::Routine GlobalTimeoutRoutine(Self self);
  static engine::Routine WaitForTaskWithPolling(Self self, Task task,
                                                std::function<void(const Task&)> onComplete, float timeout);
  // Polls every 0.1 s until `done` is set or `limit` seconds have passed; `*reached` tells which.
  static engine::Routine PollUntil(std::shared_ptr<bool> done, float limit, std::shared_ptr<bool> reached);
  void ConfigureRemoteConfigSettings(std::function<void()> reportBack);
  void SetDefaultConfigsAsync(std::function<void()> reportBack);
  void CompleteGlobalFetch(bool success);
  bool StillFetching() const { return _globalFetchState == GlobalFetchState::Fetching; }

  GlobalFetchState _globalFetchState = GlobalFetchState::NotFetched;
  std::vector<std::function<void(bool)>> _globalFetchCallbacks;
  engine::RoutineHandle _globalTimeoutCoroutine;
  // Keys in the order they were first asked for.
  std::vector<std::pair<std::string, std::vector<ConfigCallback>>> _pendingKeyRequests;
  bool _isInitialized = false;
  float _fetchTimeout;
  bool _defaultsSet = false;
  bool _settingsConfigured = false;
};

}  // namespace Quenvar::Analytics
