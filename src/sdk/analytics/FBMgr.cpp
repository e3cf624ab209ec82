/*
 * Initialises the Facebook SDK, sends events and purchases to it, and gathers small ad revenues
 * into purchase reports. Calls made while the SDK is not initialised go into bounded lists, which
 * CompleteInitialization replays. Init must come first: OnApplicationResume does nothing before it
 * and serves as the retry afterwards. Paid impressions arrive in OnPaidEvent, which keeps a
 * running sum in PlayerPrefs and reports it once it reaches the country's threshold.
 */
#include "sdk/analytics/FBMgr.h"

#include <exception>

#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/services/AdMediationService.h"
#include "engine/services/SocialNetworkService.h"
#include "sdk/analytics/AnalyticsManager.h"
#include "sdk/analytics/QVLtvTracker.h"
#include "sdk/analytics/QVMilestoneTracker.h"
#include "sdk/core/QVLog.h"
#include "sdk/core/QVSDKTime.h"
#include "sdk/core/SDKBundle.h"
#include "sdk/core/TextTrim.h"

namespace Quenvar::Analytics {
namespace {

using Bundles::QVLog;
using engine::PlayerPrefs;

engine::SocialNetworkService& SDK() { return engine::SocialNetworkService::Instance(); }

const std::map<std::string, float>& CountryPurchaseThresholds() {
  static const std::map<std::string, float> thresholds{
      {"US", 0.05f}, {"GB", 0.03f}, {"DE", 0.03f}, {"BR", 0.02f}, {"FR", 0.02f}};
  return thresholds;
}

std::optional<std::string> CountryCode() {
  try {
    return engine::AdMediationService::Instance().CountryCode();
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

}  // namespace

// The lookup is exact: "US" gives 0.05, while "us", an unlisted code or no code at all gives 0.01.
// CountryCode turns a throw into no code, so that case ends here too.
float FBMgr::PurchaseThreshold(const std::optional<std::string>& countryCode) {
  if (!countryCode) return GLOBAL_PURCHASE_THRESHOLD;
  auto found = CountryPurchaseThresholds().find(*countryCode);
  return found == CountryPurchaseThresholds().end() ? GLOBAL_PURCHASE_THRESHOLD : found->second;
}

void FBMgr::Init() {
  m_initializationRequested = true;
  TryInitialize();
}

void FBMgr::OnApplicationResume() {
  if (m_initializationRequested) TryInitialize();
}

bool FBMgr::IsReady() const { return SDK().IsInitialized(); }

bool FBMgr::IsConfigured() { return !Bundles::Trim(Bundles::SDKBundle::GetFacebookID()).empty(); }

void FBMgr::TryInitialize() {
  RegisterAdRevenueCallbacks();
  if (SDK().IsInitialized()) {
    CompleteInitialization();
    return;
  }
  // A resume while the SDK is still starting must not call Init a second time. The callback lowers
  // the flag before it looks at the result, so a failed start can be retried.
  if (m_isInitializing) return;
  IsInit = false;
  m_isInitializing = true;
  SDK().Init(
      [this] {
        m_isInitializing = false;
        if (SDK().IsInitialized()) {
          CompleteInitialization();
        } else {
          IsInit = false;
          QVLog::LogE(TAG, "Failed to initialize the Facebook SDK");
        }
      },
      [this](bool isGameShown) { OnHideUnity(isGameShown); });
}

void FBMgr::OnHideUnity(bool isGameShown) {
  if (!isGameShown) {
    // Only the first of several hide calls saves the scale. With a scale of 1, a second call would
    // otherwise save the 0 set below, and the game would stay stopped when shown again.
    if (!timeScaleBeforeHidden_) timeScaleBeforeHidden_ = engine::Time::timeScale;
    engine::Time::timeScale = 0;
    return;
  }
  if (timeScaleBeforeHidden_) engine::Time::timeScale = *timeScaleBeforeHidden_;
  timeScaleBeforeHidden_.reset();
}

void FBMgr::RegisterAdRevenueCallbacks() {
  // TryInitialize comes through here on each resume, and a second listener would count an
  // impression's revenue twice.
  if (m_adRevenueCallbacksRegistered) return;
  m_adRevenueCallbacksRegistered = true;
  engine::AdMediationService::Instance().AddRevenuePaidListener(
      [](const std::string& adUnitId, const engine::AdInfo& impression) {
        Instance().OnPaidEvent(adUnitId, impression);
      });
}

// Runs again on later resumes once the SDK is initialised, which gives purchases left over from a
// failed replay another try.
void FBMgr::CompleteInitialization() {
  IsInit = true;
  SDK().SetAutoLogAppEventsEnabled(false);
  AnalyticsManager::InitFBAdvertiserTracking(true);
  SDK().ActivateApp();
  ReplayStoredEvents();
  QVMilestoneTracker::FlushPendingFB();
  QVLtvTracker::FlushPending();
  QVLog::Log(TAG, "Initializing Facebook");
}

void FBMgr::ReplayStoredEvents() {
  // A purchase leaves the list only after LogPurchase succeeded; the first failure keeps it and
  // those behind it in order. Plain events below are taken out first and are not kept when sending
  // fails.
  while (!m_storedPurchaseEvents.empty()) {
    const StoredPurchaseEvent& purchase = m_storedPurchaseEvents.front();
    if (!LogPurchase(purchase.Amount, purchase.Currency, purchase.Parameters)) break;
    m_storedPurchaseEvents.erase(m_storedPurchaseEvents.begin());
  }
  std::vector<std::string> events = std::move(m_storedEvents);
  m_storedEvents.clear();
  std::vector<std::pair<std::string, nlohmann::json>> complex = std::move(m_storedComplexEvents);
  m_storedComplexEvents.clear();
  for (const std::string& name : events) TrackEvent(name, nullptr);
  for (const auto& [name, map] : complex) TrackEvent(name, map);
}

bool FBMgr::LogEvent(const std::string& eventName, const std::string& param, const nlohmann::json& obj) {
  // A value without a parameter name is refused. A name without a value falls through and sends
  // the bare event, while "level" with 5 becomes {"level": 5}.
  if (!obj.is_null() && param.empty()) {
    QVLog::LogE(TAG,
                "LogEvent 调用参数不完整：eventName=" + eventName + " 传了 obj 但 param 为空，事件未上传");
    return false;
  }
  if (eventName.empty()) return false;
  if (!param.empty() && !obj.is_null()) return TrackEvent(eventName, nlohmann::json{{param, obj}});
  return TrackEvent(eventName, nullptr);
}

bool FBMgr::LogEvent(const std::string& eventName, const nlohmann::json& map) {
  if (eventName.empty()) return false;
  return TrackEvent(eventName, map);
}

// True means sent or stored. The two lists are capped separately at 200, and a full one refuses
// the new event and keeps the old ones.
bool FBMgr::TrackEvent(const std::string& eventName, const nlohmann::json& map) {
  const bool hasMap = map.is_object();
  if (!SDK().IsInitialized()) {
    if (hasMap) {
      if (m_storedComplexEvents.size() >= MAX_STORED_EVENT_COUNT) return false;
      m_storedComplexEvents.emplace_back(eventName, map);
    } else {
      if (m_storedEvents.size() >= MAX_STORED_EVENT_COUNT) return false;
      m_storedEvents.push_back(eventName);
    }
    return true;
  }
  try {
    SDK().LogAppEvent(eventName, hasMap ? map : nlohmann::json());
    return true;
  } catch (const std::exception& e) {
    QVLog::LogE(TAG, std::string("LogAppEvent failed: ") + e.what());
    return false;
  }
}

bool FBMgr::LogPurchase(float amount, const std::string& currency, const nlohmann::json& eventParam) {
  if (!IsConfigured()) {
    QVLog::LogE(TAG, "LogPurchase failed: Facebook App ID is not configured");
    return false;
  }
  if (Bundles::Trim(currency).empty()) {
    QVLog::LogE(TAG, "LogPurchase failed: currency is empty");
    return false;
  }
  if (SDK().IsInitialized()) {
    try {
      SDK().LogPurchase(amount, currency, eventParam.is_object() ? eventParam : nlohmann::json());
      return true;
    } catch (const std::exception& e) {
      QVLog::LogE(TAG, std::string("LogPurchase failed: ") + e.what());
      return false;
    }
  }
  if (m_storedPurchaseEvents.size() >= MAX_STORED_EVENT_COUNT) return false;
  m_storedPurchaseEvents.push_back(
      {amount, currency, eventParam.is_object() ? eventParam : nlohmann::json()});
  return true;
}

void FBMgr::OnPaidEvent(const std::string& /*adUnitId*/, const engine::AdInfo& impression) {
  // Impressions skipped here or by the day check, which lets 0 to 31 through, add nothing to the
  // sum either.
  if (impression.revenue < 0 || !SDK().IsInitialized()) return;
  const int livingDays = Bundles::QVSDKTime::Instance().LivingDays();
  if (livingDays < 0 || livingDays > AD_REVENUE_MAX_LIVING_DAYS) return;
  TrackEvent("AdImpression", {{"ad_platform", "AppLovin"},
                              {"ad_source", impression.networkName},
                              {"ad_unit_name", impression.adUnitIdentifier},
                              {"ad_format", engine::AdFormatLabel(impression.format)},
                              {"value", impression.revenue},
                              {"currency", "USD"}});
  const float threshold = PurchaseThreshold(CountryCode());
  const float amount = PlayerPrefs::GetFloat(PURCHASE_ACCUM_KEY, 0) + static_cast<float>(impression.revenue);
  // The whole sum is reported, not just the threshold. In the US, a saved 0.03 plus 0.01 is stored
  // as 0.04; a further 0.02 makes 0.06, which passes 0.05, is reported and resets the sum to 0. If
  // LogPurchase fails, the sum is kept and the next impression tries again.
  if (amount >= threshold && LogPurchase(amount, "USD", nullptr)) {
    PlayerPrefs::SetFloat(PURCHASE_ACCUM_KEY, 0);
  } else {
    PlayerPrefs::SetFloat(PURCHASE_ACCUM_KEY, amount);
  }
  PlayerPrefs::Save();
}

}  // namespace Quenvar::Analytics
