// The short-video platform's business SDK stand-in: started with its configuration, it answers
// the start after a delay and records each ad-revenue event it would send as one line of the
// event log.
#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/services/PendingAnswers.h"

namespace engine {

// What the SDK is configured with before its start.
struct ShortVideoConfig {
  std::string appSecret;
  std::string appId;
  std::string platformAppId;
  bool debugMode = false;
  bool debugLogLevel = false;
  bool autoIapTrack = false;
};

// Behaviour, from the "short_video" object of the services' settings:
//   "init": "success" or "failure"; "init_seconds": real seconds the start takes (0.5);
//   "error_code" (30001) and "error_message" ("init failed"): what a failed start answers.
// Lines read {"service": "short_video", "event": "init", "app_id", "platform_app_id", "debug",
// "log_level", "auto_iap_track"} (the secret stays out) and {"event": "ad_revenue", "payload": {...}}.
class ShortVideoService {
 public:
  using FailureListener = std::function<void(int code, const std::string& message)>;

  static ShortVideoService& Instance();

  void Init(const ShortVideoConfig& config, std::function<void()> onSuccess, FailureListener onFailure);
  void TrackAdRevenue(const nlohmann::json& payload);

 private:
  PendingAnswers pending_;
};

}  // namespace engine
