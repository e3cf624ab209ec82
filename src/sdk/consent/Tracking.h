// The platform's advertising-tracking authorisation request, which this platform does not have.
#pragma once

#include <string>

#include "engine/routine/Routine.h"
#include "sdk/core/QVNotification.h"

namespace Quenvar::Bundles {

enum class ATTState : int { NotInitialized = 0, Requesting = 1, Completed = 2, Failed = 3, Timeout = 4 };
const char* ATTStateName(ATTState state);

// Asking for authorisation completes at once with Completed, and tracking is never allowed. The
// failure and timeout handling of a real request is here too, idle on this platform. Its
// messages go to the platform log directly.
class Tracking {
 public:
  static constexpr const char* TAG = "ATT_Tracking";
  static constexpr int MAX_RETRY_COUNT = 3;
  static constexpr float ATT_TIMEOUT = 30.0f;
  static constexpr float RETRY_DELAY = 2.0f;
  static constexpr int ATT_STATUS_NOT_DETERMINED = 0;
  static constexpr int ATT_STATUS_AUTHORIZED = 3;

  static inline QVNotification callBackEvent;

  static ATTState CurrentATTState() { return currentATTState; }
  static void TryRequestTrackingSafe();
  static void TryRequestTracking() { TryRequestTrackingSafe(); }
  static bool isTrackingAllow() { return false; }
  static bool IsAdvertisingTrackingAuthorized() { return false; }
  static bool TryIsAdvertisingTracking() { return false; }
  static void ForceCompleteATT();
  static void ResetATTState();
  // -1, 0 or 1 as version a is below, equal to or above version b; "-beta<n>" marks a pre-release.
  static int CompareVersions(const std::string& a, const std::string& b);

  // What a real request does when it fails or runs out of time.
  static void OnRequestFailed();
  static void OnRequestTimedOut();

  static int retries() { return retryCount; }

 private:
  static void RaiseCallBack();
  static void Retry(bool timedOut);
  static void StopRetry();
  static engine::Routine RetryAfterDelay();

  static inline ATTState currentATTState = ATTState::NotInitialized;
  static inline bool isATTProcessing = false;
  static inline int retryCount = 0;
  static inline engine::RoutineHandle retryRoutine;
};

}  // namespace Quenvar::Bundles
