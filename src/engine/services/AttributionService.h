// The first attribution SDK's stand-in: started with its developer key, it sends custom events
// with text parameters and ad revenue, and keeps the server's uninstall token; what it would send
// is recorded as one line of the event log.
#pragma once

#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/services/HeldEventLines.h"
#include "engine/services/PendingAnswers.h"

namespace engine {

// An ad impression's revenue as the SDK takes it.
struct AttributionAdRevenue {
  std::string monetizationNetwork;
  int mediationNetwork = 0;
  std::string currency;
  double revenue = 0;
};

// Behaviour, from the "attribution" object of the services' settings:
//   "start_seconds": real seconds from the start until the SDK sends (0.5); what is sent before
//       is queued by the SDK and sent in order once it has started (at most 1,000 events).
// Lines read {"service": "attribution", "event": "custom", "name", "parameters"},
// {"event": "ad_revenue", "monetization_network", "mediation_network", "currency", "revenue",
// "parameters"}, {"event": "start", "debug", "deep_link_timeout_ms"} and
// {"event": "uninstall_token", "token"}.
class AttributionService {
 public:
  using Texts = std::map<std::string, std::string>;

  static AttributionService& Instance();

  void SetIsDebug(bool debug) { debug_ = debug; }
  void InitSDK(const std::string& devKey) { devKey_ = devKey; }
  void SetDeepLinkTimeout(long milliseconds) { deepLinkTimeoutMs_ = milliseconds; }
  void StartSDK();
  bool started() const { return lines_.started(); }
  void SendEvent(const std::string& name, const Texts& parameters);
  void LogAdRevenue(const AttributionAdRevenue& revenue, const Texts& parameters);
  void UpdateServerUninstallToken(const std::string& token);

 private:
  PendingAnswers pending_;
  bool debug_ = false;
  std::string devKey_;
  long deepLinkTimeoutMs_ = 0;
  HeldEventLines lines_{"attribution"};
};

}  // namespace engine
