// The lifetime-value tracker: sums the install's ad revenue and sends one-shot tier events early
// in the player's life, through a stored queue that finishes each event later where it must.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/services/AdTypes.h"
#include "sdk/analytics/PendingLtvEvent.h"

namespace Quenvar::Analytics {

// Static, main thread only; its state is dropped with the game's singletons.
class QVLtvTracker {
 public:
  static constexpr const char* TAG = "[QVLtv]";
  static constexpr const char* LTV_TOTAL_KEY = "QV_LTV_TOTAL_AD_REVENUE";
  static constexpr const char* PENDING_KEY = "QV_LTV_PENDING_EVENTS";
  static constexpr const char* DONE_KEY_PREFIX = "QV_LTV_DONE_";
  static constexpr int SCHEMA_VERSION = 1;
  static constexpr int PLATFORM_FACEBOOK = 1;
  static constexpr int PLATFORM_APPSFLYER = 2;
  static constexpr int PLATFORM_GAMEANALYTICS = 4;
  // More than the tiers: the stored queue holds each tier once, unless damaged by hand.
  static constexpr std::size_t kMaxPendingEvents = 32;

  struct Tier {
    const char* EventName;
    float Threshold;
    int MaxLivingDays;
  };
  static constexpr std::array<Tier, 9> TIERS{{{"qv_ltv_1d_5", 0.05f, 1},
                                              {"qv_ltv_1d_10", 0.10f, 1},
                                              {"qv_ltv_1d_15", 0.15f, 1},
                                              {"qv_ltv_1d_20", 0.20f, 1},
                                              {"qv_ltv_1d_30", 0.30f, 1},
                                              {"qv_ltv_1d_40", 0.40f, 1},
                                              {"qv_ltv_1d_50", 0.50f, 1},
                                              {"qv_ltv_1d_60", 0.60f, 1},
                                              {"qv_ltv_2d_15", 0.15f, 2}}};

  // Subscribes to the paid impressions of every ad kind.
  static void Init();
  static void OnPaidEvent(const std::string& adUnitId, const engine::AdInfo& impression);
  // Sends what can be sent now.
  static void FlushPending();

  static const std::vector<PendingLtvEvent>& pending();

 private:
  static double IncreaseLtv(double revenue);
  static void CheckTiers(double total);
  static int ApplicablePlatforms();
  static void FlushOnce();
};

}  // namespace Quenvar::Analytics
