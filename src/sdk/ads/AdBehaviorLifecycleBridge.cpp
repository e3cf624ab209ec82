#include "sdk/ads/AdBehaviorLifecycleBridge.h"

#include <exception>

#include "engine/android/AndroidJava.h"
#include "sdk/ads/AdBehaviorScoreService.h"
#include "sdk/core/QVLog.h"
#include "sdk/core/SDKBundle.h"

namespace Quenvar::Bundles::Internal {

AdBehaviorLifecycleBridge::AdBehaviorLifecycleBridge() {
  try {
    engine::AndroidBridge::RegisterCallbackTarget(CALLBACK_INTERFACE, &AdBehaviorLifecycleBridge::OnCallback);
    engine::AndroidJavaClass(OBSERVER_CLASS)
        .CallStatic("registerActivityLifecycleCallbacks", {CALLBACK_INTERFACE});
    registered_ = true;
    QVLog::Log(TAG, "Android lifecycle observer registered");
  } catch (const std::exception& error) {
    engine::AndroidBridge::UnregisterCallbackTarget(CALLBACK_INTERFACE);
    QVLog::LogW(TAG,
                std::string("Android lifecycle observer not available, using the engine's pause and resume "
                            "only: ") +
                    error.what());
  }
}

AdBehaviorLifecycleBridge::~AdBehaviorLifecycleBridge() {
  if (registered_) engine::AndroidBridge::UnregisterCallbackTarget(CALLBACK_INTERFACE);
}

void AdBehaviorLifecycleBridge::OnCallback(const std::string& callback, const std::vector<std::string>&) {
  if (!SDKBundle::IsEnableAdBehaviorScoreTiering()) return;
  if (callback == "onActivityPaused") {
    AdBehaviorScoreService::Instance().OnNativeBackground();
  } else if (callback == "onActivityResumed") {
    AdBehaviorScoreService::Instance().OnForegroundReturn();
  }
}

}  // namespace Quenvar::Bundles::Internal
