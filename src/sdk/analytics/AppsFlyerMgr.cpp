/*
 * Starts the attribution SDK and feeds it events, purchases and ad revenue, which are dropped
 * until Init has succeeded. Init also connects two outside sources: paid-impression notifications,
 * which arrive in OnPaidEvent, and the messaging token, which reaches OnToken after Firebase's
 * dependency check has passed. JSON properties become text through ToTexts before they are sent.
 * Standard exceptions from SDK calls are caught and logged here, so callers see at most a false
 * result. Clear removes the listeners and lowers the flags, after which Init can run again.
 */
#include "sdk/analytics/AppsFlyerMgr.h"

#include <algorithm>
#include <exception>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/services/AdMediationService.h"
#include "engine/services/AppAnalyticsService.h"
#include "sdk/analytics/AnalyticsManager.h"
#include "sdk/analytics/FirebaseMgr.h"
#include "sdk/analytics/QVLtvTracker.h"
#include "sdk/analytics/QVMilestoneTracker.h"
#include "sdk/core/QVLog.h"
#include "sdk/core/SDKBundle.h"

namespace Quenvar::Analytics {
namespace {

using Bundles::QVLog;
using Bundles::SDKBundle;
using engine::PlayerPrefs;

// The SDK's code of the ad-mediation service the impressions come from.
constexpr int kMediationNetworkCode = 3;

engine::AttributionService& SDK() { return engine::AttributionService::Instance(); }

}  // namespace

bool AppsFlyerMgr::IsConfigured() { return !SDKBundle::GetAppsFlyerDevKey().empty(); }

void AppsFlyerMgr::Init() {
  // Makes repeated calls harmless. After an empty key or a failed start the flag stays down, so a
  // later call tries again.
  if (isInitialized) return;
  const std::string devKey = SDKBundle::GetAppsFlyerDevKey();
  if (devKey.empty()) {
    QVLog::LogW(TAG, "AppsFlyer Dev Key is empty, skip initialization.");
    return;
  }
  try {
    SDK().SetIsDebug(SDKBundle::EnableAppsFlyerDebug());
    SDK().InitSDK(devKey);
    SDK().SetDeepLinkTimeout(DEEP_LINK_TIMEOUT_MS);
    SDK().StartSDK();
    RegisterUninstallTokenAfterCheck();
    // The ids are kept for Clear; if the old listeners stayed registered, a restart would report
    // each impression twice.
    revenueListeners_ = engine::AdMediationService::Instance().AddRevenuePaidListener(
        [](const std::string& adUnitId, const engine::AdInfo& impression) {
          Instance().OnPaidEvent(adUnitId, impression);
        });
    // Raised only once the steps above have gone through, and before the flushes, because LogEvent
    // refuses everything while it is down.
    isInitialized = true;
    QVLog::Log(TAG, "Initializing AppsFlyer SDK");
    QVMilestoneTracker::FlushPending();
    QVLtvTracker::FlushPending();
  } catch (const std::exception& e) {
    QVLog::LogE(TAG, std::string("Init failed: ") + e.what());
  }
}

// Gets the token in two ways that both end in OnToken: a listener for tokens delivered later and a
// direct request for the current one. Both wait for the dependency check, since they use Firebase
// messaging.
void AppsFlyerMgr::RegisterUninstallTokenAfterCheck() {
  FirebaseMgr::SubscribeToDependencyCheck([](bool available) {
    AppsFlyerMgr& self = Instance();
    if (!available) {
      QVLog::LogW(TAG, "Firebase dependencies not available, skip AppsFlyer uninstall token registration.");
      return;
    }
    try {
      engine::AppAnalyticsService& messaging = engine::AppAnalyticsService::Instance();
      // Keeps a single token listener even if this callback runs more than once; the request below
      // is made each time.
      if (!self.isRegisteredForUninstallToken) {
        self.isRegisteredForUninstallToken = true;
        self.tokenListener_ =
            messaging.tokenReceived.AddListener([](const std::string& token) { Instance().OnToken(token); });
      }
      messaging.GetMessagingToken([](bool succeeded, const std::string& token) {
        if (!succeeded) {
          QVLog::LogW(TAG, "Get Firebase Messaging token failed.");
          return;
        }
        Instance().OnToken(token);
      });
    } catch (const std::exception& e) {
      QVLog::LogW(TAG, std::string("Uninstall token registration failed: ") + e.what());
    }
  });
}

void AppsFlyerMgr::OnToken(const std::string& token) {
  if (token.empty()) {
    QVLog::LogW(TAG, "Firebase Messaging token is empty, skip AppsFlyer uninstall token update.");
    return;
  }
  try {
    SDK().UpdateServerUninstallToken(token);
    QVLog::Log(TAG, "AppsFlyer uninstall token updated.");
  } catch (const std::exception& e) {
    QVLog::LogE(TAG, std::string("Update uninstall token failed: ") + e.what());
  }
}

engine::AttributionService::Texts AppsFlyerMgr::ToTexts(const nlohmann::json& properties) {
  engine::AttributionService::Texts texts;
  // Anything but an object, including the null default of LogEvent, gives an empty map, so the
  // event goes out without parameters.
  if (!properties.is_object()) return texts;
  for (const auto& [key, value] : properties.items()) {
    if (key.empty() || value.is_null()) continue;
    // For example, {"level":3,"win":true,"x":null} becomes level "3" and win "True", with x left
    // out.
    texts[key] = AnalyticsManager::TextForm(value);
  }
  return texts;
}

bool AppsFlyerMgr::LogEvent(const std::string& eventName, const nlohmann::json& eventProperties) {
  if (eventName.empty() || !isInitialized) return false;
  // The two capped events are counted separately, each under its own preference key, so one
  // reaching its limit does not stop the other.
  if (eventName == LimitedRewardShowEvent || eventName == LimitedInterstitialShowEvent) {
    const std::string key = std::string(LimitedEventCountKeyPrefix) + eventName;
    const int count = PlayerPrefs::GetInt(key, 0);
    // Stored counts 0 to 49 pass, which allows 50 sends; the next call finds 50 and returns false.
    if (count > LimitedAdShowEventMaxCount - 1) return false;
    // Counted and saved before the send, so the cap survives a restart and an attempt that throws
    // still uses one of the 50.
    PlayerPrefs::SetInt(key, count + 1);
    PlayerPrefs::Save();
  }
  try {
    SDK().SendEvent(eventName, ToTexts(eventProperties));
    return true;
  } catch (const std::exception& e) {
    QVLog::LogE(TAG, std::string("sendEvent failed: ") + e.what());
    return false;
  }
}

// A price of 10 gives about 8.0000001 rather than exactly 8, because the share is a widened float.
// A product without a price counts as 0.
double AppsFlyerMgr::GetNetPurchaseRevenue(const PurchaseProduct& product) {
  return product.localizedPrice ? *product.localizedPrice * kNetShare : 0.0;
}

void AppsFlyerMgr::InAppPurchase(const PurchaseProduct& product, const nlohmann::json& attributes,
                                 int count) {
  if (!isInitialized) return;
  try {
    // The caller's attributes go in first, so the standard keys written below replace any of the
    // same name.
    engine::AttributionService::Texts values = ToTexts(attributes);
    const double net = GetNetPurchaseRevenue(product);
    values["af_content_id"] = product.productId;
    values["af_receipt_id"] = product.transactionId;
    values["af_currency"] = product.isoCurrencyCode;
    values["af_price"] = AnalyticsManager::TextForm(net);
    values["af_quantity"] = std::to_string(count);
    // The price entry is the net amount for one unit and this is the total: a price of 10 with a
    // count of 3 gives about 8 and about 24.
    values["af_revenue"] = AnalyticsManager::TextForm(net * count);
    SDK().SendEvent("af_purchase", values);
  } catch (const std::exception& e) {
    QVLog::LogE(TAG, std::string("InAppPurchase failed: ") + e.what());
  }
}

void AppsFlyerMgr::OnPaidEvent(const std::string& adUnitId, const engine::AdInfo& impression) {
  // Negative revenue is dropped, while an impression worth zero is still reported.
  if (impression.revenue < 0 || !isInitialized) return;
  LogAdRevenue(adUnitId, impression);
}

void AppsFlyerMgr::LogAdRevenue(const std::string& adUnitId, const engine::AdInfo& impression) {
  try {
    engine::AttributionAdRevenue revenue;
    // An impression without a network name is reported under this fallback, so the field is never
    // empty.
    revenue.monetizationNetwork = impression.networkName.empty() ? "AppLovin" : impression.networkName;
    revenue.mediationNetwork = kMediationNetworkCode;
    revenue.currency = RevenueCurrency;
    revenue.revenue = impression.revenue;
    engine::AttributionService::Texts parameters{{"ad_unit", impression.adUnitIdentifier},
                                                 {"ad_type", engine::AdFormatLabel(impression.format)},
                                                 {"placement", impression.placement},
                                                 {"ad_unit_id", adUnitId},
                                                 {"revenue_precision", impression.revenuePrecision}};
    // The country is optional: if the lookup throws or has no value, the parameter is left out and
    // the revenue is still sent.
    try {
      if (auto country = engine::AdMediationService::Instance().CountryCode())
        parameters["country"] = *country;
    } catch (const std::exception& e) {
      QVLog::LogW(TAG, std::string("GetCountryCode failed: ") + e.what());
    }
    SDK().LogAdRevenue(revenue, parameters);
  } catch (const std::exception& e) {
    QVLog::LogE(TAG, std::string("AdRevenue failed: ") + e.what());
  }
}

// Each listener is removed before its id is forgotten, and nothing is removed when none was
// registered; 0 stands for no token listener. Lowering the registration flag lets the next Init
// subscribe to tokens again.
void AppsFlyerMgr::Clear() {
  if (revenueListeners_) engine::AdMediationService::Instance().RemoveRevenuePaidListener(*revenueListeners_);
  revenueListeners_.reset();
  if (tokenListener_) engine::AppAnalyticsService::Instance().tokenReceived.RemoveListener(tokenListener_);
  tokenListener_ = 0;
  isRegisteredForUninstallToken = false;
  isInitialized = false;
}

void AttributionDispatcher::Init() { AppsFlyerMgr::Instance().Init(); }

void AttributionDispatcher::LogEvent(const std::string& eventName, const nlohmann::json& eventProperties) {
  if (eventName.empty()) return;
  AppsFlyerMgr::Instance().LogEvent(eventName, eventProperties);
}

void AttributionDispatcher::InAppPurchase(const PurchaseProduct* product, const nlohmann::json& attributes,
                                          int count) {
  if (!product) return;
  // A count of 0 would make the reported revenue zero and a negative one would make it negative,
  // so both become 1.
  AppsFlyerMgr::Instance().InAppPurchase(*product, attributes, std::max(count, 1));
}

}  // namespace Quenvar::Analytics
