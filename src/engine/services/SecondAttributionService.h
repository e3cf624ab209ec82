// The second attribution SDK's stand-in: configured from its scene component and initialised, it
// sends custom events, purchases and ad revenue; what it would send is recorded as one line of the
// event log.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/services/HeldEventLines.h"
#include "engine/services/PendingAnswers.h"

namespace engine {

// The SDK's scene component, configured before the initialisation.
class SecondAttributionSettings : public Behaviour {
 public:
  std::string apiKey;
  std::string apiSecret;
  std::string socialAppId;
  float purchasePriceMultiplier = 1.0f;
};

// An ad impression's revenue as the SDK takes it.
struct SecondAttributionAdRevenue {
  std::string mediationPlatform;
  std::string currency;
  double revenue = 0;
  std::string adUnitId;
  std::string networkName;
  std::string placement;
};

// Behaviour, from the "attribution_second" object of the services' settings:
//   "init_seconds": real seconds the initialisation takes (0.5); what is sent before is queued by
//       the SDK and sent in order once it is initialised (at most 1,000 events).
// Lines read {"service": "attribution_second", "event": "custom", "name", "attributes"},
// {"event": "purchase", "product", "attributes", "restored"}, {"event": "ad_revenue", ...} and
// {"event": "init", "global_properties", "price_multiplier"}.
class SecondAttributionService {
 public:
  static SecondAttributionService& Instance();

  void SetGlobalProperty(const std::string& name, const std::string& value, bool overrideExisting);
  // Reads the configuration from the scene's component.
  void Initialize();
  bool initialized() const { return lines_.started(); }
  void CustomEvent(const std::string& name, const nlohmann::json& attributes = nullptr);
  void InAppPurchase(const nlohmann::json& product, const nlohmann::json& attributes, bool restored);
  void AdRevenue(const SecondAttributionAdRevenue& revenue);

 private:
  PendingAnswers pending_;
  nlohmann::json globalProperties_ = nlohmann::json::object();
  HeldEventLines lines_{"attribution_second"};
};

}  // namespace engine
