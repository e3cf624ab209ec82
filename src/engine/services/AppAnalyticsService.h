// The app-analytics service stand-in: its dependency check answers on a later frame, and each event
// and user property it would send is recorded as one line of the event log.
#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "engine/services/PendingAnswers.h"
#include "engine/ui/UIEvent.h"

namespace engine {

// One parameter of an app-analytics event, in the order the caller gives them.
using AppAnalyticsParameter = std::pair<std::string, nlohmann::json>;

// Behaviour, from the "app_analytics" object of the services' settings:
//   "dependencies": "available", or the failure status the check answers ("missing", ...);
//   "check_seconds": real seconds the check takes (0.2);
//   "messaging_token": the device's push-messaging token the messaging part answers
//       ("placeholder-push-token"), "token_request": "success" or "failure", "token_seconds": real
//       seconds the request takes (0.3).
// Lines read {"service": "app_analytics", "event": <name>, "parameters": {...}} and
// {"service": "app_analytics", "user_property": <name>, "value": ...}.
class AppAnalyticsService {
 public:
  // Whether the dependencies are there, and the status the check answers.
  using CheckListener = std::function<void(bool available, const std::string& status)>;

  // The service's standard purchase event and its parameters.
  static constexpr const char* EventPurchase = "purchase";
  static constexpr const char* ParameterTransactionId = "transaction_id";
  static constexpr const char* ParameterAffiliation = "affiliation";
  static constexpr const char* ParameterCurrency = "currency";
  static constexpr const char* ParameterValue = "value";
  static constexpr const char* ParameterTax = "tax";
  static constexpr const char* ParameterShipping = "shipping";
  static constexpr const char* ParameterCoupon = "coupon";

  static AppAnalyticsService& Instance();

  void CheckDependencies(CheckListener listener);
  void LogEvent(const std::string& name, const std::vector<AppAnalyticsParameter>& parameters = {});
  void SetUserProperty(const std::string& name, const nlohmann::json& value);

  // The messaging part: the current push token, and a token the platform hands over by itself.
  using TokenListener = std::function<void(bool succeeded, const std::string& token)>;
  void GetMessagingToken(TokenListener listener);
  UIEvent<const std::string&> tokenReceived;

 private:
  PendingAnswers pending_;
};

}  // namespace engine
