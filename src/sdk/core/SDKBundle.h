#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "sdk/analytics/ABManager.h"
#include "sdk/core/QVNotification.h"
#include "sdk/core/SDKBundleSettings.h"

namespace Quenvar::Bundles {

// The optional arguments of the level start and finish events.
struct QVLevelProgression {
  std::optional<std::string> progression02;
  std::optional<std::string> progression03;
  std::optional<nlohmann::json> customFields;
  bool mergeFields = false;
};

// The one static class through which the game and the bundle's own parts reach the SDK bundle:
// game and level events, the settings asset, the build version and A/B group, remote parameters
// and test hooks that work only in developer mode.
//
// Game and level events go through the analytics hub (sdk/analytics), which hands the events meant
// for the app-analytics, social-network and attribution services to their clients. In the remote
// build mode the group, the build version and the remote parameters are the A/B manager's.
class SDKBundle {
 public:
  static constexpr const char* Version = "1.8.4.1.3";
  static constexpr const char* PREFS_KEY_BUILD_SUFFIX = "QVSDKBundle_BuildSuffix";
  static constexpr const char* PREFS_KEY_APP_VERSION = "QVSDKBundle_AppVersion";
  static constexpr const char* PREFS_KEY_LOCALAB_LAST_VERSION = "QVSDKBundle_LocalABLastVersion";
  static constexpr int DEFAULT_LEVEL_EVENT_MAX = 200;
  static constexpr int DEFAULT_LEVEL_TIME_MAX_MINUTES = 60;
  // The most values a positional event should carry.
  static constexpr int maxEventCount = 4;

  static inline QVNotification OnBeforeGameAnalyticsInitialize;
  static inline QVNotification OnRemoteConfigUpdated;

  // Game events.
  // More than `maxEventCount` values are logged as an error and still reported.
  static void TrackCustomEvent(const std::string& eventName, const std::vector<nlohmann::json>& values);
  static void TrackCustomEvent(const std::string& eventName, std::initializer_list<nlohmann::json> values) {
    TrackCustomEvent(eventName, std::vector<nlohmann::json>(values));
  }
  static void TrackCustomEvent(const std::string& eventName, const nlohmann::json::object_t& properties);
  // An attribution event; `properties` is an object, or null for none.
  static void TrackSingularCustomEvent(const std::string& eventName,
                                       const nlohmann::json& properties = nullptr);
  static void TrackAppsFlyerCustomEvent(const std::string& eventName, const nlohmann::json& properties);
  static void TrackFaceBookCustomEvent(const std::string& eventName, const nlohmann::json& properties);
  static void TrackFaceBookCustomEvent(const std::string& eventName, const std::string& param,
                                       const nlohmann::json& value);
  static void TrackFaceBookFakePurchaseEvent(float amount, const std::string& currency,
                                             const nlohmann::json& properties);
  static void TrackFirebaseCustomEvent(const std::string& eventName, const std::string& param,
                                       const nlohmann::json& value);
  // An app-analytics event without parameters.
  static void TrackFirebaseCustomEvent(const std::string& eventName);
  // The attribution event "level_Total_Count", reported on every dam floor opening.
  static void LevelTotalEvent();
  static void GameLevelEvent(int worldID, int level);
  static void GameProductionEvent(int worldID, int index);

  // Level progress. Level start and completion also reach the ad-network event tracker and a passed
  // level the milestone tracker; the tutorial, energy and prop events reach only that tracker.
  static void OnGameStarted(int level, const QVLevelProgression& progression = {});
  static void GameSuccess(int level, const QVLevelProgression& progression = {});
  static void GameFailed(int level, const QVLevelProgression& progression = {});
  static void TutorialComplete();
  static void EnergyDepleted();
  static void UseProp();
  static void LevelSuccessTimeEvent(int level, double playSeconds, int max = DEFAULT_LEVEL_EVENT_MAX,
                                    int maxMinutes = DEFAULT_LEVEL_TIME_MAX_MINUTES);
  static void LevelTotalTimeEvent(int level, double totalSeconds, int max = DEFAULT_LEVEL_EVENT_MAX,
                                  int maxMinutes = DEFAULT_LEVEL_TIME_MAX_MINUTES);
  static void LevelReliveEvent(int level, int max = DEFAULT_LEVEL_EVENT_MAX);
  static void LevelHelpEvent(int level, int max = DEFAULT_LEVEL_EVENT_MAX);
  static void LevelLifeEvent(int level, int life, int max = DEFAULT_LEVEL_EVENT_MAX);

  // A negative level is logged and refused; otherwise allowed when max <= 0 or level <= max.
  static bool IsLevelEventAllowed(int level, int max);
  // Whole minutes rounded up, capped at maxMinutes when it is positive; 0 for no positive number.
  static int ToCeilMinutes(double seconds, int maxMinutes);
  // A negative life is logged and read as 0.
  static int NormalizeLife(int life);

  // Build version and analytics start-up.
  // The analytics hub's start, once the start-up's gates are passed, and its resume event when the
  // app returns to the front.
  static void InitializeAnalytics(bool consent);
  static void AnalyticsOnApplicationResume();
  static std::string GetExportName();
  static void SetGABuildNumber(const std::string& buildNumber);
  static void BeforeGameAnalyticsInitialize();
  static void RemoteConfigUpdated();
  static bool IsRemoteBuildConfigEnabled();
  static bool IsLocalBuildConfigEnabled();
  static std::string GetBuildSuffix();
  static std::string GetEffectiveBuildSuffix();
  static std::string GetFirstAppVersion();
  static std::string GetFullBuildVersion();
  static std::string GetCurrentABGroup();
  static int GetCurrentABGroupIndex(int defaultValue = 1);
  static bool IsABInitialized();
  static std::optional<std::string> GetTestForcedGroupOrNull();
  static void LoadLocalTestOverrides();

  // Stored values.
  static std::string BuildSuffix();
  static void SetBuildSuffix(const std::string& suffix);
  static std::string FirstAppVersion();
  static void SetFirstAppVersion(const std::string& version);
  static std::string LocalABLastVersion();
  static void SetLocalABLastVersion(const std::string& version);

  // Remote parameters.
  static std::string GetRemoteConfigJson(const std::string& key);
  // The A/B group's parameter as a T; `defaultValue` when it is missing or does not convert.
  template <class T>
  static T GetRemoteValue(const std::string& key, T defaultValue) {
    return Analytics::ABManager::Instance().Get<T>(key, std::move(defaultValue));
  }
  template <class T>
  static T GetRemoteObject(const std::string& key, T defaultValue) {
    return Analytics::ABManager::Instance().GetObject<T>(key, std::move(defaultValue));
  }

  // The settings asset, loaded on first use; nullptr when it is missing.
  static const SDKBundleSettings* SDKSettings();

  // Settings getters, each read at the moment of the call. Without the asset they answer the
  // defaults of a new asset, with empty keys.
  static bool IsEnableDevMode();
  static float GetInterIntervalTime();
  static float GetAdBehaviorBaseInterstitialIntervalTime();
  static bool IsEnableOpenIntervalTime();
  static float GetFirstOpenInterIntervalTime();
  static float GetOpenInterIntervalTime();
  static std::string GetSDKKey();
  static std::string GetRewardUnitID();
  static std::string GetInterUnitID();
  static std::string GetBannerUnitID();
  static bool IsEnableAndroidBannerAd();
  static bool IsEnableIOSBannerAd();
  static std::array<float, 4> GetBannerBGColor();
  static float GetCanvasDesignWidth();
  static float GetCanvasDesignHeight();
  static float GetCanvasMatchWidthOrHeight();
  static bool IsEnableInterstitialAsReward();
  static bool IsEnableAdBehaviorScoreTiering();
  static int GetLivingDaysAdScoreCalculateDays();
  static int GetLivingDaysAdActionRecordMaxCount();
  static int GetLivingDaysAdActionRecordMinCount();
  static int GetAdCompletedRecordCount();
  static float GetHighToleranceAdCompletedRate();
  static float GetLowToleranceCdMultiplier();
  static float GetAdBehaviorMaxCdMultiplier();
  static float GetAdBehaviorFinalMaxCdMultiplier();
  static std::vector<AdBehaviorScoreTierConfig> GetIOSAdBehaviorScoreTierConfigs();
  static std::vector<AdBehaviorScoreTierConfig> GetAndroidAdBehaviorScoreTierConfigs();
  static std::vector<AdBehaviorScoreTierConfig> GetPlatformAdBehaviorScoreTierConfigs();
  static std::string GetFacebookID();
  static std::string GetSingularAPIKey();
  static std::string GetSingularSecretkey();
  static std::string GetAppsFlyerDevKey();
  static std::optional<std::string> GetAppsFlyerIosAppId();
  static bool EnableAppsFlyerDebug();
  static bool EnableAndroidTikTokIaaSdk();
  static bool EnableAndroidTikTokDebugMode();
  static bool EnableAndroidTikTokAutoIapTrack();
  static std::optional<std::string> GetAndroidTikTokAppSecret();
  static std::optional<std::string> GetAndroidTikTokAppId();
  static std::optional<std::string> GetAndroidTikTokTTAppId();
  static bool EnableIronSourceAdQuality();
  static std::string GetIronSourceAdQualityKey();
  static bool IsIOSUmpATTConsentGateEnabled() { return false; }
  static bool IsEnableAdReview() { return false; }

  // Test hooks: outside developer mode each only warns that it was ignored.
  static void TestForceABGroup(const std::string& group);
  static void TestClearForceABGroup();
  static void TestOverrideRemoteParam(const std::string& key, const std::string& value);
  static void TestClearOverrideParams();
  static void TestSetFirstAppVersion(const std::string& version);
  static void TestResetAB();
  static std::string TestGetABSnapshot();

 private:
  static const SDKBundleSettings& Settings();
  static bool AllowTestHook(const char* hook);
  static void LevelTimeEvent(const char* kind, int level, double seconds, int max, int maxMinutes);
  static void HubTrackGame(std::optional<bool> success, int level, const QVLevelProgression& progression);
};

}  // namespace Quenvar::Bundles
