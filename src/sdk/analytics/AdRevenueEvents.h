// The app-analytics client's ad-revenue records: cumulative thresholds, time windows and the
// threshold events waiting to be sent.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace Quenvar::Analytics {

enum class FirebaseAdType : int { Rewarded = 0, Interstitial = 1, Banner = 2 };

// A cumulative revenue threshold: its accumulator sums impressions until it reaches the threshold.
struct AdRevenueThreshold {
  float Threshold = 0;
  std::string EventName;
  std::string PrefsKey;
  float AccumulatedRevenue = 0;
};

// A time window: once its seconds have passed, its accumulated revenue is sent whenever it reaches
// a cent.
struct FilteredAdRevenueEvent {
  double RequiredSeconds = 0;
  std::string EventName;
  std::string PrefsKey;
  float AccumulatedRevenue = 0;
};

// A completed threshold's event until it has been sent.
struct PendingRevenueEvent {
  int SchemaVersion = 0;
  int RequiredPlatforms = 0;
  std::string EventName;
  double TotalRevenue = 0;
  bool FirebaseSent = false;
  bool AppsFlyerSent = false;
  bool FacebookSent = false;
  bool GameAnalyticsSent = false;

  nlohmann::ordered_json ToJson() const;
  // Throws on a record whose name or total is missing or of the wrong kind.
  static PendingRevenueEvent FromJson(const nlohmann::json& record);
};

}  // namespace Quenvar::Analytics
