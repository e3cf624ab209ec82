/*
 * Decides which test group the player belongs to and makes the result available to the game and to
 * analytics. RunAllocation asks the provider for the definition, and the answer either passes
 * through AllocateGroup to SaveAndFinish or falls back to the stored group. Both routes meet in
 * CompleteInitialization, which sets the analytics build version, reports the exposure, raises the
 * update event and then runs the caller's callback. The group and parameters live in fields and,
 * for the next launch, in PlayerPrefs. In developer mode, stored overrides can force the group,
 * single parameters or the first-install version.
 */
#include "sdk/analytics/ABManager.h"

#include <algorithm>
#include <charconv>
#include <exception>
#include <stdexcept>
#include <typeinfo>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Format.h"
#include "engine/core/Guid.h"
#include "engine/core/Md5.h"
#include "engine/core/Random.h"
#include "engine/device/Device.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/services/GameAnalyticsService.h"
#include "sdk/analytics/FirebaseMgr.h"
#include "sdk/analytics/FirebaseRemoteConfigProvider.h"
#include "sdk/core/QVLog.h"
#include "sdk/core/SDKBundle.h"

namespace Quenvar::Analytics {
namespace {

using Bundles::QVLog;
using Bundles::SDKBundle;
using engine::PlayerPrefs;

// This name is also written to the preference store. With another value here, a stored "default"
// would look like a real group to AllocateGroup and be handled as one that has vanished.
constexpr const char* kDefaultGroup = "default";
constexpr const char* kNoDeviceId = "00000000-0000-0000-0000-000000000000";

// Writes compact JSON and replaces invalid UTF-8 instead of throwing, so saving or logging
// parameters cannot fail on a badly encoded string.
std::string Dump(const nlohmann::ordered_json& value) {
  return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// The control parameters with the group's laid over them, the group's values winning.
ABManager::Params Overlaid(const ABManager::Params& control, const ABManager::Params& group) {
  ABManager::Params merged = control;
  // Keys are merged at the top level alone: {a:1, b:2} under {b:3, c:4} gives {a:1, b:3, c:4},
  // while a nested object is replaced whole.
  for (const auto& [key, value] : group.items()) merged[key] = value;
  return merged;
}

// The whole part has to be a number that fits an int: "12" gives 12, but "3b", an empty part and
// an overflowing one give 0.
int VersionPart(const std::string& part) {
  int value = 0;
  auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
  return error == std::errc() && end == part.data() + part.size() ? value : 0;
}

std::vector<std::string> SplitOnDots(const std::string& text) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (true) {
    std::size_t dot = text.find('.', start);
    // For the last part `dot` is npos, and the huge count is clamped by substr to the end of the
    // text. "1..2" yields "1", "" and "2".
    parts.push_back(text.substr(start, dot - start));
    if (dot == std::string::npos) return parts;
    start = dot + 1;
  }
}

// Stores a developer override, or deletes it for an empty value, and flushes the store.
void StoreOverride(const char* key, const std::string& value) {
  if (value.empty()) {
    PlayerPrefs::DeleteKey(key);
  } else {
    PlayerPrefs::SetString(key, value);
  }
  PlayerPrefs::Save();
}

// Strings are shown without JSON quotes; other values are shown as JSON.
std::string ParamText(const nlohmann::ordered_json& value) {
  return value.is_string() ? value.get<std::string>() : Dump(value);
}

}  // namespace

// Queries.

std::string ABManager::BuildVersion() { return engine::Application::version(); }

// Buckets are hashed from this id, so it has to stay the same between launches. An empty system id
// or the kNoDeviceId placeholder is passed over for a generated id kept in the preference store.
std::string ABManager::DeviceId() {
  const std::string& system = engine::Device::deviceUniqueIdentifier;
  if (!system.empty() && system != kNoDeviceId) return system;
  if (PlayerPrefs::HasKey(AB_CUSTOM_DEVICE_ID)) {
    std::string stored = PlayerPrefs::GetString(AB_CUSTOM_DEVICE_ID);
    QVLog::Log(TAG, "[AB] 使用缓存的自定义设备ID: " + stored);
    return stored;
  }
  std::string generated = engine::NewGuid();
  PlayerPrefs::SetString(AB_CUSTOM_DEVICE_ID, generated);
  // Flushed at once so that the next launch finds this id; a fresh one would put the player in
  // another bucket.
  PlayerPrefs::Save();
  QVLog::LogW(TAG, "[AB] 系统设备ID获取失败，已生成自定义ID: " + generated);
  return generated;
}

// With build version 1.4.2, group "B" gives "1.4.2B". A group name containing a dot is taken as a
// full version, so "1.4.9" replaces the build version altogether, and the default group leaves it
// unchanged.
std::string ABManager::GetResolvedBuildVersion() const {
  const std::string version = BuildVersion();
  if (_currentGroup.empty() || _currentGroup == kDefaultGroup) return version;
  if (_currentGroup.find('.') != std::string::npos) return _currentGroup;
  return version + _currentGroup;
}

// Created on first use, so a provider given to SetConfigProvider beforehand is the one that gets
// used.
IRemoteConfigProvider& ABManager::Provider() {
  if (!_configProvider) {
    _configProvider = std::make_shared<FirebaseRemoteConfigProvider>(40.0f);
    QVLog::Log(TAG, "[AB] 使用默认Firebase配置提供者");
  }
  return *_configProvider;
}

// A provider exception is logged and turned into an empty answer, so callers need no handling of
// their own.
std::optional<std::string> ABManager::GetRemoteConfigJson(const std::string& key) {
  try {
    return Provider().GetCachedConfig(key);
  } catch (const std::exception& e) {
    QVLog::LogE(TAG, "[AB] 获取远程配置失败: " + key + ", " + e.what());
    return std::nullopt;
  }
}

bool ABManager::HasRemoteConfig(const std::string& key) {
  try {
    return Provider().HasCachedConfig(key);
  } catch (const std::exception& e) {
    QVLog::LogE(TAG, "[AB] 检查远程配置失败: " + key + ", " + e.what());
    return false;
  }
}

// The same seed and count give the same bucket on every launch. Digest bytes 39 30 00 00 (hex)
// read as 12345, which modulo 100 is bucket 45. A count of 0 answers 0 rather than dividing by
// zero.
uint32_t ABManager::GetStableBucket(const std::string& seed, uint32_t bucketCount) {
  const engine::Md5Digest digest = engine::Md5(seed);
  const uint32_t head = static_cast<uint32_t>(digest[0]) | static_cast<uint32_t>(digest[1]) << 8 |
                        static_cast<uint32_t>(digest[2]) << 16 | static_cast<uint32_t>(digest[3]) << 24;
  return bucketCount == 0 ? 0 : head % bucketCount;
}

// Parts compare as numbers, not as text: "1.10" is above "1.9", and "1.2" equals "1.2.0" because
// the missing part counts as 0.
int ABManager::CompareVersion(const std::string& a, const std::string& b) {
  const std::vector<std::string> left = SplitOnDots(a);
  const std::vector<std::string> right = SplitOnDots(b);
  for (std::size_t i = 0; i < std::max(left.size(), right.size()); ++i) {
    const int l = i < left.size() ? VersionPart(left[i]) : 0;
    const int r = i < right.size() ? VersionPart(right[i]) : 0;
    if (l != r) return l < r ? -1 : 1;
  }
  return 0;
}

// Allocation.

void ABManager::SetConfigProvider(std::shared_ptr<IRemoteConfigProvider> provider) {
  // Setting null drops the current provider, and the next call to Provider() then creates the
  // Firebase one.
  _configProvider = std::move(provider);
  if (const IRemoteConfigProvider* set = _configProvider.get()) {
    QVLog::Log(TAG, std::string("[AB] 已设置自定义配置提供者: ") + typeid(*set).name());
  }
}

void ABManager::SetConfigKey(const std::string& configKey) {
  if (configKey.empty()) return;
  _currentConfigKey = configKey;
  QVLog::Log(TAG, "[AB] 已设置配置Key: " + configKey);
}

void ABManager::Initialize(std::function<void(bool)> onComplete) {
  // The callback has to be stored before the allocation starts, because CompleteInitialization
  // reads it from the field whenever the provider answers.
  _onInitCompleteCallback = std::move(onComplete);
  RunAllocation();
}

void ABManager::Initialize(const std::string& configKey, std::function<void(bool)> onComplete) {
  _currentConfigKey = configKey;
  _onInitCompleteCallback = std::move(onComplete);
  RunAllocation();
}

void ABManager::RunAllocation() {
  // Reset on each run, since an earlier Initialize may have left it false and SaveAndFinish hands
  // it to the callback.
  remoteDefinitionUsable_ = true;
  Provider();
  if (SDKBundle::IsEnableDevMode()) {
    // Parameter overrides are loaded ahead of the forced-group check because that branch returns
    // early and they must work there too.
    LoadTestOverrideParams();
    if (std::optional<std::string> forced = GetTestOverrideGroupOrNull()) {
      QVLog::LogW(TAG, "[AB][TEST] 强制进组 override 生效: " + *forced + "，跳过常规分组决策");
      ForcedGroupFetch(*forced);
      return;
    }
  } else {
    // Outside developer mode, overrides left from an earlier run are dropped from memory; the
    // stored ones stay.
    _testOverrideParams.reset();
  }
  // Both keys are required, because a group without its parameters could not be restored offline.
  const bool hasLocalCache = PlayerPrefs::HasKey(AB_GROUP) && PlayerPrefs::HasKey(AB_PARAMS_JSON);
  const std::string cachedGroup = hasLocalCache ? PlayerPrefs::GetString(AB_GROUP) : "";
  QVLog::Log(TAG, engine::Format("[AB] 开始获取RemoteConfig: {0}, 有本地缓存: {1}, 缓存分组: {2}",
                                 _currentConfigKey, hasLocalCache ? "True" : "False", cachedGroup));
  // The answer may come after this method has returned, so the cache state is captured by value.
  // It describes the store as it was before the fetch.
  Provider().FetchConfig(_currentConfigKey,
                         [this, hasLocalCache, cachedGroup](const std::optional<std::string>& json) {
                           OnRemoteAnswer(json, hasLocalCache, cachedGroup);
                         });
}

void ABManager::OnRemoteAnswer(const std::optional<std::string>& json, bool hasLocalCache,
                               const std::string& cachedGroup) {
  if (!json || json->empty()) {
    // Must be cleared before FallbackToDefault, whose SaveAndFinish passes this flag on as the
    // callback's answer.
    remoteDefinitionUsable_ = false;
    if (hasLocalCache) {
      QVLog::Log(TAG, "[AB] 远程获取失败，使用本地缓存");
      // The cached route fills the fields without rewriting the store, so it calls
      // CompleteInitialization itself instead of going through SaveAndFinish.
      LoadLocalConfig();
      CompleteInitialization(false);
    } else {
      FallbackToDefault("获取配置失败");
    }
    return;
  }
  QVLog::Log(TAG, "[AB] 获取到RemoteConfig: " + *json);
  Allocation allocation;
  try {
    const ABConfig config = ParseABConfig(*json);
    allocation =
        AllocateGroup(config, hasLocalCache ? std::optional<std::string>(cachedGroup) : std::nullopt);
  } catch (const std::exception& e) {
    remoteDefinitionUsable_ = false;
    QVLog::LogE(TAG, std::string("[AB] 解析RemoteConfig失败: ") + e.what());
    if (hasLocalCache) {
      QVLog::Log(TAG, "[AB] 解析失败，使用本地缓存");
      LoadLocalConfig();
      CompleteInitialization(false);
    } else {
      FallbackToDefault("解析失败");
    }
    return;
  }
  // Kept outside the try so that an exception from saving or from the caller's callback is not
  // mistaken for a bad definition, which would run the completion a second time.
  SaveAndFinish(allocation.group, allocation.params);
}

// The checks run in a fixed order: the control condition, then the stored group, then the user
// ratio, then the weighted choice. A failed control condition sends even a player with a stored
// group to default.
ABManager::Allocation ABManager::AllocateGroup(const ABConfig& config,
                                               const std::optional<std::string>& cachedGroup) {
  const Params& control = config.default_config.params;
  if (!CheckCondition(config.default_config.condition)) {
    QVLog::Log(TAG, "[AB] 不满足 default_config.condition，进 default");
    return {kDefaultGroup, control};
  }
  // A player already in a group keeps it without a new draw, so changes to ratio or weights do not
  // move them, while the parameters are refreshed. A stored "default" does not count as a group
  // and goes on to the ratio check below.
  if (cachedGroup && *cachedGroup != kDefaultGroup) {
    for (const auto& [name, group] : config.ab_groups) {
      if (name == *cachedGroup && CheckCondition(group.condition)) {
        QVLog::Log(TAG, "[AB] 保持原分组: " + name + "（condition 复校通过），更新参数");
        return {name, Overlaid(control, group.params)};
      }
    }
    QVLog::Log(TAG, "[AB] 原分组 " + *cachedGroup + " 已不存在或 condition 不再满足，切回default");
    // Default is what gets stored here, so the next run treats this player as one who may enter
    // through the ratio.
    return {kDefaultGroup, control};
  }
  const int ratio = config.default_config.ab_user_ratio;
  if (ratio == 0) {
    QVLog::Log(TAG, "[AB] 新用户不进入AB (ratio=0)");
    return {kDefaultGroup, control};
  }
  uint32_t bucket = 0;
  if (SDKBundle::IsEnableDevMode()) {
    // Developer mode draws anew on each run, so a tester can reach different groups on one device.
    bucket = static_cast<uint32_t>(engine::Random::Range(0, 100));
    QVLog::Log(TAG, engine::Format("[AB] 测试模式：使用真随机分桶，bucket={0}", bucket));
  } else {
    bucket = GetStableBucket(DeviceId(), 100);
  }
  // With a ratio of 30, buckets 0 to 29 enter and 30 to 99 stay in default; 100 lets every stable
  // bucket in. Raising the ratio later to 50 adds buckets 30 to 49 without removing those already
  // admitted.
  if (bucket >= static_cast<uint32_t>(ratio)) {
    QVLog::Log(TAG, engine::Format("[AB] 未进入AB: bucket={0}, ratio={1}", bucket, ratio));
    return {kDefaultGroup, control};
  }
  std::optional<std::string> chosen = SelectABGroup(config);
  if (!chosen) {
    QVLog::Log(TAG, "[AB] AB组为空，fallback到default");
    return {kDefaultGroup, control};
  }
  QVLog::Log(TAG, "[AB] 进入AB组: " + *chosen);
  for (const auto& [name, group] : config.ab_groups) {
    if (name == *chosen) return {name, Overlaid(control, group.params)};
  }
  return {kDefaultGroup, control};
}

// Groups whose condition fails are removed before the weights are summed, so the rest share the
// whole range. With A 50, B 30 and C 20, a value of 65 passes A's end at 50 and falls below B's at
// 80, choosing B. Without B the total is 70, and 65 chooses C.
std::optional<std::string> ABManager::SelectABGroup(const ABConfig& config) {
  // Holds pointers to names inside `config`, which stays alive for the whole call.
  std::vector<std::pair<const std::string*, int>> kept;
  uint32_t total = 0;
  for (const auto& [name, group] : config.ab_groups) {
    if (!CheckCondition(group.condition)) continue;
    kept.emplace_back(&name, group.ab_weight);
    total += static_cast<uint32_t>(group.ab_weight);
  }
  // A zero total means there is no range to draw from, as when every remaining group has weight 0.
  if (kept.empty() || total == 0) return std::nullopt;
  uint32_t r = 0;
  if (SDKBundle::IsEnableDevMode()) {
    r = static_cast<uint32_t>(engine::Random::Range(0, static_cast<int>(total)));
    QVLog::Log(TAG,
               engine::Format("[AB] 测试模式：使用真随机选组，randomValue={0}, totalWeight={1}", r, total));
  } else {
    // The suffix makes this hash independent of the entry bucket. With the plain id, a ratio of 30
    // and a total weight of 100, each admitted player would again get 0 to 29 and land in the
    // first groups.
    r = GetStableBucket(DeviceId() + "_group", total);
  }
  uint32_t running = 0;
  for (const auto& [name, weight] : kept) {
    running += static_cast<uint32_t>(weight);
    // A group of weight 0 does not advance the running sum, so it cannot be picked here.
    if (r < running) return *name;
  }
  return *kept.front().first;
}

// The stored override counts in developer mode alone; otherwise the bundle's recorded first
// version is used.
std::string ABManager::EffectiveFirstVersion() const {
  if (SDKBundle::IsEnableDevMode()) {
    std::string forced = PlayerPrefs::GetString(AB_TEST_OVERRIDE_FIRST_VERSION, "");
    if (!forced.empty()) return forced;
  }
  return SDKBundle::GetFirstAppVersion();
}

// No condition means everyone passes. Both version bounds are inclusive: with min 1.2 and max 1.5,
// version 1.5.0 passes and 1.5.1 does not.
bool ABManager::CheckCondition(const std::optional<ABCondition>& condition) const {
  if (!condition) return true;
  if (condition->first_app_version) {
    const std::string first = EffectiveFirstVersion();
    // An unknown first version passes any range instead of shutting the player out.
    if (!first.empty()) {
      const VersionRange& range = *condition->first_app_version;
      if (!range.min.empty() && CompareVersion(first, range.min) < 0) return false;
      if (!range.max.empty() && CompareVersion(first, range.max) > 0) return false;
    }
  }
  if (!condition->country.empty() || !condition->media_source.empty()) {
    QVLog::LogW(TAG, "[AB] condition.country / media_source 暂未接入数据源，配置被忽略（永远放行）");
  }
  return true;
}

// Ignores conditions, ratio and weights, and finishes with the forced group even if the definition
// lacks it. The group is stored like an allocated one, so once the override is cleared the next
// run sees it as the player's cached group.
void ABManager::ForcedGroupFetch(const std::string& group) {
  Provider().FetchConfig(_currentConfigKey, [this, group](const std::optional<std::string>& json) {
    Params params = Params::object();
    if (!json || json->empty()) {
      QVLog::LogW(TAG, "[AB][TEST] 强制进组拉取配置失败，用空 params");
    } else {
      try {
        const ABConfig config = ParseABConfig(*json);
        params = config.default_config.params;
        bool found = false;
        for (const auto& [name, forced] : config.ab_groups) {
          if (name != group) continue;
          params = Overlaid(params, forced.params);
          found = true;
        }
        if (!found)
          QVLog::LogW(TAG, "[AB][TEST] 强制组 " + group + " 在远程配置中不存在，仅用 default params");
      } catch (const std::exception& e) {
        QVLog::LogE(TAG, std::string("[AB][TEST] 强制进组解析配置失败: ") + e.what() + "，用空 params");
        params = Params::object();
      }
    }
    SaveAndFinish(group, params);
  });
}

// Only restores the fields; the caller has to complete the initialization. Stored parameters that
// are unreadable or not an object become an empty object, while the stored group is kept.
void ABManager::LoadLocalConfig() {
  _currentGroup = PlayerPrefs::GetString(AB_GROUP, kDefaultGroup);
  const std::string json = PlayerPrefs::GetString(AB_PARAMS_JSON, "{}");
  try {
    Params parsed = Params::parse(json);
    _params = parsed.is_object() ? std::move(parsed) : Params::object();
    QVLog::Log(TAG, "[AB] 加载本地配置: Group=" + _currentGroup + ", Params=" + json);
  } catch (const std::exception& e) {
    QVLog::LogE(TAG, std::string("[AB] 解析本地参数失败: ") + e.what());
    _params = Params::object();
  }
  _isInitialized = true;
}

void ABManager::FallbackToDefault(const std::string& reason) {
  QVLog::LogW(TAG, "[AB] Fallback到Default: " + reason);
  // This overwrites the store as well, so the next launch finds a cached "default" with empty
  // parameters.
  SaveAndFinish(kDefaultGroup, Params::object());
}

// Fields and store are updated before completion, because the version, the exposure report and
// whatever the callback reads all depend on the current group.
void ABManager::SaveAndFinish(const std::string& group, const Params& params) {
  _currentGroup = group;
  _params = params;
  PlayerPrefs::SetString(AB_GROUP, group);
  PlayerPrefs::SetString(AB_PARAMS_JSON, Dump(params));
  PlayerPrefs::Save();
  _isInitialized = true;
  QVLog::Log(TAG, "[AB] 分配完成: Group=" + group + ", Params=" + Dump(params));
  CompleteInitialization(remoteDefinitionUsable_);
}

void ABManager::CompleteInitialization(bool success) {
  std::string version = GetResolvedBuildVersion();
  if (version.empty()) {
    version = BuildVersion();
    QVLog::LogW(TAG, "[AB] 版本号为空，使用保底版本: " + version);
  }
  QVLog::Log(TAG, "[AB] 设置GA版本号: " + version + ", AB分组: " + _currentGroup);
  try {
    // Set before the callback below, which is what starts the game-analytics service, so the
    // service starts under the group's version.
    engine::GameAnalyticsService::Instance().SetBuildAllPlatforms(version);
    QVLog::Log(TAG, "[AB] GameAnalytics版本号已设置: " + version);
  } catch (const std::exception& e) {
    QVLog::LogE(TAG, std::string("[AB] 设置GameAnalytics版本号失败: ") + e.what());
    try {
      // If the version with the group in it is refused, the plain build version is tried; a second
      // failure is logged and the completion carries on.
      engine::GameAnalyticsService::Instance().SetBuildAllPlatforms(BuildVersion());
      QVLog::Log(TAG, "[AB] 使用保底版本号: " + BuildVersion());
    } catch (const std::exception& again) {
      QVLog::LogE(TAG, std::string("[AB] 保底版本号设置也失败: ") + again.what());
    }
  }
  ReportExposure();
  // An exception from a listener is caught here so that the callback still runs.
  try {
    SDKBundle::RemoteConfigUpdated();
    QVLog::Log(TAG, "[AB] AB配置更新事件已触发");
  } catch (const std::exception& e) {
    QVLog::LogE(TAG, std::string("[AB] AB配置更新事件触发异常: ") + e.what());
  }
  if (_onInitCompleteCallback) _onInitCompleteCallback(success);
}

// Failures are logged and go no further, so reporting cannot hold up the rest of the completion.
void ABManager::ReportExposure() {
  try {
    if (_currentGroup.empty() || _currentGroup == kDefaultGroup) {
      // Clears the user property so that a player who has left a group is no longer counted under
      // it. No exposure event is sent for default.
      FirebaseMgr::Instance().SetUserProperty("ab_group", std::nullopt);
      QVLog::Log(TAG, "[AB] 回落 default，已复位 ab_group User Property");
      return;
    }
    SDKBundle::TrackFirebaseCustomEvent("ab_exposure", "ab_group", _currentGroup);
    FirebaseMgr::Instance().SetUserProperty("ab_group", _currentGroup);
    QVLog::Log(TAG, "[AB] 曝光上报: ab_group=" + _currentGroup);
  } catch (const std::exception& e) {
    QVLog::LogE(TAG, std::string("[AB] 曝光上报异常: ") + e.what());
  }
}

// Developer overrides.

void ABManager::ClearLocalData(bool clearDeviceId) {
  // Clears the store alone; the group and parameters in memory stay in use until the next
  // allocation.
  PlayerPrefs::DeleteKey(AB_GROUP);
  PlayerPrefs::DeleteKey(AB_PARAMS_JSON);
  if (clearDeviceId) {
    // Matters on devices without a usable system id: the next DeviceId() call generates a new one,
    // and with it a new bucket.
    PlayerPrefs::DeleteKey(AB_CUSTOM_DEVICE_ID);
    QVLog::Log(TAG, "[AB] 本地数据已清除（包括自定义设备ID）");
  } else {
    QVLog::Log(TAG, "[AB] 本地数据已清除（保留自定义设备ID）");
  }
  PlayerPrefs::Save();
}

// Takes effect at the next Initialize, where RunAllocation reads it. The value is stored in any
// mode but honoured in developer mode alone.
void ABManager::SetTestOverrideGroup(const std::string& group) {
  if (group.empty()) {
    ClearTestOverrideGroup();
    return;
  }
  StoreOverride(AB_TEST_OVERRIDE_GROUP, group);
  QVLog::LogW(TAG, "[AB][TEST] 已设置强制进组: " + group + "（下次启动/Initialize 生效）");
}

void ABManager::ClearTestOverrideGroup() {
  StoreOverride(AB_TEST_OVERRIDE_GROUP, "");
  QVLog::LogW(TAG, "[AB][TEST] 已清除强制进组 override");
}

// Adds to the stored set instead of replacing it. If that set cannot be read, a new one is begun
// with just this key.
void ABManager::SetTestOverrideParam(const std::string& key, const std::string& value) {
  if (key.empty()) return;
  nlohmann::ordered_json overrides = nlohmann::ordered_json::object();
  try {
    nlohmann::ordered_json stored =
        nlohmann::ordered_json::parse(PlayerPrefs::GetString(AB_TEST_OVERRIDE_PARAMS, "{}"));
    if (stored.is_object()) overrides = std::move(stored);
  } catch (const std::exception& e) {
    QVLog::LogE(TAG, std::string("[AB][TEST] 读取参数覆盖失败: ") + e.what());
  }
  // Kept as text whatever its type, since Get converts on reading: "5" becomes the number 5 for an
  // int.
  overrides[key] = value;
  PlayerPrefs::SetString(AB_TEST_OVERRIDE_PARAMS, Dump(overrides));
  PlayerPrefs::Save();
  // The copy in memory is updated too, so Get sees the override without another Initialize.
  _testOverrideParams = overrides;
  QVLog::LogW(TAG, "[AB][TEST] 已设置参数覆盖: " + key + "=" + value);
}

void ABManager::ClearTestOverrideParams() {
  PlayerPrefs::DeleteKey(AB_TEST_OVERRIDE_PARAMS);
  PlayerPrefs::Save();
  _testOverrideParams.reset();
  QVLog::LogW(TAG, "[AB][TEST] 已清除所有参数覆盖");
}

void ABManager::SetTestOverrideFirstVersion(const std::string& version) {
  if (version.empty()) {
    ClearTestOverrideFirstVersion();
    return;
  }
  StoreOverride(AB_TEST_OVERRIDE_FIRST_VERSION, version);
  QVLog::LogW(TAG, "[AB][TEST] 已设置首装版本覆盖: " + version + "（下次启动/Initialize 生效）");
}

void ABManager::ClearTestOverrideFirstVersion() {
  StoreOverride(AB_TEST_OVERRIDE_FIRST_VERSION, "");
  QVLog::LogW(TAG, "[AB][TEST] 已清除首装版本覆盖");
}

std::optional<std::string> ABManager::GetTestOverrideGroupOrNull() const {
  if (!SDKBundle::IsEnableDevMode()) return std::nullopt;
  std::string group = PlayerPrefs::GetString(AB_TEST_OVERRIDE_GROUP, "");
  if (group.empty()) return std::nullopt;
  return group;
}

// Makes parameter overrides available without running an allocation.
void ABManager::LoadTestOverridesForLocalMode() {
  if (SDKBundle::IsEnableDevMode()) {
    LoadTestOverrideParams();
  } else {
    _testOverrideParams.reset();
  }
}

// The set is taken whole or not at all: {"a":"1","b":2} is dropped entirely because b is not a
// text.
void ABManager::LoadTestOverrideParams() {
  _testOverrideParams.reset();
  const std::string json = PlayerPrefs::GetString(AB_TEST_OVERRIDE_PARAMS, "");
  if (json.empty()) return;
  try {
    nlohmann::ordered_json parsed = nlohmann::ordered_json::parse(json);
    if (!parsed.is_object()) throw std::runtime_error("not an object");
    for (const auto& [key, value] : parsed.items()) {
      if (!value.is_string()) throw std::runtime_error("the value of " + key + " is not a text");
    }
    _testOverrideParams = parsed;
    if (!parsed.empty()) QVLog::LogW(TAG, "[AB][TEST] 参数级覆盖生效: " + json);
  } catch (const std::exception& e) {
    QVLog::LogE(TAG, std::string("[AB][TEST] 参数覆盖解析失败: ") + e.what());
    _testOverrideParams.reset();
  }
}

// Developer mode is checked again on each read, so loaded overrides stop applying as soon as it is
// off. The pointer refers into _testOverrideParams and is valid only until that set changes.
const std::string* ABManager::OverrideOf(const std::string& key) const {
  if (!_testOverrideParams || !SDKBundle::IsEnableDevMode()) return nullptr;
  auto found = _testOverrideParams->find(key);
  if (found == _testOverrideParams->end()) return nullptr;
  return found->get_ptr<const std::string*>();
}

// Not const, because DeviceId() may generate and store an id while the text is being built.
std::string ABManager::GetDecisionSnapshot() {
  const std::optional<std::string> overrideGroup = GetTestOverrideGroupOrNull();
  const std::string overrideParams = PlayerPrefs::GetString(AB_TEST_OVERRIDE_PARAMS, "");
  std::string snapshot;
  auto line = [&snapshot](const std::string& text) { snapshot += text + "\n"; };
  line("===== AB Decision Snapshot =====");
  line(engine::Format("initialized      : {0}", _isInitialized ? "True" : "False"));
  line("configKey        : " + _currentConfigKey);
  line("currentGroup     : " + _currentGroup);
  line("firstAppVersion  : " + EffectiveFirstVersion() + " (real: " + SDKBundle::GetFirstAppVersion() + ")");
  line("buildVersion     : " + BuildVersion());
  // This is the stable bucket; in developer mode the allocation draws at random, so it need not
  // match the one that decided the group.
  line(engine::Format("deviceBucket(100): {0}", GetStableBucket(DeviceId(), 100)));
  line("overrideGroup    : " + overrideGroup.value_or("(none)"));
  line("overrideParams   : " + (overrideParams.empty() ? std::string("(none)") : overrideParams));
  line("params:");
  // Lists the group's own parameters; the overrides that Get would prefer appear in the line
  // above.
  for (const auto& [key, value] : _params.items()) line(engine::Format("  {0} = {1}", key, ParamText(value)));
  line("================================");
  return snapshot;
}

}  // namespace Quenvar::Analytics
