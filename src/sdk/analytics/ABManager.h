// The A/B test: allocates the player to a group of the remote definition, keeps the group and its
// parameters in the preference store, files analytics under the group's build version and reports
// the exposure.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "sdk/analytics/ABConfig.h"
#include "sdk/analytics/IRemoteConfigProvider.h"
#include "sdk/core/Singleton.h"

namespace Quenvar::Analytics {

// Runs once per launch, started by the app-analytics client; its completion callback starts the
// game-analytics service. Every path ends in a usable group: the stored one when the remote
// definition cannot be had, else "default". The callback answers false when the remote definition
// was missing, failed or invalid.
class ABManager : public Bundles::Internal::Singleton<ABManager> {
 public:
  static constexpr const char* TAG = "[QVAB]";
  static constexpr const char* DEFAULT_ANDROID_REMOTE_CONFIG_KEY = "ab_config_android_v2";
  static constexpr const char* DEFAULT_IOS_REMOTE_CONFIG_KEY = "ab_config_iOS_v2";
  static constexpr const char* AB_GROUP = "AB_GROUP";
  static constexpr const char* AB_PARAMS_JSON = "AB_PARAMS_JSON";
  static constexpr const char* AB_CUSTOM_DEVICE_ID = "AB_CUSTOM_DEVICE_ID";
  static constexpr const char* AB_TEST_OVERRIDE_GROUP = "AB_TEST_OVERRIDE_GROUP";
  static constexpr const char* AB_TEST_OVERRIDE_PARAMS = "AB_TEST_OVERRIDE_PARAMS";
  static constexpr const char* AB_TEST_OVERRIDE_FIRST_VERSION = "AB_TEST_OVERRIDE_FIRST_VERSION";

  using Params = nlohmann::ordered_json;

  void Initialize(std::function<void(bool)> onComplete);
  void Initialize(const std::string& configKey, std::function<void(bool)> onComplete);
  void SetConfigProvider(std::shared_ptr<IRemoteConfigProvider> provider);
  void SetConfigKey(const std::string& configKey);

  const std::string& GetCurrentGroup() const { return _currentGroup; }
  bool IsInitialized() const { return _isInitialized; }
  const std::string& GetCurrentConfigKey() const { return _currentConfigKey; }
  const Params& params() const { return _params; }
  static std::string BuildVersion();
  std::string DeviceId();
  std::string GetResolvedBuildVersion() const;
  std::optional<std::string> GetRemoteConfigJson(const std::string& key);
  bool HasRemoteConfig(const std::string& key);

  // The group's parameter `key` as a T, a developer-mode override first; `defaultValue` when the
  // key is missing or does not convert.
  template <class T>
  T Get(const std::string& key, T defaultValue) const {
    try {
      if (const std::string* text = OverrideOf(key)) return FromText<T>(*text);
      auto found = _params.find(key);
      if (found == _params.end()) return defaultValue;
      return found->template get<T>();
    } catch (const std::exception&) {
      return defaultValue;
    }
  }
  template <class T>
  T GetObject(const std::string& key, T defaultValue) const {
    return Get<T>(key, std::move(defaultValue));
  }

  void ClearLocalData(bool clearDeviceId);
  void SetTestOverrideGroup(const std::string& group);
  void ClearTestOverrideGroup();
  void SetTestOverrideParam(const std::string& key, const std::string& value);
  void ClearTestOverrideParams();
  void SetTestOverrideFirstVersion(const std::string& version);
  void ClearTestOverrideFirstVersion();
  std::optional<std::string> GetTestOverrideGroupOrNull() const;
  void LoadTestOverridesForLocalMode();
  std::string GetDecisionSnapshot();

  // MD5 of the seed's UTF-8 bytes, its first four bytes read little-endian, modulo `bucketCount`.
  static uint32_t GetStableBucket(const std::string& seed, uint32_t bucketCount);
  // -1, 0 or 1; parts split on ".", a missing or unreadable part counts 0.
  static int CompareVersion(const std::string& a, const std::string& b);

 private:
  struct Allocation {
    std::string group;
    Params params;
  };

  void RunAllocation();
  void OnRemoteAnswer(const std::optional<std::string>& json, bool hasLocalCache,
                      const std::string& cachedGroup);
  void ForcedGroupFetch(const std::string& group);
  Allocation AllocateGroup(const ABConfig& config, const std::optional<std::string>& cachedGroup);
  std::optional<std::string> SelectABGroup(const ABConfig& config);
  bool CheckCondition(const std::optional<ABCondition>& condition) const;
  std::string EffectiveFirstVersion() const;
  void LoadLocalConfig();
  void FallbackToDefault(const std::string& reason);
  void SaveAndFinish(const std::string& group, const Params& params);
  void CompleteInitialization(bool success);
  void ReportExposure();
  void LoadTestOverrideParams();
  const std::string* OverrideOf(const std::string& key) const;
  IRemoteConfigProvider& Provider();

  template <class T>
  static T FromText(const std::string& text) {
    if constexpr (std::is_same_v<T, std::string>) {
      return text;
    } else {
      return nlohmann::json::parse(text).get<T>();
    }
  }

  bool _isInitialized = false;
  std::string _currentGroup = "default";
  Params _params = Params::object();
  std::function<void(bool)> _onInitCompleteCallback;
  std::optional<nlohmann::ordered_json> _testOverrideParams;
  std::string _currentConfigKey = DEFAULT_ANDROID_REMOTE_CONFIG_KEY;
  std::shared_ptr<IRemoteConfigProvider> _configProvider;
  // Whether this launch's remote definition was had and valid, for the completion's answer.
  bool remoteDefinitionUsable_ = true;
};

}  // namespace Quenvar::Analytics
