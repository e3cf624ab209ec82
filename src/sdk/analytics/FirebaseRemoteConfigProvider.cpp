/*
 * Fetches the remote config once for all keys and answers the callers waiting for it. FetchConfig
 * queues a callback under its key and starts FetchRoutine, which applies settings and defaults,
 * then fetches and activates, polling each task. CompleteGlobalFetch ends the fetch, fixes the
 * state as Fetched or Failed and calls the queued callbacks; later requests are answered at once.
 * A second coroutine bounds fetch and activation together. The coroutines hold the provider
 * through a shared pointer, so one must own it before a fetch starts.
 */
#include "sdk/analytics/FirebaseRemoteConfigProvider.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <utility>

#include "engine/core/Format.h"
#include "sdk/core/QVCoDelegator.h"
#include "sdk/core/QVLog.h"

namespace Quenvar::Analytics {
namespace {

using Bundles::QVCoDelegator;
using Bundles::QVLog;
using engine::RemoteConfigService;
using engine::WaitForFrame;
using engine::WaitForSecondsRealtime;

// The in-app default of the two unversioned keys: a control setup with ratio 0.
constexpr const char* kDefaultABConfig =
    "{\r\n  \"default_config\": {\r\n    \"ab_user_ratio\": 0\r\n  }\r\n}";

RemoteConfigService& Service() { return RemoteConfigService::Instance(); }

// Whether `polls` waits of 0.1 s have reached `limit` seconds.
bool Reached(int polls, float limit) {
  // The tolerance absorbs rounding: with 0.1 and a limit of 0.3 as floats, three polls give
  // 0.3000000045, just under 0.3000000119, and still count as reached.
  return polls * static_cast<double>(FirebaseRemoteConfigProvider::POLL_INTERVAL) >= limit - 1e-6;
}

std::string ErrorText(const RemoteConfigService::Task& task) {
  if (!task) return "null exception";
  return task->error().empty() ? "Unknown error" : task->error();
}

// A task whose wait ran out is not completed and counts as failed.
bool Failed(const RemoteConfigService::Task& task) { return !task->IsCompleted() || task->IsFaulted(); }

}  // namespace

FirebaseRemoteConfigProvider::FirebaseRemoteConfigProvider(float fetchTimeout)
    : _isInitialized(true), _fetchTimeout(fetchTimeout) {}

void FirebaseRemoteConfigProvider::FetchConfig(const std::string& key, ConfigCallback onComplete) {
  if (key.empty()) {
    QVLog::LogE(TAG, "[RC] 配置key不能为空");
    onComplete(std::nullopt);
    return;
  }
  // Fetched and Failed are final, as nothing here goes back to NotFetched: after a failure each
  // request gets nullopt without a new attempt.
  if (_globalFetchState == GlobalFetchState::Failed) {
    onComplete(std::nullopt);
    return;
  }
  if (_globalFetchState == GlobalFetchState::Fetched) {
    onComplete(GetConfig(key));
    return;
  }
  auto found = std::find_if(_pendingKeyRequests.begin(), _pendingKeyRequests.end(),
                            [&key](const auto& request) { return request.first == key; });
  // Requests for the same key share one entry and are answered in order of arrival. The callback
  // is queued before the fetch starts, so a completion cannot miss it.
  if (found == _pendingKeyRequests.end()) found = _pendingKeyRequests.insert(found, {key, {}});
  found->second.push_back(std::move(onComplete));
  if (_globalFetchState == GlobalFetchState::NotFetched) FetchAllConfigs(nullptr);
}

void FirebaseRemoteConfigProvider::FetchAllConfigs(std::function<void(bool)> onComplete) {
  switch (_globalFetchState) {
    case GlobalFetchState::Fetched:
      QVLog::Log(TAG, "[RC] 配置已获取，直接返回");
      if (onComplete) onComplete(true);
      return;
    case GlobalFetchState::Failed:
      QVLog::LogW(TAG, "[RC] 配置获取已失败");
      if (onComplete) onComplete(false);
      return;
    case GlobalFetchState::Fetching:
      QVLog::Log(TAG, "[RC] 配置正在获取中，加入等待队列");
      if (onComplete) _globalFetchCallbacks.push_back(std::move(onComplete));
      return;
    case GlobalFetchState::NotFetched:
      QVLog::Log(TAG, "[RC] 开始全局 Fetch Remote Config（轮询模式）");
      // Set before the start, so a call arriving meanwhile joins the queue and does not begin a
      // second fetch.
      _globalFetchState = GlobalFetchState::Fetching;
      if (onComplete) _globalFetchCallbacks.push_back(std::move(onComplete));
      PerformGlobalFetch();
      return;
  }
}

void FirebaseRemoteConfigProvider::PerformGlobalFetch() {
  QVCoDelegator::Coroutine(FetchRoutine(shared_from_this()));
}

// The flags are shared pointers, so a report that comes after the limit still writes to a live
// flag. With a limit of 1 s the loop gives up after ten waits.
engine::Routine FirebaseRemoteConfigProvider::PollUntil(std::shared_ptr<bool> done, float limit,
                                                        std::shared_ptr<bool> reached) {
  int polls = 0;
  while (!*done && !Reached(polls, limit)) {
    co_await WaitForSecondsRealtime{POLL_INTERVAL};
    ++polls;
  }
  *reached = !*done;
}

// Settings and defaults are applied before the fetch, but a failure or timeout there is only
// logged and the fetch goes ahead.
engine::Routine FirebaseRemoteConfigProvider::FetchRoutine(Self self) {
  auto settingsDone = std::make_shared<bool>(false);
  auto limitReached = std::make_shared<bool>(false);
  self->ConfigureRemoteConfigSettings([settingsDone] { *settingsDone = true; });
  co_await PollUntil(settingsDone, SETTINGS_DEFAULTS_WAIT_TIME, limitReached);
  if (*limitReached) {
    QVLog::LogW(TAG,
                engine::Format("[RC] 等待 SDK 设置超时 ({0}s)，继续 Fetch", SETTINGS_DEFAULTS_WAIT_TIME));
  }

  auto defaultsDone = std::make_shared<bool>(false);
  self->SetDefaultConfigsAsync([defaultsDone] { *defaultsDone = true; });
  co_await PollUntil(defaultsDone, SETTINGS_DEFAULTS_WAIT_TIME, limitReached);
  if (*limitReached) {
    QVLog::LogW(TAG, engine::Format("[RC] 等待默认配置超时 ({0}s)，继续 Fetch", SETTINGS_DEFAULTS_WAIT_TIME));
  }

  co_await WaitForFrame{};
  // The overall limit starts here, so the waits for settings and defaults do not use it up. It
  // covers fetch and activation together: a fetch that takes nearly all of its own limit leaves
  // activation little more than TIMEOUT_BUFFER.
  self->_globalTimeoutCoroutine = QVCoDelegator::Coroutine(GlobalTimeoutRoutine(self));
  QVLog::Log(TAG, "[RC] 开始 FetchAsync（轮询模式）...");
  Task fetch;
  try {
    fetch = Service().Fetch();
  } catch (const std::exception& e) {
    QVLog::LogE(TAG, std::string("[RC] FetchAsync 启动异常: ") + e.what());
    self->CompleteGlobalFetch(false);
    co_return;
  }
  auto succeeded = std::make_shared<bool>(false);
  co_await AwaitStep(self, fetch, self->_fetchTimeout,
                     {"[RC] Fetch 被外部取消或超时", "[RC] FetchAsync 轮询超时 ({0}s)",
                      "[RC] 全局 Fetch 已超时或取消", "[RC] FetchAsync 失败: "},
                     succeeded);
  if (!*succeeded) co_return;
  QVLog::Log(TAG, "[RC] FetchAsync 成功，开始 Activate...");
  co_await WaitForFrame{};

  Task activate;
  try {
    activate = Service().Activate();
  } catch (const std::exception& e) {
    QVLog::LogE(TAG, std::string("[RC] ActivateAsync 启动异常: ") + e.what());
    self->CompleteGlobalFetch(false);
    co_return;
  }
  co_await AwaitStep(self, activate, SETTINGS_DEFAULTS_WAIT_TIME,
                     {"[RC] Activate 被外部取消", "[RC] ActivateAsync 轮询超时 ({0}s)",
                      "[RC] 全局 Activate 已超时", "[RC] ActivateAsync 失败: "},
                     succeeded);
  if (!*succeeded) co_return;
  QVLog::Log(TAG, "[RC] 全局 Remote Config 获取并激活成功（轮询模式）");
  self->CompleteGlobalFetch(true);
}

// Sets `succeeded` only when the task finished without a fault and the fetch was still under way.
// Otherwise the fetch has been ended, here or elsewhere, and FetchRoutine just returns.
engine::Routine FirebaseRemoteConfigProvider::AwaitStep(Self self, Task task, float limit, StepTexts texts,
                                                        std::shared_ptr<bool> succeeded) {
  *succeeded = false;
  for (int polls = 0; !task->IsCompleted();) {
    co_await WaitForSecondsRealtime{POLL_INTERVAL};
    ++polls;
    // The overall timeout or CancelGlobalFetch may have ended the fetch during the wait. The
    // queued callers have their answer then, so this step leaves without completing it again.
    if (!self->StillFetching()) {
      QVLog::LogW(TAG, texts.endedWhilePolling);
      co_return;
    }
    // The task is asked once more, so one that finishes during the last wait still counts.
    if (!task->IsCompleted() && Reached(polls, limit)) {
      QVLog::LogW(TAG, engine::Format(texts.pollTimedOut, limit));
      self->CompleteGlobalFetch(false);
      co_return;
    }
  }
  co_await WaitForFrame{};
  if (!self->StillFetching()) {
    QVLog::LogW(TAG, texts.endedAfterwards);
    co_return;
  }
  if (task->IsFaulted()) {
    QVLog::LogE(TAG, texts.failed + ErrorText(task));
    self->CompleteGlobalFetch(false);
    co_return;
  }
  *succeeded = true;
}

engine::Routine FirebaseRemoteConfigProvider::GlobalTimeoutRoutine(Self self) {
  const float limit = self->_fetchTimeout + TIMEOUT_BUFFER;
  QVLog::Log(TAG, engine::Format("[RC] 启动全局超时保护: {0}s", limit));
  co_await WaitForSecondsRealtime{limit};
  if (!self->StillFetching()) co_return;
  QVLog::LogW(TAG, engine::Format("[RC] 全局保护超时触发 ({0}s)", limit));
  // The handle refers to this very coroutine. Clearing it first keeps CompleteGlobalFetch from
  // stopping the coroutine that is calling it.
  self->_globalTimeoutCoroutine = {};
  self->CompleteGlobalFetch(false);
}

engine::Routine FirebaseRemoteConfigProvider::WaitForTaskWithPolling(
    Self self, Task task, std::function<void(const Task&)> onComplete, float timeout) {
  const float limit = timeout <= 0 ? self->_fetchTimeout : timeout;
  for (int polls = 0; !task->IsCompleted();) {
    // Looks one wait ahead and so gives up an interval early: with 1 s it stops after nine waits,
    // where PollUntil makes ten. That leaves PollUntil room to see the report.
    if (Reached(polls + 1, limit)) {
      QVLog::LogW(TAG, engine::Format("[RC] Task 轮询超时 ({0}s)", limit));
      break;
    }
    co_await WaitForSecondsRealtime{POLL_INTERVAL};
    ++polls;
  }
  co_await WaitForFrame{};
  try {
    // Runs after a timeout too, so the callback has to check whether the task completed.
    onComplete(task);
  } catch (const std::exception& e) {
    QVLog::LogE(TAG, std::string("[RC] Task 回调异常: ") + e.what() + "\n");
  }
}

void FirebaseRemoteConfigProvider::ConfigureRemoteConfigSettings(std::function<void()> reportBack) {
  // Success, failure, timeout and a throw at the start each lead to reportBack; without it
  // FetchRoutine would sit out its full wait. The flag is set on success alone.
  if (_settingsConfigured) {
    reportBack();
    return;
  }
  try {
    // Rounding matters: the float 0.7 times 1000 is about 699.99999, which a plain cast would cut
    // to 699 ms.
    const auto timeoutMs = static_cast<uint64_t>(std::llround(_fetchTimeout * 1000.0));
    const uint64_t intervalMs = static_cast<uint64_t>(DEFAULT_CACHE_EXPIRATION_HOURS) * 3600 * 1000;
    Task task = Service().SetConfigSettings(timeoutMs, intervalMs);
    // The shared pointer held by the coroutine keeps the provider alive for the raw `this` in the
    // callback.
    QVCoDelegator::Coroutine(WaitForTaskWithPolling(
        shared_from_this(), task,
        [this, reportBack](const Task& done) {
          if (Failed(done)) {
            QVLog::LogW(TAG, engine::Format("[RC] SDK 设置配置失败: {0}", ErrorText(done)));
          } else {
            QVLog::Log(TAG, engine::Format("[RC] SDK 设置配置成功 (超时: {0}s, 缓存: {1}h)", _fetchTimeout,
                                           DEFAULT_CACHE_EXPIRATION_HOURS));
            _settingsConfigured = true;
          }
          reportBack();
        },
        SETTINGS_DEFAULTS_WAIT_TIME));
  } catch (const std::exception& e) {
    QVLog::LogE(TAG, std::string("[RC] 配置 SDK 设置异常: ") + e.what());
    reportBack();
  }
}

// Follows the same pattern as ConfigureRemoteConfigSettings, with _defaultsSet marking success; a
// timeout leaves it false.
void FirebaseRemoteConfigProvider::SetDefaultConfigsAsync(std::function<void()> reportBack) {
  if (_defaultsSet) {
    reportBack();
    return;
  }
  try {
    Task task =
        Service().SetDefaults({{"ab_config_android", kDefaultABConfig}, {"ab_config_iOS", kDefaultABConfig}});
    QVCoDelegator::Coroutine(WaitForTaskWithPolling(
        shared_from_this(), task,
        [this, reportBack](const Task& done) {
          if (Failed(done)) {
            QVLog::LogW(TAG, engine::Format("[RC] 默认配置设置失败: {0}", ErrorText(done)));
          } else {
            QVLog::Log(TAG, "[RC] 默认配置设置成功");
            _defaultsSet = true;
          }
          reportBack();
        },
        SETTINGS_DEFAULTS_WAIT_TIME));
  } catch (const std::exception& e) {
    QVLog::LogE(TAG, std::string("[RC] 设置默认配置异常: ") + e.what());
    reportBack();
  }
}

void FirebaseRemoteConfigProvider::CompleteGlobalFetch(bool success) {
  if (_globalTimeoutCoroutine) QVCoDelegator::StopCoroutineEx(_globalTimeoutCoroutine);
  _globalTimeoutCoroutine = {};
  // The state changes before the callbacks run: GetConfig below reads values only when Fetched,
  // and a callback that asks for another key is answered at once.
  _globalFetchState = success ? GlobalFetchState::Fetched : GlobalFetchState::Failed;
  QVLog::Log(TAG, engine::Format("[RC] 全局 Fetch 完成: {0}, 待回调数量: {1}", success ? "成功" : "失败",
                                 _globalFetchCallbacks.size()));
  // The queue is moved out so that callbacks may change the member while this loop runs. Each call
  // has its own try, so one that throws does not keep the others from their answer.
  std::vector<std::function<void(bool)>> callbacks = std::move(_globalFetchCallbacks);
  _globalFetchCallbacks.clear();
  for (auto& callback : callbacks) {
    try {
      callback(success);
    } catch (const std::exception& e) {
      QVLog::LogE(TAG, std::string("[RC] 全局回调执行异常: ") + e.what());
    }
  }
  auto requests = std::move(_pendingKeyRequests);
  _pendingKeyRequests.clear();
  for (auto& [key, keyCallbacks] : requests) {
    const std::optional<std::string> value = success ? GetConfig(key) : std::nullopt;
    for (auto& callback : keyCallbacks) {
      try {
        callback(value);
      } catch (const std::exception& e) {
        QVLog::LogE(TAG, std::string("[RC] Key 回调执行异常: ") + e.what());
      }
    }
  }
}

// Nullopt stands for three cases: nothing fetched, no value for the key, or a throw from the
// service. The second is not logged.
std::optional<std::string> FirebaseRemoteConfigProvider::GetConfig(const std::string& key) {
  if (_globalFetchState != GlobalFetchState::Fetched) {
    QVLog::LogW(TAG, "[RC] 配置尚未 Fetch，无法获取 " + key);
    return std::nullopt;
  }
  try {
    std::optional<engine::RemoteConfigValue> value = Service().GetValue(key);
    if (!value) return std::nullopt;
    return value->text;
  } catch (const std::exception& e) {
    QVLog::LogE(TAG, "[RC] 获取配置异常: " + key + ", " + e.what());
    return std::nullopt;
  }
}

bool FirebaseRemoteConfigProvider::HasConfig(const std::string& key) {
  if (_globalFetchState != GlobalFetchState::Fetched) return false;
  try {
    return Service().GetValue(key).has_value();
  } catch (const std::exception&) {
    return false;
  }
}

std::map<std::string, std::optional<std::string>> FirebaseRemoteConfigProvider::GetConfigs(
    const std::vector<std::string>& keys) {
  std::map<std::string, std::optional<std::string>> configs;
  // A key without a value still gets an entry, holding nullopt.
  for (const std::string& key : keys) configs[key] = GetConfig(key);
  return configs;
}

std::string FirebaseRemoteConfigProvider::GetConfigSource(const std::string& key) {
  if (_globalFetchState != GlobalFetchState::Fetched) return "NotFetched";
  try {
    std::optional<engine::RemoteConfigValue> value = Service().GetValue(key);
    return value ? value->source : "Static";
  } catch (const std::exception&) {
    return "Error";
  }
}

// Waiting callbacks are dropped without being called, unlike in CancelFetch, and the fetch state
// stays as it is.
void FirebaseRemoteConfigProvider::ClearAllCache() {
  _globalFetchCallbacks.clear();
  _pendingKeyRequests.clear();
  QVLog::Log(TAG, "[RC] 已清除所有状态");
}

// Answers this key's waiters with nullopt and leaves the shared fetch running for the others.
void FirebaseRemoteConfigProvider::CancelFetch(const std::string& key) {
  auto found = std::find_if(_pendingKeyRequests.begin(), _pendingKeyRequests.end(),
                            [&key](const auto& request) { return request.first == key; });
  if (found != _pendingKeyRequests.end()) {
    // Moved out and erased before the calls, since a callback may queue or cancel requests and so
    // invalidate `found`.
    std::vector<ConfigCallback> callbacks = std::move(found->second);
    _pendingKeyRequests.erase(found);
    for (auto& callback : callbacks) {
      try {
        callback(std::nullopt);
      } catch (const std::exception& e) {
        QVLog::LogE(TAG, std::string("[RC] 取消回调执行异常: ") + e.what());
      }
    }
  }
  QVLog::Log(TAG, "[RC] 已取消配置获取: " + key);
}

void FirebaseRemoteConfigProvider::CancelAllFetches() {
  std::vector<std::string> keys;
  // The keys are copied because CancelFetch erases from the list.
  for (const auto& [key, callbacks] : _pendingKeyRequests) keys.push_back(key);
  for (const std::string& key : keys) CancelFetch(key);
}

void FirebaseRemoteConfigProvider::CancelGlobalFetch() {
  if (!StillFetching()) return;
  QVLog::Log(TAG, "[RC] 取消全局 Fetch");
  // Counts as a failure, so later requests get nullopt as well. FetchRoutine itself is not
  // stopped; AwaitStep notices the ended fetch and leaves.
  CompleteGlobalFetch(false);
}

}  // namespace Quenvar::Analytics
