// The first attribution client: starts the SDK with the developer key, sends events with text
// parameters (two high-volume ad events capped per install), purchases and ad revenue, and
// registers the push token for uninstall measurement.
#pragma once

#include <array>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/services/AdTypes.h"
#include "engine/services/AttributionService.h"
#include "sdk/analytics/PurchaseProduct.h"
#include "sdk/core/Singleton.h"

namespace Quenvar::Analytics {

class AppsFlyerMgr : public Bundles::Internal::Singleton<AppsFlyerMgr> {
 public:
  static constexpr const char* TAG = "[AppsFlyer]";
  static constexpr const char* RevenueCurrency = "USD";
  static constexpr long DEEP_LINK_TIMEOUT_MS = 60000;
  static constexpr int LimitedAdShowEventMaxCount = 50;
  static constexpr const char* LimitedEventCountKeyPrefix = "QV_AF_EVENT_COUNT_";
  static constexpr const char* LimitedRewardShowEvent = "ad_Total_Reward_Showed";
  static constexpr const char* LimitedInterstitialShowEvent = "ad_Total_Interstitial_Showed";
  // The single-precision share of a price the store leaves, widened to double.
  static constexpr double kNetShare = static_cast<double>(0.8f);

  void Init();
  bool IsInitialized() const { return isInitialized; }
  static bool IsConfigured();
  // `eventProperties` is an object, or null for none.
  bool LogEvent(const std::string& eventName, const nlohmann::json& eventProperties = nullptr);
  void InAppPurchase(const PurchaseProduct& product, const nlohmann::json& attributes, int count = 1);
  static double GetNetPurchaseRevenue(const PurchaseProduct& product);
  void OnPaidEvent(const std::string& adUnitId, const engine::AdInfo& impression);
  void Clear();

  // The properties as the SDK takes them: entries with an empty key or a null value left out,
  // every other value as its invariant text.
  static engine::AttributionService::Texts ToTexts(const nlohmann::json& properties);

 private:
  void RegisterUninstallTokenAfterCheck();
  void OnToken(const std::string& token);
  void LogAdRevenue(const std::string& adUnitId, const engine::AdInfo& impression);

  bool isInitialized = false;
  bool isRegisteredForUninstallToken = false;
  // The subscriptions Clear removes: the three revenue notifications, then the token's.
  std::optional<std::array<int, 3>> revenueListeners_;
  int tokenListener_ = 0;
};

// The thin entry through which the analytics hub reaches the first attribution client.
class AttributionDispatcher {
 public:
  static void Init();
  static void LogEvent(const std::string& eventName, const nlohmann::json& eventProperties);
  static void InAppPurchase(const PurchaseProduct* product, const nlohmann::json& attributes, int count);
};

}  // namespace Quenvar::Analytics
