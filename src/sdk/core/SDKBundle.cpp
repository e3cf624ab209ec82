/*
 * Gives the game one static front to the SDK bundle: it forwards events to the analytics classes,
 * resolves the build version and A/B group, and hands out settings. The group comes from ABManager
 * in remote mode, from a stored suffix or a forced test group in local mode, and is otherwise the
 * plain app version. The suffix, the first version and the settings asset are cached for the whole
 * process, and the setters of the two strings update cache and PlayerPrefs together. Most readers
 * use Settings(), which falls back to defaults, while SDKSettings() returns null when the asset
 * does not load. The test hooks that change state work only in dev mode.
 */
#include "sdk/core/SDKBundle.h"

#include <charconv>
#include <climits>
#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/Format.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/SingletonStorage.h"
#include "sdk/analytics/ABManager.h"
#include "sdk/analytics/AnalyticsManager.h"
#include "sdk/analytics/MaxEventTracker.h"
#include "sdk/analytics/QVMilestoneTracker.h"
#include "sdk/core/QVLog.h"
#include "sdk/core/TextTrim.h"

namespace Quenvar::Bundles {
namespace {

// Process-wide caches, dropped with the game's singletons so a new boot reads afresh.
struct Caches {
  // nullopt means not read yet. An empty string is a real cached answer, so a missing preference
  // is not looked up again on each call.
  std::optional<std::string> buildSuffix;
  std::optional<std::string> firstVersion;
  std::shared_ptr<SDKBundleSettings> settings;
  bool registered = false;
};

// The flag is set before registering, so the callback's own call to Cache() finds it set and does
// not register again. The reset then clears the flag with the rest, and the next use registers
// anew.
Caches& Cache() {
  static Caches caches;
  if (!caches.registered) {
    caches.registered = true;
    engine::SingletonRegistry::Register([] { Cache() = Caches(); });
  }
  return caches;
}

// Keeps an absent value apart from a blank one: nullopt stays nullopt, while "  " becomes an empty
// string.
std::optional<std::string> TrimmedOrNone(const std::optional<std::string>& value) {
  if (!value) return std::nullopt;
  return Trim(*value);
}

}  // namespace

// Game events.

void SDKBundle::TrackCustomEvent(const std::string& eventName, const std::vector<nlohmann::json>& values) {
  // Exceeding the limit only logs an error; the event is still passed on with all its values.
  if (values.size() > static_cast<std::size_t>(maxEventCount)) {
    QVLog::LogE("Event Error",
                engine::Format("More than  {0} events count, please use other methods!", maxEventCount));
  }
  Analytics::AnalyticsManager::TrackCustomEvent(eventName, values);
}

// Wraps the map in one JSON object, so the analytics side receives named fields instead of the
// positional list of the other overload.
void SDKBundle::TrackCustomEvent(const std::string& eventName, const nlohmann::json::object_t& properties) {
  Analytics::AnalyticsManager::TrackCustomEvent(eventName, nlohmann::json(properties));
}

void SDKBundle::TrackSingularCustomEvent(const std::string& eventName, const nlohmann::json& properties) {
  Analytics::AnalyticsManager::TrackSingularCustomEvent(eventName, properties);
}

void SDKBundle::TrackAppsFlyerCustomEvent(const std::string& eventName, const nlohmann::json& properties) {
  Analytics::AnalyticsManager::TrackAppsFlyerCustomEvent(eventName, properties);
}

void SDKBundle::TrackFaceBookCustomEvent(const std::string& eventName, const nlohmann::json& properties) {
  Analytics::AnalyticsManager::TrackFaceBookCustomEvent(eventName, properties);
}

void SDKBundle::TrackFaceBookCustomEvent(const std::string& eventName, const std::string& param,
                                         const nlohmann::json& value) {
  Analytics::AnalyticsManager::TrackFaceBookCustomEvent(eventName, param, value);
}

// Ends in the purchase call and not in a custom event, which is why it needs an amount and a
// currency.
void SDKBundle::TrackFaceBookFakePurchaseEvent(float amount, const std::string& currency,
                                               const nlohmann::json& properties) {
  Analytics::AnalyticsManager::TrackFaceBookPurchaseEvent(amount, currency, properties);
}

void SDKBundle::TrackFirebaseCustomEvent(const std::string& eventName, const std::string& param,
                                         const nlohmann::json& value) {
  Analytics::AnalyticsManager::TrackFireBaseCustomEvent(eventName, param, value);
}

void SDKBundle::TrackFirebaseCustomEvent(const std::string& eventName) {
  // The empty name and null value fill the parameter slots of the three-argument call, as this
  // form has no parameter to send.
  Analytics::AnalyticsManager::TrackFireBaseCustomEvent(eventName, "", nullptr);
}

void SDKBundle::LevelTotalEvent() { TrackSingularCustomEvent("level_Total_Count"); }

// The ids become part of the event name and the value list stays empty: world 2, level 15 gives
// "level:2:15".
void SDKBundle::GameLevelEvent(int worldID, int level) {
  TrackCustomEvent(engine::Format("level:{0}:{1}", worldID, level), std::vector<nlohmann::json>{});
}

void SDKBundle::GameProductionEvent(int worldID, int index) {
  TrackCustomEvent(engine::Format("production:{0}:{1}", worldID, index), std::vector<nlohmann::json>{});
}

// Level progress.

void SDKBundle::HubTrackGame(std::optional<bool> success, int level, const QVLevelProgression& progression) {
  const std::string progression02 = progression.progression02.value_or("");
  const std::string progression03 = progression.progression03.value_or("");
  const nlohmann::json customFields = progression.customFields.value_or(nlohmann::json());
  if (success) {
    Analytics::AnalyticsManager::TrackGameFinished(*success, level, progression02, progression03,
                                                   customFields, progression.mergeFields);
  } else {
    Analytics::AnalyticsManager::TrackGameStarted(level, progression02, progression03, customFields,
                                                  progression.mergeFields);
  }
}

// The level limit applies to the hub call alone; the Max event tracker is told of the start at
// whatever level.
void SDKBundle::OnGameStarted(int level, const QVLevelProgression& progression) {
  Analytics::MaxEventTracker::TrackLevelStart(level);
  if (level <= 3000) HubTrackGame(std::nullopt, level, progression);
}

// The Max event and milestone trackers are told before the limit is tested, so passes above it
// still reach both.
void SDKBundle::GameSuccess(int level, const QVLevelProgression& progression) {
  Analytics::MaxEventTracker::TrackLevelComplete(level);
  Analytics::QVMilestoneTracker::OnLevelPass(level);
  if (level <= 3000) HubTrackGame(true, level, progression);
}

// Failures go to the hub alone; neither the Max event tracker nor the milestone tracker is told of
// them here.
void SDKBundle::GameFailed(int level, const QVLevelProgression& progression) {
  if (level <= 300) HubTrackGame(false, level, progression);
}

void SDKBundle::TutorialComplete() { Analytics::MaxEventTracker::TrackTutorialComplete(); }
void SDKBundle::EnergyDepleted() { Analytics::MaxEventTracker::TrackEnergyDepleted(); }
void SDKBundle::UseProp() { Analytics::MaxEventTracker::TrackUseProp(); }

// Gate shared by the level events. Negative levels are refused with a warning, while level 0 is
// accepted. A max of 0 or less means no upper limit; otherwise the limit is inclusive, so with max
// 100 level 100 passes and 101 is dropped without a log.
bool SDKBundle::IsLevelEventAllowed(int level, int max) {
  if (level < 0) {
    QVLog::LogW(QVLog::TAG, engine::Format("[GA][Level] 非法关卡ID {0}，已忽略上报", level));
    return false;
  }
  return max <= 0 || level <= max;
}

// Rounds up, so a started minute counts in full: 60 s gives 1 and 61 s gives 2. Zero, negative,
// NaN and infinite times all give 0, so infinity does not turn into the cap. A maxMinutes of 0 or
// less means no cap.
int SDKBundle::ToCeilMinutes(double seconds, int maxMinutes) {
  if (!std::isfinite(seconds) || seconds <= 0) return 0;
  double minutes = std::ceil(seconds / 60.0);
  if (maxMinutes > 0 && minutes > maxMinutes) return maxMinutes;
  // Converting a double outside the range of int is undefined, so the bound is tested before the
  // cast.
  return minutes >= static_cast<double>(INT_MAX) ? INT_MAX : static_cast<int>(minutes);
}

// A bad life value does not drop the event as a bad level does; it is logged and reported as 0.
int SDKBundle::NormalizeLife(int life) {
  if (life >= 0) return life;
  QVLog::LogW(QVLog::TAG, engine::Format("[GA][Level] 非法剩余生命值/步数 {0}，已按0上报", life));
  return 0;
}

// Both time events share one event name and are told apart by kind, the first value. A success at
// level 12 after 130 s sends "success_time", 12 and 3, provided neither limit is lower.
void SDKBundle::LevelTimeEvent(const char* kind, int level, double seconds, int max, int maxMinutes) {
  if (!IsLevelEventAllowed(level, max)) return;
  TrackCustomEvent("level_play_time",
                   std::vector<nlohmann::json>{kind, level, ToCeilMinutes(seconds, maxMinutes)});
}

void SDKBundle::LevelSuccessTimeEvent(int level, double playSeconds, int max, int maxMinutes) {
  LevelTimeEvent("success_time", level, playSeconds, max, maxMinutes);
}

void SDKBundle::LevelTotalTimeEvent(int level, double totalSeconds, int max, int maxMinutes) {
  LevelTimeEvent("total_time", level, totalSeconds, max, maxMinutes);
}

void SDKBundle::LevelReliveEvent(int level, int max) {
  if (IsLevelEventAllowed(level, max)) TrackCustomEvent("level_relive", std::vector<nlohmann::json>{level});
}

void SDKBundle::LevelHelpEvent(int level, int max) {
  if (IsLevelEventAllowed(level, max)) TrackCustomEvent("level_help", std::vector<nlohmann::json>{level});
}

void SDKBundle::LevelLifeEvent(int level, int life, int max) {
  // The level is tested first, so a dropped event does not also log a warning about its life
  // value.
  if (IsLevelEventAllowed(level, max)) {
    TrackCustomEvent("level_life", std::vector<nlohmann::json>{level, NormalizeLife(life)});
  }
}

// Build version and analytics start-up.

void SDKBundle::InitializeAnalytics(bool consent) {
  // Passes the pointer from SDKSettings(), not the fallback, so Initialize receives null when the
  // asset did not load. The cache keeps ownership of the settings.
  Analytics::AnalyticsManager::Initialize(SDKSettings(), consent);
}

void SDKBundle::AnalyticsOnApplicationResume() { Analytics::AnalyticsManager::OnApplicationResume(); }

std::string SDKBundle::GetExportName() { return std::string("SDKBundle_Max_Singular_AF_v") + Version; }

void SDKBundle::SetGABuildNumber(const std::string& buildNumber) {
  // With automatic build numbers on, a number set by the game is ignored without a log.
  if (!Settings().enableAutoBuildNumber) Analytics::AnalyticsManager::SetGABuildNumber(buildNumber);
}

void SDKBundle::BeforeGameAnalyticsInitialize() {
  // Raised only when build numbers are not automatic, the same condition under which
  // SetGABuildNumber has an effect, so a handler can set its number from here.
  if (!Settings().enableAutoBuildNumber) OnBeforeGameAnalyticsInitialize.Raise();
}

void SDKBundle::RemoteConfigUpdated() {
  // Local and automatic modes do not use remote values for the build, so listeners are not called
  // in them.
  if (IsRemoteBuildConfigEnabled()) OnRemoteConfigUpdated.Raise();
}

// Remote and local mode exclude each other, and both are false when build numbers are automatic.
// Callers must therefore handle a third case, in which the plain app version is used.
bool SDKBundle::IsRemoteBuildConfigEnabled() {
  const SDKBundleSettings& settings = Settings();
  return !settings.enableAutoBuildNumber &&
         settings.buildNumberConfigSource == BuildNumberConfigSource::Remote;
}

bool SDKBundle::IsLocalBuildConfigEnabled() {
  const SDKBundleSettings& settings = Settings();
  return !settings.enableAutoBuildNumber &&
         settings.buildNumberConfigSource == BuildNumberConfigSource::Local;
}

std::string SDKBundle::GetBuildSuffix() { return BuildSuffix(); }

// A forced test group takes precedence without touching the stored suffix, so clearing it brings
// the real group back. Presence is what counts: a forced group that is present but empty still
// replaces the suffix.
std::string SDKBundle::GetEffectiveBuildSuffix() {
  std::optional<std::string> forced = GetTestForcedGroupOrNull();
  return forced ? *forced : BuildSuffix();
}

std::string SDKBundle::GetFirstAppVersion() { return FirstAppVersion(); }

std::string SDKBundle::GetFullBuildVersion() {
  if (IsRemoteBuildConfigEnabled()) return Analytics::ABManager::Instance().GetResolvedBuildVersion();
  const std::string& version = engine::Application::version();
  if (!IsLocalBuildConfigEnabled()) return version;
  // The two texts are joined with no separator: version "7" and suffix "b" give "7b".
  return version + GetEffectiveBuildSuffix();
}

std::string SDKBundle::GetCurrentABGroup() {
  if (IsRemoteBuildConfigEnabled()) return Analytics::ABManager::Instance().GetCurrentGroup();
  if (!IsLocalBuildConfigEnabled()) return engine::Application::version();
  std::string suffix = GetEffectiveBuildSuffix();
  // A local build with no suffix reports "default", the same word GetCurrentABGroupIndex treats as
  // having no index.
  return suffix.empty() ? "default" : suffix;
}

// Turns a group name into a number: "12" gives 12, "group3" gives 3, and "default", an empty name
// or a name without final digits gives defaultValue.
int SDKBundle::GetCurrentABGroupIndex(int defaultValue) {
  std::string group = GetCurrentABGroup();
  if (group.empty() || group == "default") return defaultValue;
  int whole = 0;
  auto [end, error] = std::from_chars(group.data(), group.data() + group.size(), whole);
  // The text must be used up entirely; "3b" parses as 3 but stops early, so it goes on to the
  // trailing-digit search. This whole-text pass also keeps a minus sign, so "-1" gives -1.
  if (error == std::errc() && end == group.data() + group.size()) return whole;
  // Walks back from the end to the first digit of the last run; for "group3" it stops at index 5.
  // If it has not moved, there are no final digits.
  std::size_t digits = group.size();
  while (digits > 0 && group[digits - 1] >= '0' && group[digits - 1] <= '9') --digits;
  if (digits == group.size()) return defaultValue;
  int trailing = 0;
  auto [tail, tailError] = std::from_chars(group.data() + digits, group.data() + group.size(), trailing);
  // A run of digits too large for int fails to parse and also gives defaultValue.
  return tailError == std::errc() ? trailing : defaultValue;
}

bool SDKBundle::IsABInitialized() {
  if (IsRemoteBuildConfigEnabled()) return Analytics::ABManager::Instance().IsInitialized();
  // In local mode the group is ready once a suffix is stored. The test uses the real suffix, so a
  // forced group does not count as ready, and with no manual builds there is nothing to wait for.
  if (IsLocalBuildConfigEnabled() && !Settings().manualBuilds.empty()) return !BuildSuffix().empty();
  return true;
}

std::optional<std::string> SDKBundle::GetTestForcedGroupOrNull() {
  return Analytics::ABManager::Instance().GetTestOverrideGroupOrNull();
}

void SDKBundle::LoadLocalTestOverrides() { Analytics::ABManager::Instance().LoadTestOverridesForLocalMode(); }

// Stored values.

std::string SDKBundle::BuildSuffix() {
  // PlayerPrefs is read on the first call only. Code that writes this key directly, without
  // SetBuildSuffix, is not noticed until the cache is dropped.
  Caches& cache = Cache();
  if (!cache.buildSuffix) cache.buildSuffix = engine::PlayerPrefs::GetString(PREFS_KEY_BUILD_SUFFIX, "");
  return *cache.buildSuffix;
}

// Updates the cache as well as the store, so the new suffix shows in the very next group or
// version query, and saves at once.
void SDKBundle::SetBuildSuffix(const std::string& suffix) {
  Cache().buildSuffix = suffix;
  engine::PlayerPrefs::SetString(PREFS_KEY_BUILD_SUFFIX, suffix);
  engine::PlayerPrefs::Save();
}

std::string SDKBundle::FirstAppVersion() {
  Caches& cache = Cache();
  if (!cache.firstVersion) cache.firstVersion = engine::PlayerPrefs::GetString(PREFS_KEY_APP_VERSION, "");
  return *cache.firstVersion;
}

void SDKBundle::SetFirstAppVersion(const std::string& version) {
  Cache().firstVersion = version;
  engine::PlayerPrefs::SetString(PREFS_KEY_APP_VERSION, version);
  engine::PlayerPrefs::Save();
}

// Unlike the suffix and the first version, this value is not cached; each call reads PlayerPrefs.
std::string SDKBundle::LocalABLastVersion() {
  return engine::PlayerPrefs::GetString(PREFS_KEY_LOCALAB_LAST_VERSION, "");
}

void SDKBundle::SetLocalABLastVersion(const std::string& version) {
  engine::PlayerPrefs::SetString(PREFS_KEY_LOCALAB_LAST_VERSION, version);
  engine::PlayerPrefs::Save();
}

// Remote parameters.

std::string SDKBundle::GetRemoteConfigJson(const std::string& key) {
  // A missing key becomes an empty string, so callers cannot tell it from a stored empty value.
  return Analytics::ABManager::Instance().GetRemoteConfigJson(key).value_or("");
}

// Settings.

const SDKBundleSettings* SDKBundle::SDKSettings() {
  Caches& cache = Cache();
  if (!cache.settings) {
    cache.settings = SDKBundleSettings::Load();
    if (cache.settings) cache.settings->EnsureAdBehaviorScoreDefaults();
  }
  return cache.settings.get();
}

// Never fails: without an asset it returns one shared default object, built on first need. Since
// the asset is looked up on each call, a later successful load takes over from the fallback, so
// keep the reference only briefly.
const SDKBundleSettings& SDKBundle::Settings() {
  if (const SDKBundleSettings* loaded = SDKSettings()) return *loaded;
  // The lambda lets the score defaults be filled in before the object becomes const, giving the
  // fallback the same preparation as a loaded asset.
  static const SDKBundleSettings fallback = [] {
    SDKBundleSettings settings;
    settings.EnsureAdBehaviorScoreDefaults();
    return settings;
  }();
  return fallback;
}

bool SDKBundle::IsEnableDevMode() { return Settings().enableDevMode; }
float SDKBundle::GetInterIntervalTime() { return Settings().interstitialIntervalTime; }
// Reads the same field as GetInterIntervalTime, so changing that setting moves both.
float SDKBundle::GetAdBehaviorBaseInterstitialIntervalTime() { return Settings().interstitialIntervalTime; }
bool SDKBundle::IsEnableOpenIntervalTime() { return Settings().enableOpenIntervalTime; }
float SDKBundle::GetFirstOpenInterIntervalTime() { return Settings().firstOpenInterstitialIntervalTime; }
float SDKBundle::GetOpenInterIntervalTime() { return Settings().OpenInterstitialIntervalTime; }
std::string SDKBundle::GetSDKKey() { return Settings().maxSDKKey; }
// This and the next two getters read the Android ad unit fields, although their names do not say
// so.
std::string SDKBundle::GetRewardUnitID() { return Settings().androidRewardAdUnitID; }
std::string SDKBundle::GetInterUnitID() { return Settings().androidInterstitialAdUnitID; }
std::string SDKBundle::GetBannerUnitID() { return Settings().androidBannerAdUnitID; }
bool SDKBundle::IsEnableAndroidBannerAd() { return Settings().enableBanner; }
bool SDKBundle::IsEnableIOSBannerAd() { return Settings().enableIOSBanner; }
std::array<float, 4> SDKBundle::GetBannerBGColor() { return Settings().bannerBGColor; }
float SDKBundle::GetCanvasDesignWidth() { return Settings().canvasDesignWidth; }
float SDKBundle::GetCanvasDesignHeight() { return Settings().canvasDesignHeight; }
float SDKBundle::GetCanvasMatchWidthOrHeight() { return Settings().canvasMatchWidthOrHeight; }
bool SDKBundle::IsEnableInterstitialAsReward() { return Settings().enableAndroidInterstitialAsReward; }
bool SDKBundle::IsEnableAdBehaviorScoreTiering() { return Settings().enableAndroidAdBehaviorScoreTiering; }
int SDKBundle::GetLivingDaysAdScoreCalculateDays() { return Settings().livingDaysAdScoreCalculateDays; }
int SDKBundle::GetLivingDaysAdActionRecordMaxCount() { return Settings().livingDaysAdActionRecordMaxCount; }
int SDKBundle::GetLivingDaysAdActionRecordMinCount() { return Settings().livingDaysAdActionRecordMinCount; }
int SDKBundle::GetAdCompletedRecordCount() { return Settings().adCompletedRecordCount; }
float SDKBundle::GetHighToleranceAdCompletedRate() { return Settings().highToleranceAdCompletedRate; }
float SDKBundle::GetLowToleranceCdMultiplier() { return Settings().lowToleranceCdMultiplier; }
float SDKBundle::GetAdBehaviorMaxCdMultiplier() { return Settings().adBehaviorMaxCdMultiplier; }
float SDKBundle::GetAdBehaviorFinalMaxCdMultiplier() { return Settings().adBehaviorFinalMaxCdMultiplier; }
std::vector<AdBehaviorScoreTierConfig> SDKBundle::GetIOSAdBehaviorScoreTierConfigs() {
  return Settings().iosAdBehaviorScoreTierConfigs;
}
std::vector<AdBehaviorScoreTierConfig> SDKBundle::GetAndroidAdBehaviorScoreTierConfigs() {
  return Settings().androidAdBehaviorScoreTierConfigs;
}
// Returns the Android tiers; the iOS list is reached only through its own getter.
std::vector<AdBehaviorScoreTierConfig> SDKBundle::GetPlatformAdBehaviorScoreTierConfigs() {
  return Settings().androidAdBehaviorScoreTierConfigs;
}
std::string SDKBundle::GetFacebookID() { return Settings().facebookAppId; }
std::string SDKBundle::GetSingularAPIKey() { return Settings().SingularAPIkey; }
std::string SDKBundle::GetSingularSecretkey() { return Settings().SingularSecretkey; }

// The override is used only when it is switched on and not blank after trimming; a key of spaces
// falls back to the default one.
std::string SDKBundle::GetAppsFlyerDevKey() {
  const SDKBundleSettings& settings = Settings();
  if (settings.enableAppsFlyerDevKeyOverride) {
    std::string trimmed = Trim(settings.appsFlyerDevKey);
    if (!trimmed.empty()) return trimmed;
  }
  return settings.DefaultAppsFlyerDevKey;
}

std::optional<std::string> SDKBundle::GetAppsFlyerIosAppId() {
  std::optional<std::string> id = TrimmedOrNone(Settings().appsFlyerIosAppId);
  // OR with 0x20 lowers an ASCII letter, so "id", "ID" and "Id" all match, and the size test keeps
  // both index reads in range. "ID 123" becomes "123", while a bare "id" becomes an empty string.
  if (id && id->size() >= 2 && (((*id)[0] | 0x20) == 'i') && (((*id)[1] | 0x20) == 'd'))
    id = Trim(id->substr(2));
  return id;
}

bool SDKBundle::EnableAppsFlyerDebug() { return Settings().enableAppsFlyerDebug; }
bool SDKBundle::EnableAndroidTikTokIaaSdk() { return Settings().enableAndroidTikTokIaaSdk; }
bool SDKBundle::EnableAndroidTikTokDebugMode() { return Settings().enableAndroidTikTokDebugMode; }
bool SDKBundle::EnableAndroidTikTokAutoIapTrack() { return Settings().enableAndroidTikTokAutoIapTrack; }
std::optional<std::string> SDKBundle::GetAndroidTikTokAppSecret() {
  return TrimmedOrNone(Settings().androidTikTokAppSecret);
}
std::optional<std::string> SDKBundle::GetAndroidTikTokAppId() {
  return TrimmedOrNone(Settings().androidTikTokAppId);
}
std::optional<std::string> SDKBundle::GetAndroidTikTokTTAppId() {
  return TrimmedOrNone(Settings().androidTikTokTTAppId);
}
bool SDKBundle::EnableIronSourceAdQuality() { return Settings().enableIronSourceAdQuality; }
std::string SDKBundle::GetIronSourceAdQualityKey() { return Settings().IronSourceAdQualityKey; }

// Test hooks.

bool SDKBundle::AllowTestHook(const char* hook) {
  if (IsEnableDevMode()) return true;
  QVLog::LogW(QVLog::TAG, std::string("[AB][TEST] 非 DevMode，测试接口 ") + hook + " 已忽略");
  return false;
}

void SDKBundle::TestForceABGroup(const std::string& group) {
  if (AllowTestHook("TestForceABGroup")) Analytics::ABManager::Instance().SetTestOverrideGroup(group);
}
void SDKBundle::TestClearForceABGroup() {
  if (AllowTestHook("TestClearForceABGroup")) Analytics::ABManager::Instance().ClearTestOverrideGroup();
}
void SDKBundle::TestOverrideRemoteParam(const std::string& key, const std::string& value) {
  if (AllowTestHook("TestOverrideRemoteParam"))
    Analytics::ABManager::Instance().SetTestOverrideParam(key, value);
}
void SDKBundle::TestClearOverrideParams() {
  if (AllowTestHook("TestClearOverrideParams")) Analytics::ABManager::Instance().ClearTestOverrideParams();
}

void SDKBundle::TestSetFirstAppVersion(const std::string& version) {
  if (!AllowTestHook("TestSetFirstAppVersion")) return;
  // Only ABManager receives the invented version; the stored value behind GetFirstAppVersion stays
  // as it was.
  Analytics::ABManager::Instance().SetTestOverrideFirstVersion(version);
  QVLog::LogW(QVLog::TAG, "[AB][TEST] 已伪造首装版本: " + version + "（下次启动生效）");
}

// Clears both sides of the A/B state: ABManager's data and overrides, then the local suffix and
// last version. The stored first app version is kept. In local mode with manual builds,
// IsABInitialized reports false afterwards until a new suffix is stored.
void SDKBundle::TestResetAB() {
  if (!AllowTestHook("TestResetAB")) return;
  Analytics::ABManager& ab = Analytics::ABManager::Instance();
  ab.ClearLocalData(false);
  ab.ClearTestOverrideGroup();
  ab.ClearTestOverrideParams();
  ab.ClearTestOverrideFirstVersion();
  SetBuildSuffix("");
  SetLocalABLastVersion("");
  QVLog::LogW(QVLog::TAG, "[AB][TEST] 已重置 AB 本地状态与所有 override");
}

// Outside dev mode it returns a notice in place of the state. Only local mode builds its text
// here; remote and automatic modes return ABManager's snapshot.
std::string SDKBundle::TestGetABSnapshot() {
  if (!IsEnableDevMode()) return "[AB][TEST] 非 DevMode，快照不可用";
  if (!IsLocalBuildConfigEnabled()) return Analytics::ABManager::Instance().GetDecisionSnapshot();
  // Fetched apart from the stored suffix so both can be compared. With "a" stored and "b" forced,
  // the real suffix shows "a", while the effective group is "b" and the full version ends in "b".
  std::optional<std::string> forced = GetTestForcedGroupOrNull();
  std::string snapshot;
  snapshot += "===== AB Decision Snapshot (LocalAB) =====\n";
  snapshot += "mode             : LocalAB\n";
  snapshot += "buildSuffix(real): " + BuildSuffix() + "\n";
  snapshot += "forcedGroup      : " + (forced ? *forced : std::string("(none)")) + "\n";
  snapshot += "effectiveGroup   : " + GetCurrentABGroup() + "\n";
  snapshot += "localABLastVer   : " + LocalABLastVersion() + "\n";
  snapshot += "fullBuildVersion : " + GetFullBuildVersion() + "\n";
  snapshot += std::string(42, '=') + "\n";
  return snapshot;
}

}  // namespace Quenvar::Bundles
