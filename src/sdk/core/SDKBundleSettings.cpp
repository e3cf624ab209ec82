/*
 * Turns a JSON settings asset into a settings object, with string values from the environment
 * taking precedence over those in the asset. A table pairs each JSON key with a pointer to the
 * member it fills, and both the JSON pass and the environment pass go through that table, so a
 * name has to be spelled alike in all places. Loading starts from the member defaults, overlays
 * the keys the asset holds, then overlays the environment. A bad single value costs only that
 * field its value, while an unreadable asset yields no object at all. Filling in usable ad-scoring
 * values is a separate step that changes only empty lists and non-positive numbers.
 */
#include "sdk/core/SDKBundleSettings.h"

#include <nlohmann/json.hpp>
#include <variant>

#include "engine/core/Environment.h"
#include "engine/resources/Resources.h"
#include "sdk/core/QVLog.h"

namespace Quenvar::Bundles {
namespace {

using S = SDKBundleSettings;
using Member =
    std::variant<bool S::*, int S::*, float S::*, std::string S::*, std::optional<std::string> S::*,
                 std::vector<std::string> S::*, std::array<float, 4> S::*, BuildNumberConfigSource S::*,
                 std::vector<AdBehaviorScoreTierConfig> S::*>;

// The variant lets members of different types share one table, and std::visit later picks the
// matching Read overload at compile time. A setting of a new type therefore needs both a new
// alternative in Member and a Read overload.
struct Field {
  // Matched with exact case against the asset's keys and against the field names in
  // SecretVariables().
  const char* name;
  Member member;
};

// Every field of the asset, in declaration order.
const std::vector<Field>& Fields() {
  // Built on the first call and shared afterwards. A member without an entry here keeps its
  // default, even when the asset has a key of that name.
  static const std::vector<Field> fields{
      {"enableFPS", &S::enableFPS},
      {"gameAnalyticsAndroidGameKey", &S::gameAnalyticsAndroidGameKey},
      {"gameAnalyticsAndroidSecretKey", &S::gameAnalyticsAndroidSecretKey},
      {"gameAnalyticsIosGameKey", &S::gameAnalyticsIosGameKey},
      {"gameAnalyticsIosSecretKey", &S::gameAnalyticsIosSecretKey},
      {"enableAutoBuildNumber", &S::enableAutoBuildNumber},
      {"buildNumberConfigSource", &S::buildNumberConfigSource},
      {"manualBuilds", &S::manualBuilds},
      {"facebookAppId", &S::facebookAppId},
      {"clientToken", &S::clientToken},
      {"enableOpenIntervalTime", &S::enableOpenIntervalTime},
      {"firstOpenInterstitialIntervalTime", &S::firstOpenInterstitialIntervalTime},
      {"OpenInterstitialIntervalTime", &S::OpenInterstitialIntervalTime},
      {"interstitialIntervalTime", &S::interstitialIntervalTime},
      {"maxSDKKey", &S::maxSDKKey},
      {"enableMaxAdReview", &S::enableMaxAdReview},
      {"enableDevMode", &S::enableDevMode},
      {"enableBanner", &S::enableBanner},
      {"enableIOSBanner", &S::enableIOSBanner},
      {"enableIOSUmpAttConsentGate", &S::enableIOSUmpAttConsentGate},
      {"androidAdmobAppID", &S::androidAdmobAppID},
      {"androidRewardAdUnitID", &S::androidRewardAdUnitID},
      {"androidInterstitialAdUnitID", &S::androidInterstitialAdUnitID},
      {"androidBannerAdUnitID", &S::androidBannerAdUnitID},
      {"iOSAdmobAppID", &S::iOSAdmobAppID},
      {"iOSRewardAdUnitID", &S::iOSRewardAdUnitID},
      {"iOSInterstitialAdUnitID", &S::iOSInterstitialAdUnitID},
      {"iOSBannerAdUnitID", &S::iOSBannerAdUnitID},
      {"bannerBGColor", &S::bannerBGColor},
      {"canvasDesignWidth", &S::canvasDesignWidth},
      {"canvasDesignHeight", &S::canvasDesignHeight},
      {"canvasMatchWidthOrHeight", &S::canvasMatchWidthOrHeight},
      {"enableAndroidInterstitialAsReward", &S::enableAndroidInterstitialAsReward},
      {"enableIOSInterstitialAsReward", &S::enableIOSInterstitialAsReward},
      {"SingularAPIkey", &S::SingularAPIkey},
      {"SingularSecretkey", &S::SingularSecretkey},
      {"enableAppsFlyerDevKeyOverride", &S::enableAppsFlyerDevKeyOverride},
      {"appsFlyerDevKey", &S::appsFlyerDevKey},
      {"appsFlyerIosAppId", &S::appsFlyerIosAppId},
      {"enableAppsFlyerDebug", &S::enableAppsFlyerDebug},
      {"enableAndroidTikTokIaaSdk", &S::enableAndroidTikTokIaaSdk},
      {"androidTikTokAppSecret", &S::androidTikTokAppSecret},
      {"androidTikTokAppId", &S::androidTikTokAppId},
      {"androidTikTokTTAppId", &S::androidTikTokTTAppId},
      {"enableAndroidTikTokDebugMode", &S::enableAndroidTikTokDebugMode},
      {"enableAndroidTikTokAutoIapTrack", &S::enableAndroidTikTokAutoIapTrack},
      {"enableMaxEventTracking", &S::enableMaxEventTracking},
      {"enableIronSourceAdQuality", &S::enableIronSourceAdQuality},
      {"IronSourceAdQualityKey", &S::IronSourceAdQualityKey},
      {"EditorIdfa", &S::EditorIdfa},
      {"enableIOSAdBehaviorScoreTiering", &S::enableIOSAdBehaviorScoreTiering},
      {"enableAndroidAdBehaviorScoreTiering", &S::enableAndroidAdBehaviorScoreTiering},
      {"livingDaysAdScoreCalculateDays", &S::livingDaysAdScoreCalculateDays},
      {"livingDaysAdActionRecordMaxCount", &S::livingDaysAdActionRecordMaxCount},
      {"livingDaysAdActionRecordMinCount", &S::livingDaysAdActionRecordMinCount},
      {"adCompletedRecordCount", &S::adCompletedRecordCount},
      {"highToleranceAdCompletedRate", &S::highToleranceAdCompletedRate},
      {"lowToleranceCdMultiplier", &S::lowToleranceCdMultiplier},
      {"adBehaviorMaxCdMultiplier", &S::adBehaviorMaxCdMultiplier},
      {"adBehaviorFinalMaxCdMultiplier", &S::adBehaviorFinalMaxCdMultiplier},
      {"iosAdBehaviorScoreTierConfigs", &S::iosAdBehaviorScoreTierConfigs},
      {"androidAdBehaviorScoreTierConfigs", &S::androidAdBehaviorScoreTierConfigs},
      {"DefaultAppsFlyerDevKey", &S::DefaultAppsFlyerDevKey},
  };
  return fields;
}

// Throws nlohmann's type error on a value of the wrong kind.
void Read(const nlohmann::json& value, bool& out) { out = value.get<bool>(); }
// The library converts between number kinds, so 2.7 is stored as 2 rather than refused.
void Read(const nlohmann::json& value, int& out) { out = value.get<int>(); }
void Read(const nlohmann::json& value, float& out) { out = value.get<float>(); }
void Read(const nlohmann::json& value, std::string& out) { out = value.get<std::string>(); }
// Null is a legal value here and clears the optional. For a plain string null counts as the wrong
// kind, and the default stays.
void Read(const nlohmann::json& value, std::optional<std::string>& out) {
  out = value.is_null() ? std::nullopt : std::optional(value.get<std::string>());
}
void Read(const nlohmann::json& value, std::vector<std::string>& out) {
  out = value.get<std::vector<std::string>>();
}
// All four channels are required. A missing one makes at() throw, and the whole default colour is
// kept instead of a mix.
void Read(const nlohmann::json& value, std::array<float, 4>& out) {
  out = {value.at("r").get<float>(), value.at("g").get<float>(), value.at("b").get<float>(),
         value.at("a").get<float>()};
}
void Read(const nlohmann::json& value, BuildNumberConfigSource& out) {
  int source = value.get<int>();
  // A cast alone would accept a number that names no enumerator. Throwing one of the library's own
  // exceptions sends a value such as 2 down the same path in FromJson as a wrong kind, so the
  // default is kept.
  if (source != 0 && source != 1)
    throw nlohmann::json::other_error::create(501, "not a build-number source", nullptr);
  out = static_cast<BuildNumberConfigSource>(source);
}
void Read(const nlohmann::json& value, std::vector<AdBehaviorScoreTierConfig>& out) {
  // The list is replaced, not appended to, and null leaves it empty. A tier that fails further
  // down leaves it half filled, which FromJson undoes by restoring its copy.
  out.clear();
  if (value.is_null()) return;
  for (const nlohmann::json& tier : value) {
    AdBehaviorScoreTierConfig config;
    // An absent key takes the fallback given here, but a key present with the wrong kind throws
    // and rejects the entire list, not just this tier.
    config.tierName = tier.value("tierName", std::string());
    config.minScore = tier.value("minScore", 0);
    config.maxScore = tier.value("maxScore", 0);
    config.cdMultiplier = tier.value("cdMultiplier", 1.0f);
    if (tier.contains("stagedMultipliers") && !tier.at("stagedMultipliers").is_null()) {
      for (const nlohmann::json& stage : tier.at("stagedMultipliers")) {
        config.stagedMultipliers.push_back(
            {stage.value("triggerThreshold", 0), stage.value("cdMultiplier", 1.0f)});
      }
    }
    out.push_back(std::move(config));
  }
}

}  // namespace

// Pairs a field name with the environment variable that can replace its value. A name that matches
// no entry in Fields() is skipped without a message.
const std::vector<SDKBundleSettings::SecretVariable>& SDKBundleSettings::SecretVariables() {
  static const std::vector<SecretVariable> variables{
      {"gameAnalyticsAndroidGameKey", "RW_SDK_GAME_ANALYTICS_ANDROID_GAME_KEY"},
      {"gameAnalyticsAndroidSecretKey", "RW_SDK_GAME_ANALYTICS_ANDROID_SECRET_KEY"},
      {"gameAnalyticsIosGameKey", "RW_SDK_GAME_ANALYTICS_IOS_GAME_KEY"},
      {"gameAnalyticsIosSecretKey", "RW_SDK_GAME_ANALYTICS_IOS_SECRET_KEY"},
      {"clientToken", "RW_SDK_SOCIAL_CLIENT_TOKEN"},
      {"maxSDKKey", "RW_SDK_AD_MEDIATION_SDK_KEY"},
      {"SingularAPIkey", "RW_SDK_ATTRIBUTION_API_KEY"},
      {"SingularSecretkey", "RW_SDK_ATTRIBUTION_SECRET_KEY"},
      {"appsFlyerDevKey", "RW_SDK_ATTRIBUTION_DEV_KEY"},
      {"DefaultAppsFlyerDevKey", "RW_SDK_ATTRIBUTION_DEFAULT_DEV_KEY"},
      {"androidTikTokAppSecret", "RW_SDK_SHORT_VIDEO_APP_SECRET"},
      {"IronSourceAdQualityKey", "RW_SDK_AD_QUALITY_KEY"},
  };
  return variables;
}

std::shared_ptr<SDKBundleSettings> SDKBundleSettings::Load() {
  // An absent asset returns nullptr without logging; only text that is present but unusable is
  // reported.
  std::optional<std::string> text = engine::Resources::LoadText(SETTING_RESOURCES_PATH);
  if (!text) return nullptr;
  // The false argument turns off parse exceptions, so malformed text comes back as a discarded
  // value. Valid JSON that is not an object, such as [1], is refused by the same check.
  nlohmann::json asset = nlohmann::json::parse(*text, nullptr, false);
  if (asset.is_discarded() || !asset.is_object()) {
    QVLog::LogE(QVLog::TAG, std::string(SETTING_RESOURCES_PATH) + " is not a JSON object");
    return nullptr;
  }
  auto settings = std::make_shared<SDKBundleSettings>(FromJson(asset));
  // Has to follow FromJson, otherwise the asset's values would overwrite those from the
  // environment.
  settings->ApplySecretVariables();
  return settings;
}

SDKBundleSettings SDKBundleSettings::FromJson(const nlohmann::json& asset) {
  SDKBundleSettings settings;
  // Walks the table rather than the asset, so unknown keys in the asset are ignored and absent
  // ones leave the default in place.
  for (const Field& field : Fields()) {
    auto found = asset.find(field.name);
    if (found == asset.end()) continue;
    std::visit(
        [&](auto member) {
          // Copied before reading because a Read may alter the member before it throws, as the
          // tier list does by clearing itself first.
          auto kept = settings.*member;
          try {
            Read(*found, settings.*member);
          } catch (const nlohmann::json::exception&) {
            // The value itself is left out of the line: it may be a key.
            settings.*member = std::move(kept);
            QVLog::LogW(QVLog::TAG,
                        std::string("settings field ") + field.name + " has the wrong kind; default kept");
          }
        },
        field.member);
  }
  return settings;
}

void SDKBundleSettings::ApplySecretVariables() {
  for (const SecretVariable& secret : SecretVariables()) {
    std::optional<std::string> value = engine::Environment::Get(secret.variable);
    // A variable set to an empty string counts as unset, so it cannot blank out a value from the
    // asset.
    if (!value || value->empty()) continue;
    for (const Field& field : Fields()) {
      // The string_view makes this a comparison of characters; field.name is a bare pointer.
      if (std::string_view(field.name) != secret.field) continue;
      std::visit(
          [&](auto member) {
            using Value = std::remove_reference_t<decltype(this->*member)>;
            // The lambda is instantiated for every member type, and assigning a string would not
            // compile for most of them. A secret paired with a field of another type would leave
            // it unchanged.
            if constexpr (std::is_same_v<Value, std::string> ||
                          std::is_same_v<Value, std::optional<std::string>>) {
              this->*member = *value;
            }
          },
          field.member);
    }
  }
}

// Running this again changes nothing, since every value it sets passes its own check.
void SDKBundleSettings::EnsureAdBehaviorScoreDefaults() {
  // Only an empty list is filled; a list with even one tier is kept as it is, without adding the
  // others. The default score bands join without gaps: 0 to 2, 3 to 7, 8 to 15, then from 16.
  if (iosAdBehaviorScoreTierConfigs.empty()) {
    iosAdBehaviorScoreTierConfigs = {{"VeryLow", 0, 2, 3.0f, {}},
                                     {"Low", 3, 7, 2.33f, {}},
                                     {"Middle", 8, 15, 1.67f, {}},
                                     {"High", 16, -1, 1.0f, {}}};
  }
  // Differs from the iOS list in the two middle multipliers and in the staged entries of the last
  // tier, each written as trigger threshold, then multiplier.
  if (androidAdBehaviorScoreTierConfigs.empty()) {
    androidAdBehaviorScoreTierConfigs = {
        {"VeryLow", 0, 2, 3.0f, {}},
        {"Low", 3, 7, 2.67f, {}},
        {"Middle", 8, 15, 2.33f, {}},
        {"High", 16, -1, 1.0f, {{5, 2.0f}, {10, 1.5f}, {15, 1.0f}, {-1, 1.0f}}}};
  }
  // Each number is checked on its own: 0 or less is replaced, any positive value stays. A stored 0
  // becomes 3.6 here, while 0.5 is left alone.
  if (adBehaviorFinalMaxCdMultiplier <= 0) adBehaviorFinalMaxCdMultiplier = 3.6f;
  if (adBehaviorMaxCdMultiplier <= 0) adBehaviorMaxCdMultiplier = 3.0f;
  if (livingDaysAdScoreCalculateDays <= 0) livingDaysAdScoreCalculateDays = 10;
  if (livingDaysAdActionRecordMaxCount <= 0) livingDaysAdActionRecordMaxCount = 20;
  if (livingDaysAdActionRecordMinCount <= 0) livingDaysAdActionRecordMinCount = 6;
  if (adCompletedRecordCount <= 0) adCompletedRecordCount = 20;
  if (lowToleranceCdMultiplier <= 0) lowToleranceCdMultiplier = 1.2f;
}

}  // namespace Quenvar::Bundles
