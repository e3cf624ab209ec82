#include "sdk/ads/AdBehaviorLifecycleBridge.h"

#include <exception>

#include "engine/android/AndroidJava.h"
#include "sdk/ads/AdBehaviorScoreService.h"
#include "sdk/consent/MainThreadDispatcher.h"
#include "sdk/core/QVLog.h"
#include "sdk/core/SDKBundle.h"

namespace Quenvar::Bundles::Internal {

AdBehaviorLifecycleBridge::AdBehaviorLifecycleBridge() {
  // The observer's calls wait on the dispatcher's queue, which drains them every frame.
  MainThreadDispatcher::Instance();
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

// The observer calls on the Android side's UI thread: the call only queues its work for the main
// thread, where the settings and the score are read.
void AdBehaviorLifecycleBridge::OnCallback(const std::string& callback, const std::vector<std::string>&) {
  const bool paused = callback == "onActivityPaused";
  if (!paused && callback != "onActivityResumed") return;
  MainThreadDispatcher::Enqueue([paused] {
    if (!SDKBundle::IsEnableAdBehaviorScoreTiering()) return;
    AdBehaviorScoreService& score = AdBehaviorScoreService::Instance();
    paused ? score.OnNativeBackground() : score.OnForegroundReturn();
  });
}

}  // namespace Quenvar::Bundles::Internal
