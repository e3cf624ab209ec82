// The second attribution client: creates and configures that SDK's scene object and forwards
// custom events, purchases and ad revenue to it.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "engine/services/AdTypes.h"
#include "sdk/analytics/PurchaseProduct.h"
#include "sdk/core/Singleton.h"

namespace Quenvar::Analytics {

// Keeps no state of its own.
class SingularMgr : public Bundles::Internal::Singleton<SingularMgr> {
 public:
  static constexpr const char* TAG = "[Singular]";
  static constexpr float kPurchasePriceMultiplier = 0.8f;

  void Init();
  void LogEvent(const std::string& eventName);
  // `eventProperties` is an object.
  void LogEvent(const std::string& eventName, const nlohmann::json& eventProperties);
  void InAppPurchase(const PurchaseProduct& product, const nlohmann::json& attributes, bool restored);
  void OnPaidEvent(const std::string& adUnitId, const engine::AdInfo& impression);
};

}  // namespace Quenvar::Analytics
