// The SDK bundle's settings asset "SDKBundle/Settings": credentials, ad unit ids, cool-downs,
// banner and canvas geometry, build-number mode, developer switches and ad-behaviour score values.
#pragma once

#include <array>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

namespace Quenvar::Bundles {

enum class BuildNumberConfigSource : int { Local = 0, Remote = 1 };

struct AdBehaviorCdStageConfig {
  int triggerThreshold = 0;  // -1: beyond the last stage
  float cdMultiplier = 1.0f;
};

struct AdBehaviorScoreTierConfig {
  std::string tierName;
  int minScore = 0;
  int maxScore = 0;  // -1: no upper bound
  float cdMultiplier = 1.0f;
  std::vector<AdBehaviorCdStageConfig> stagedMultipliers;
};

// Keys, secrets and tokens ship as placeholders. A real value comes from the environment variable
// named in SDKBundleSettings::SecretVariables() when it is set and not empty, and is never written
// to a log, the event log or the screen.
struct SDKBundleSettings {
  static constexpr const char* SETTING_RESOURCES_PATH = "SDKBundle/Settings";

  bool enableFPS = false;
  std::string gameAnalyticsAndroidGameKey;
  std::string gameAnalyticsAndroidSecretKey;
  std::string gameAnalyticsIosGameKey;
  std::string gameAnalyticsIosSecretKey;
  bool enableAutoBuildNumber = true;
  BuildNumberConfigSource buildNumberConfigSource = BuildNumberConfigSource::Local;
  std::vector<std::string> manualBuilds;
  std::string facebookAppId;
  std::string clientToken;
  bool enableOpenIntervalTime = true;
  float firstOpenInterstitialIntervalTime = 60;
  float OpenInterstitialIntervalTime = 60;
  float interstitialIntervalTime = 60;
  std::string maxSDKKey;
  bool enableMaxAdReview = false;
  bool enableDevMode = false;
  bool enableBanner = false;
  bool enableIOSBanner = false;
  bool enableIOSUmpAttConsentGate = false;
  std::string androidAdmobAppID;
  std::string androidRewardAdUnitID;
  std::string androidInterstitialAdUnitID;
  std::string androidBannerAdUnitID;
  std::string iOSAdmobAppID;
  std::string iOSRewardAdUnitID;
  std::string iOSInterstitialAdUnitID;
  std::string iOSBannerAdUnitID;
  std::array<float, 4> bannerBGColor{1, 1, 1, 1};
  float canvasDesignWidth = 750;
  float canvasDesignHeight = 1334;
  float canvasMatchWidthOrHeight = 0;
  bool enableAndroidInterstitialAsReward = true;
  bool enableIOSInterstitialAsReward = true;
  std::string SingularAPIkey;
  std::string SingularSecretkey;
  bool enableAppsFlyerDevKeyOverride = false;
  std::string appsFlyerDevKey;
  std::optional<std::string> appsFlyerIosAppId = std::string();
  bool enableAppsFlyerDebug = false;
  bool enableAndroidTikTokIaaSdk = false;
  std::optional<std::string> androidTikTokAppSecret = std::string();
  std::optional<std::string> androidTikTokAppId = std::string();
  std::optional<std::string> androidTikTokTTAppId = std::string();
  bool enableAndroidTikTokDebugMode = false;
  bool enableAndroidTikTokAutoIapTrack = false;
  bool enableMaxEventTracking = true;
  bool enableIronSourceAdQuality = false;
  std::string IronSourceAdQualityKey;
  std::optional<std::string> EditorIdfa;
  bool enableIOSAdBehaviorScoreTiering = false;
  bool enableAndroidAdBehaviorScoreTiering = false;
  int livingDaysAdScoreCalculateDays = 10;
  int livingDaysAdActionRecordMaxCount = 20;
  int livingDaysAdActionRecordMinCount = 6;
  int adCompletedRecordCount = 20;
  float highToleranceAdCompletedRate = 1.0f;
  float lowToleranceCdMultiplier = 1.2f;
  float adBehaviorMaxCdMultiplier = 3.0f;
  float adBehaviorFinalMaxCdMultiplier = 3.6f;
  std::vector<AdBehaviorScoreTierConfig> iosAdBehaviorScoreTierConfigs;
  std::vector<AdBehaviorScoreTierConfig> androidAdBehaviorScoreTierConfigs;
  // The first attribution service's default dev key, supplied with the asset.
  std::string DefaultAppsFlyerDevKey;

  // The asset from the data directory; nullptr when it is missing or is not JSON (logged by name
  // and position only, never with the text around the fault, which may hold a key).
  static std::shared_ptr<SDKBundleSettings> Load();
  // Reads the asset from its JSON form; fields left out keep their defaults, a field of the wrong
  // kind is logged by name and keeps its default.
  static SDKBundleSettings FromJson(const nlohmann::json& asset);

  // The secret fields and the environment variable each may be given by.
  struct SecretVariable {
    const char* field;
    const char* variable;
  };
  static const std::vector<SecretVariable>& SecretVariables();

  // Fills empty tier lists with the default tiers and replaces score values that are not positive.
  void EnsureAdBehaviorScoreDefaults();

 private:
  void ApplySecretVariables();
};

}  // namespace Quenvar::Bundles
