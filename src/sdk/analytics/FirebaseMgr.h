// The app-analytics client: holds events until the service is ready, then sends them, and starts the
// game-analytics service once the dependency check has answered.
#pragma once

#include <cstddef>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/services/AdTypes.h"
#include "engine/services/AppAnalyticsService.h"
#include "sdk/analytics/AdRevenueEvents.h"
#include "sdk/analytics/PendingEventQueue.h"
#include "sdk/analytics/PurchaseProduct.h"
#include "sdk/core/Singleton.h"

namespace Quenvar::Analytics {

// A purchase report, the store's share taken off, held until the service is ready.
struct PurchaseData {
  std::string TransactionId;
  std::string Currency;
  std::string Value;
  double DefaultPrice = 0;
};

class FirebaseMgr : public Bundles::Internal::Singleton<FirebaseMgr> {
 public:
  static constexpr const char* TAG = "[Firebase]";
  // The most events each held list keeps before the service is ready; beyond it the oldest is
  // dropped with a warning.
  static constexpr std::size_t kMaxHeldEvents = 2000;
  static constexpr int GRT_USER_LIFETIME_MAX_DAYS = 31;
  static constexpr const char* PENDING_REVENUE_EVENTS_KEY = "QV_GRT_PENDING_REVENUE_EVENTS";
  static constexpr int PENDING_REVENUE_SCHEMA_VERSION = 3;
  static constexpr int REVENUE_PLATFORM_FIREBASE = 1;
  static constexpr double FILTERED_AD_REVENUE_MIN_VALUE = 0.01;
  // The most threshold events the stored queue keeps unsent; beyond it the oldest is dropped with
  // a warning.
  static constexpr std::size_t kMaxPendingRevenueEvents = 100;

  FirebaseMgr();

  // Begins the dependency check; its answer arrives on a later frame.
  void Init();
  // Called at once with the known answer, or when the check answers.
  static void SubscribeToDependencyCheck(std::function<void(bool)> callback);

  bool Log_Event(const std::string& eventName, const std::string& param, const nlohmann::json& obj);
  bool Log_Event(const std::string& eventName, const std::vector<engine::AppAnalyticsParameter>& parameters);
  // `map` is an object, or null for an event without parameters.
  bool TrackEvent(const std::string& eventName, const nlohmann::json& map);
  void SetUserProperty(const std::string& name, const std::optional<std::string>& value);
  void LogTotalRevenue(double value);
  // The purchase's localised price and the default price, each less the store's share.
  void Log_Purchase(const PurchaseProduct& product, float defaultPrice);
  void LogRevenueEvent(const std::string& eventName, double total);

  // Paid impressions, as the ad-mediation service reports them.
  void OnRewardedPaidEvent(const std::string& adUnitId, const engine::AdInfo& impression);
  void OnInterstitialPaidEvent(const std::string& adUnitId, const engine::AdInfo& impression);
  void OnBannerPaidEvent(const std::string& adUnitId, const engine::AdInfo& impression);

  const std::vector<AdRevenueThreshold>& adRevenueThresholds() const { return m_adRevenueThresholds; }
  const std::vector<FilteredAdRevenueEvent>& adRevenuePlayTimeEvents() const {
    return m_adRevenuePlayTimeEvents;
  }
  const std::vector<FilteredAdRevenueEvent>& adRevenueAfterFirstOpenEvents() const {
    return m_adRevenueAfterFirstOpenEvents;
  }

  bool isInit() const { return isInit_; }

 private:
  void OnDependencyCheck(bool available, const std::string& status);
  void StartGameAnalytics();
  void StartGameAnalyticsWithDefaultVersion();
  void TrackStoredEvent();
  void SendPurchase(const PurchaseData& purchase);
  template <class T>
  void Hold(std::vector<T>& list, T event);

  void LoadRevenueAccumulators();
  void SubscribeToPaidEvents();
  void OnPaidEvent(const engine::AdInfo& impression, FirebaseAdType adType);
  void TrackFilteredFirebaseAdRevenueEvents(double revenue, FirebaseAdType adType, bool withinLifetime);
  bool TrackFilteredWindow(FilteredAdRevenueEvent& window, double elapsedSeconds, double revenue);
  void LoadPendingRevenueEvents();
  void FlushPendingRevenueEvents();
  void FlushPendingRevenueEventsOnce();

  std::vector<AdRevenueThreshold> m_adRevenueThresholds;
  std::vector<FilteredAdRevenueEvent> m_adRevenuePlayTimeEvents;
  std::vector<FilteredAdRevenueEvent> m_adRevenueAfterFirstOpenEvents;
  PendingEventQueue<PendingRevenueEvent> m_pendingRevenueEvents;
  bool isInit_ = false;
  std::vector<PurchaseData> purchaseDatas_;
  std::vector<std::string> storedEvent_;
  std::vector<std::pair<std::string, std::vector<engine::AppAnalyticsParameter>>> storedParameterEvent_;
  std::vector<std::pair<std::string, nlohmann::json>> storedComplexEvent_;
};

}  // namespace Quenvar::Analytics
