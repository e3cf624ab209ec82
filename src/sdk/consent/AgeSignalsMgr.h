// The age-signals step of the SDK start-up: asks the app store whether the player is a verified
// adult, a supervised minor or someone who declared an age range, and keeps the answer for the run.
#pragma once

#include <optional>
#include <string>

#include "engine/routine/Routine.h"
#include "engine/services/AgeSignalsService.h"
#include "sdk/consent/AgeSignalsResult.h"
#include "sdk/core/QVNotification.h"
#include "sdk/core/Singleton.h"

namespace Quenvar::Bundles {

// The service answers on a thread of the Android side; its listeners only put the answer on the
// MainThreadDispatcher's queue, and every state change happens on the main thread. Every request
// that was submitted ends exactly once, with the notifications raised in order; sequence numbers
// discard the answers of requests that were timed out or replaced.
class AgeSignalsMgr : public Internal::Singleton<AgeSignalsMgr> {
 public:
  static constexpr const char* TAG = "AgeSignalsMgr";

  QVEvent<std::optional<AgeSignalsResult>> OnAgeSignalsComplete;
  QVEvent<AgeSignalsResult> OnAgeSignalsSuccessEvent;
  QVEvent<AgeSignalsError> OnAgeSignalsErrorEvent;
  QVNotification AgeSignalsCallBackEvent;

  std::optional<AgeSignalsResult> CurrentResult;
  std::optional<AgeSignalsError> LastError;
  bool IsInitialized = false;
  bool IsRequesting = false;
  bool IsCompleted = false;
  bool HasSuccessfulFetch = false;
  bool LastFetchFailed = false;

  void Init();
  // Requests and waits, checking every 0.5 s of game time, for at most `timeout` seconds.
  engine::Routine RequestAgeSignalsCoroutine(float timeout);
  void RequestAgeSignals();
  void ForceComplete();
  // True for a supervised player and for a declared range whose upper bound is below 13.
  bool ShouldRestrictAds() const;
  void ClearCache();

 private:
  void RequestAgeSignalsAndroid();
  void OnSuccess(int seq, const engine::AgeSignalsAnswer& answer);
  void OnFailure(int seq, const engine::AgeSignalsFailure& failure);
  void HandleRequestError(int code, const std::string& message);
  void RaiseEnd();

  int _requestSeq = 0;
  int _activeRequestSeq = 0;
};

}  // namespace Quenvar::Bundles
