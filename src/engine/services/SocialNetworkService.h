// The social-network SDK stand-in: it initialises after a delay, may show its own interface over
// the game while it does, and records each app event and purchase it would send as one line of
// the event log.
#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/services/PendingAnswers.h"

namespace engine {

// Behaviour, from the "social" object of the services' settings:
//   "init": "success" or "failure" (the initialisation reports back without being initialised);
//   "init_seconds": real seconds the initialisation takes (0.5);
//   "interface_seconds": real seconds its own interface hides the game at the start of the
//       initialisation (0: it shows none).
// Lines read {"service": "social", "event": "app_event", "name", "parameters"},
// {"event": "purchase", "amount", "currency", "parameters"}, {"event": "activate_app"},
// {"event": "advertiser_tracking", "enabled"} and {"event": "auto_log_app_events", "enabled"}.
class SocialNetworkService {
 public:
  // Called with false when the SDK's interface hides the game and with true when it shows it again.
  using HideListener = std::function<void(bool isGameShown)>;

  static SocialNetworkService& Instance();

  void Init(std::function<void()> onInitComplete, HideListener onHideUnity);
  bool IsInitialized() const { return initialized_; }
  void SetAutoLogAppEventsEnabled(bool enabled);
  void SetAdvertiserTrackingEnabled(bool enabled);
  void ActivateApp();
  // `parameters` is an object, or null for none.
  void LogAppEvent(const std::string& name, const nlohmann::json& parameters);
  void LogPurchase(float amount, const std::string& currency, const nlohmann::json& parameters);

 private:
  PendingAnswers pending_;
  bool initialized_ = false;
};

}  // namespace engine
