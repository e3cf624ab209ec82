// The social-network client: initialises the SDK, sends app events and purchases, holds them while
// the SDK is not initialised, and reports ad impressions and the ad revenue gathered per country
// threshold as purchases.
#pragma once

#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/services/AdTypes.h"
#include "sdk/core/Singleton.h"

namespace Quenvar::Analytics {

struct StoredPurchaseEvent {
  float Amount = 0;
  std::string Currency;
  // A copy of the caller's map, or null.
  nlohmann::json Parameters;
};

// Main thread only; the SDK's callbacks arrive on the main thread.
class FBMgr : public Bundles::Internal::Singleton<FBMgr> {
 public:
  static constexpr const char* TAG = "[Facebook]";
  static constexpr std::size_t MAX_STORED_EVENT_COUNT = 200;
  static constexpr int AD_REVENUE_MAX_LIVING_DAYS = 31;
  static constexpr const char* PURCHASE_ACCUM_KEY = "QV_FB_PURCHASE_ACCUM_REVENUE";
  static constexpr float GLOBAL_PURCHASE_THRESHOLD = 0.01f;

  void Init();
  void OnApplicationResume();
  void TryInitialize();
  bool IsReady() const;
  static bool IsConfigured();
  bool LogEvent(const std::string& eventName, const std::string& param, const nlohmann::json& obj);
  // `map` is an object.
  bool LogEvent(const std::string& eventName, const nlohmann::json& map);
  // `map` is an object, or null for an event without parameters.
  bool TrackEvent(const std::string& eventName, const nlohmann::json& map);
  bool LogPurchase(float amount, const std::string& currency, const nlohmann::json& eventParam);
  void LogEditorEvent(const std::string& /*log*/) {}

  // The USD amount of ad revenue at which a player of the country reports it as a purchase.
  static float PurchaseThreshold(const std::optional<std::string>& countryCode);

  bool IsInit = false;
  bool m_initializationRequested = false;

 private:
  void RegisterAdRevenueCallbacks();
  void OnPaidEvent(const std::string& adUnitId, const engine::AdInfo& impression);
  void OnHideUnity(bool isGameShown);
  void CompleteInitialization();
  void ReplayStoredEvents();

  std::vector<std::string> m_storedEvents;
  std::vector<std::pair<std::string, nlohmann::json>> m_storedComplexEvents;
  std::vector<StoredPurchaseEvent> m_storedPurchaseEvents;
  bool m_isInitializing = false;
  bool m_adRevenueCallbacksRegistered = false;
  // The time scale the game had when the SDK's interface hid it, given back when it shows again.
  std::optional<float> timeScaleBeforeHidden_;
};

}  // namespace Quenvar::Analytics
