/*
 * Passes custom events, purchases and ad revenue on to the second attribution SDK. Init builds the
 * settings component, subscribes to paid impressions and starts the SDK; from then on ad revenue
 * arrives through the listener, while events and purchases come from direct calls. The forwarding
 * methods catch and log standard exceptions, so a failing SDK call does not reach the game code.
 * Nothing is queued or retried here.
 */
#include "sdk/analytics/SingularMgr.h"

#include <exception>

#include "engine/core/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/services/AdMediationService.h"
#include "engine/services/SecondAttributionService.h"
#include "sdk/core/QVLog.h"
#include "sdk/core/SDKBundle.h"

namespace Quenvar::Analytics {
namespace {

using Bundles::QVLog;
using Bundles::SDKBundle;

engine::SecondAttributionService& SDK() { return engine::SecondAttributionService::Instance(); }

// The price is optional, and its key is left out when there is none, so a missing price is not
// reported as zero. It is passed on unscaled; the price multiplier goes only into the settings in
// Init.
nlohmann::json ProductJson(const PurchaseProduct& product) {
  nlohmann::json json{{"product_id", product.productId},
                      {"transaction_id", product.transactionId},
                      {"currency", product.isoCurrencyCode}};
  if (product.localizedPrice) json["price"] = *product.localizedPrice;
  return json;
}

}  // namespace

void SingularMgr::Init() {
  engine::GameObject* object = engine::GameObject::Create("SingularSDKObject");
  // Keeps the settings object alive across scene changes.
  object->DontDestroyOnLoad();
  auto* settings = object->AddComponent<engine::SecondAttributionSettings>();
  engine::AdMediationService::Instance().AddRevenuePaidListener(
      [](const std::string& adUnitId, const engine::AdInfo& impression) {
        Instance().OnPaidEvent(adUnitId, impression);
      });
  SDK().SetGlobalProperty("app version", engine::Application::version(), true);
  // The settings are filled in before Initialize is called, so keys and multiplier are in place
  // when the SDK starts.
  settings->apiKey = SDKBundle::GetSingularAPIKey();
  settings->apiSecret = SDKBundle::GetSingularSecretkey();
  settings->socialAppId = SDKBundle::GetFacebookID();
  settings->purchasePriceMultiplier = kPurchasePriceMultiplier;
  SDK().Initialize();
  QVLog::Log(TAG, "Initializing SingularSDK");
}

void SingularMgr::LogEvent(const std::string& eventName) {
  try {
    SDK().CustomEvent(eventName);
  } catch (const std::exception& e) {
    QVLog::LogE(TAG, "LogEvent failed: " + eventName + ", " + e.what());
  }
}

void SingularMgr::LogEvent(const std::string& eventName, const nlohmann::json& eventProperties) {
  try {
    SDK().CustomEvent(eventName, eventProperties);
  } catch (const std::exception& e) {
    QVLog::LogE(TAG, "LogEvent failed: " + eventName + ", " + e.what());
  }
}

void SingularMgr::InAppPurchase(const PurchaseProduct& product, const nlohmann::json& attributes,
                                bool restored) {
  try {
    SDK().InAppPurchase(ProductJson(product), attributes, restored);
  } catch (const std::exception& e) {
    QVLog::LogE(TAG, std::string("InAppPurchase failed: ") + e.what());
  }
}

void SingularMgr::OnPaidEvent(const std::string& /*adUnitId*/, const engine::AdInfo& impression) {
  // Negative revenue is dropped, while an impression worth exactly 0 is still reported.
  if (impression.revenue < 0) return;
  try {
    engine::SecondAttributionAdRevenue revenue;
    revenue.mediationPlatform = "AppLovin";
    revenue.currency = "USD";
    revenue.revenue = impression.revenue;
    // The unit id comes from the impression itself; the listener's separate argument is not used.
    revenue.adUnitId = impression.adUnitIdentifier;
    revenue.networkName = impression.networkName;
    revenue.placement = impression.placement;
    SDK().AdRevenue(revenue);
  } catch (const std::exception& e) {
    QVLog::LogE(TAG, std::string("AdRevenue failed: ") + e.what());
  }
}

}  // namespace Quenvar::Analytics
