// The Android activity-lifecycle observer that tells the ad-behaviour score when an ad click sends
// the player out of the game.
#pragma once

#include <string>
#include <vector>

#include "sdk/core/Singleton.h"

namespace Quenvar::Bundles::Internal {

class AdBehaviorLifecycleBridge : public Singleton<AdBehaviorLifecycleBridge> {
 public:
  static constexpr const char* TAG = "[AdBehaviorAndroid]";
  static constexpr const char* OBSERVER_CLASS = "com.qv.sdkbundle.AdBehaviorLifecycleObserver";
  static constexpr const char* CALLBACK_INTERFACE = "com.qv.sdkbundle.IAdBehaviorLifecycleCallback";

  // Registers the observer with the application; without it the score relies on the engine's own
  // pause and resume, with a warning.
  AdBehaviorLifecycleBridge();
  ~AdBehaviorLifecycleBridge();
  AdBehaviorLifecycleBridge(const AdBehaviorLifecycleBridge&) = delete;
  AdBehaviorLifecycleBridge& operator=(const AdBehaviorLifecycleBridge&) = delete;

  bool registered() const { return registered_; }

 private:
  static void OnCallback(const std::string& callback, const std::vector<std::string>& args);

  bool registered_ = false;
};

}  // namespace Quenvar::Bundles::Internal
