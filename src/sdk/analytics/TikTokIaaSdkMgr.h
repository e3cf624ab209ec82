// The short-video platform's client: starts its business SDK and reports every paid ad
// impression to it as an ad-revenue event.
#pragma once

#include <string>

#include "engine/services/AdTypes.h"
#include "sdk/core/Singleton.h"

namespace Quenvar::Analytics {

// Idle -> requested -> initialised; a start refused by the SDK stays requested for the run.
class TikTokIaaSdkMgr : public Bundles::Internal::Singleton<TikTokIaaSdkMgr> {
 public:
  static constexpr const char* TAG = "[TikTokIaaSdk]";

  void Init();
  void TrackMaxAdRevenue(const std::string& adUnitId, const engine::AdInfo& adInfo);
  bool IsInitialized() const { return isInitialized; }

 private:
  bool isInitialized = false;
  bool initRequested = false;
};

}  // namespace Quenvar::Analytics
