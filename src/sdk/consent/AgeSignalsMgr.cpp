/*
 * Asks the platform's age service for the player's age signals, keeps the latest answer and
 * derives from it whether ads must be restricted. Init must succeed before a request is accepted.
 * Answers come in on the service's thread and are queued to the main thread, where OnSuccess or
 * OnFailure updates the state and raises the events. Each request has a sequence number, and a
 * timeout moves that number on, so an answer that comes too late is ignored. Success, failure and
 * timeout all finish through RaiseEnd.
 */
#include "sdk/consent/AgeSignalsMgr.h"

#include <exception>

#include "engine/core/Clock.h"
#include "engine/core/Format.h"
#include "sdk/consent/MainThreadDispatcher.h"
#include "sdk/core/QVLog.h"
#include "sdk/core/SDKBundle.h"

namespace Quenvar::Bundles {
namespace {

void Log(const std::string& message) { QVLog::Log(AgeSignalsMgr::TAG, message); }
void LogW(const std::string& message) { QVLog::LogW(AgeSignalsMgr::TAG, message); }
void LogE(const std::string& message) { QVLog::LogE(AgeSignalsMgr::TAG, message); }

std::string OrNull(const std::optional<int>& value) { return value ? std::to_string(*value) : "null"; }

// Whole milliseconds, the rest cut off: 1,500,999 microseconds give 1,500.
int64_t NowMilliseconds() { return engine::Clock::UtcMicroseconds() / 1000; }

}  // namespace

void AgeSignalsMgr::Init() {
  if (IsInitialized) {
    LogW("AgeSignalsMgr already initialized");
    return;
  }
  // The dispatcher must stand before any answer can come.
  MainThreadDispatcher::Instance();
  Log("Initializing AgeSignalsMgr...");
  std::string error;
  // On failure the initialised flag stays false, so Init can be called again and requests are
  // refused until it succeeds.
  if (!engine::AgeSignalsService::Instance().CreateManager(error)) {
    LogE("Failed to init Android manager: " + error);
    LogE("Failed to initialize AgeSignalsMgr: " + error);
    return;
  }
  Log("Android AgeSignalsManager initialized");
  IsInitialized = true;
  Log("AgeSignalsMgr initialized successfully");
}

// Waits for a request by polling every half second. With a timeout of 1.2 it waits three times and
// gives up at 1.5, since the limit is tested only between waits. If a request is already running,
// it waits for that one with its own timeout; if the manager is not initialised, it ends at once.
engine::Routine AgeSignalsMgr::RequestAgeSignalsCoroutine(float timeout) {
  RequestAgeSignals();
  float elapsed = 0;
  while (IsRequesting) {
    if (elapsed >= timeout) {
      LogW("Age signals request timed out");
      ForceComplete();
      co_return;
    }
    co_await engine::WaitForSeconds{0.5f};
    elapsed += 0.5f;
  }
}

// The two early returns raise no event, so a caller that waits for the completion event gets none
// from a refused call.
void AgeSignalsMgr::RequestAgeSignals() {
  if (!IsInitialized) {
    LogE("AgeSignalsMgr not initialized");
    return;
  }
  if (IsRequesting) {
    LogW("Age signals request already in progress");
    return;
  }
  Log("Requesting age signals...");
  IsRequesting = true;
  IsCompleted = false;
  RequestAgeSignalsAndroid();
}

void AgeSignalsMgr::RequestAgeSignalsAndroid() {
  _requestSeq += 1;
  _activeRequestSeq = _requestSeq;
  // Copied into the listeners, so each answer carries the number of the request it belongs to even
  // after a newer one has started.
  const int seq = _requestSeq;
  Log("Building age signals request...");
  std::string error;
  // The listeners run on the service's thread: they only hand the answer over.
  bool submitted = engine::AgeSignalsService::Instance().CheckAgeSignals(
      [this, seq](const engine::AgeSignalsAnswer& answer) {
        // The answer is captured by value, because the queued call runs after the listener has
        // returned.
        MainThreadDispatcher::Enqueue([this, seq, answer] { OnSuccess(seq, answer); });
      },
      [this, seq](const engine::AgeSignalsFailure& failure) {
        MainThreadDispatcher::Enqueue([this, seq, failure] { OnFailure(seq, failure); });
      },
      error);
  if (!submitted) {
    LogE("Failed to submit request: " + error + "\n" + "AgeSignalsMgr.RequestAgeSignalsAndroid");
    LogE("Failed to request age signals: " + error);
    // No listener will answer a request that was not submitted, so the error is reported here.
    // IsRequesting is then false again, and the coroutine ends without waiting.
    HandleRequestError(AgeSignalsError::REQUEST_FAILED, "Request failed: " + error);
    return;
  }
  Log("Age signals request submitted, listeners attached");
}

void AgeSignalsMgr::OnSuccess(int seq, const engine::AgeSignalsAnswer& answer) {
  // After request 1 times out the active number is 2, so a late answer carrying 1 stops here and
  // cannot overwrite the timeout result.
  if (seq != _activeRequestSeq) {
    LogW(engine::Format("Ignoring outdated success callback (seq {0} vs {1})", seq, _activeRequestSeq));
    return;
  }
  try {
    Log("Processing success result...");
    Log("userStatus: " + OrNull(answer.userStatus));
    Log("ageLower: " + OrNull(answer.ageLower));
    Log("ageUpper: " + OrNull(answer.ageUpper));
    // The install id goes to the log only in developer mode.
    if (SDKBundle::IsEnableDevMode()) Log("installId: " + answer.installId.value_or("null"));
    std::optional<engine::DateTime> approval;
    if (answer.mostRecentApprovalDateMillis) {
      approval = engine::DateTime::FromUnixMilliseconds(*answer.mostRecentApprovalDateMillis,
                                                        engine::DateTimeKind::Utc);
    }
    Log("mostRecentApprovalDate: " + (approval ? RoundTripText(*approval) : std::string("null")));
    CurrentResult.emplace(answer.userStatus, answer.ageLower, answer.ageUpper, answer.installId, approval,
                          NowMilliseconds());
    // The flags are settled before any event is raised, so listeners see a finished request.
    IsRequesting = false;
    IsCompleted = true;
    HasSuccessfulFetch = true;
    LastFetchFailed = false;
    Log("Age signals result: " + CurrentResult->ToString());
    OnAgeSignalsSuccessEvent.Raise(*CurrentResult);
    RaiseEnd();
  } catch (const std::exception& e) {
    LogE(std::string("Error processing success result: ") + e.what() + "\n" + "AgeSignalsMgr.OnSuccess");
    HandleRequestError(AgeSignalsError::RESULT_PARSING_ERROR,
                       std::string("Result parsing error: ") + e.what());
  }
}

void AgeSignalsMgr::OnFailure(int seq, const engine::AgeSignalsFailure& failure) {
  if (seq != _activeRequestSeq) {
    LogW(engine::Format("Ignoring outdated failure callback (seq {0} vs {1})", seq, _activeRequestSeq));
    return;
  }
  // The general code stands unless the service's own exception type brings a specific one.
  int code = AgeSignalsError::REQUEST_FAILED;
  const std::string message = failure.message.empty() ? "Unknown error" : failure.message;
  Log("Exception message: " + message);
  Log("Exception class: " + failure.exceptionClass);
  if (failure.exceptionClass == engine::AgeSignalsFailure::kServiceExceptionClass) {
    if (failure.errorCode) {
      code = *failure.errorCode;
      Log(engine::Format("Extracted error code: {0}", code));
    } else {
      LogE("Failed to get error code: the exception carries none");
    }
  }
  HandleRequestError(code, message);
}

// Common end for failed requests. After an earlier success the old result is kept and handed to
// the completion event again, so LastFetchFailed is what tells a listener that this attempt
// failed.
void AgeSignalsMgr::HandleRequestError(int code, const std::string& message) {
  LastError = AgeSignalsError{code, message};
  if (HasSuccessfulFetch) {
    Log("Keeping previous successful result after error");
  } else {
    CurrentResult.reset();
  }
  IsRequesting = false;
  IsCompleted = true;
  LastFetchFailed = true;
  LogE(engine::Format("Age signals error: {0}", LastError->ToString()));
  if (code == AgeSignalsError::SDK_VERSION_OUTDATED) {
    LogE("SDK version is outdated, please upgrade age-signals dependency");
  } else if (code >= -8 && code <= -1) {
    LogW(engine::Format("Error {0} is retryable, consider implementing retry logic", code));
  }
  OnAgeSignalsErrorEvent.Raise(*LastError);
  RaiseEnd();
}

// Raised after the success or error event. The result passed on is empty when there has been no
// successful answer to keep.
void AgeSignalsMgr::RaiseEnd() {
  OnAgeSignalsComplete.Raise(CurrentResult);
  AgeSignalsCallBackEvent.Raise();
}

void AgeSignalsMgr::ForceComplete() {
  if (!IsRequesting || IsCompleted) return;
  Log("Force completing request (timeout)");
  IsRequesting = false;
  IsCompleted = true;
  LastFetchFailed = true;
  // Using up a number makes the pending answer outdated: if request 4 times out, 5 becomes active
  // and the next request gets 6.
  _requestSeq = _requestSeq + 1;
  _activeRequestSeq = _requestSeq;
  if (HasSuccessfulFetch) {
    Log("Keeping previous successful result after timeout");
  } else {
    CurrentResult.reset();
  }
  LastError = AgeSignalsError{AgeSignalsError::TIMEOUT_ERROR_CODE, "Age signals request timed out"};
  OnAgeSignalsErrorEvent.Raise(*LastError);
  RaiseEnd();
}

// With no result or no status, ads are not restricted. All supervised states restrict them
// whatever the age. A declared age counts only through its upper bound: 12 restricts, while 13 or
// a missing bound does not.
bool AgeSignalsMgr::ShouldRestrictAds() const {
  if (!CurrentResult) return false;
  auto status = CurrentResult->GetVerificationStatus();
  if (!status) return false;
  switch (*status) {
    case VerificationStatus::Supervised:
    case VerificationStatus::SupervisedApprovalPending:
    case VerificationStatus::SupervisedApprovalDenied:
      return true;
    case VerificationStatus::Declared:
      return CurrentResult->ageUpper.has_value() && *CurrentResult->ageUpper < 13;
    case VerificationStatus::Verified:
    case VerificationStatus::Unknown:
      break;
  }
  return false;
}

// Drops the stored result and error without raising an event. A running request is not cancelled,
// and its answer will fill the result again.
void AgeSignalsMgr::ClearCache() {
  CurrentResult.reset();
  LastError.reset();
  Log("Cache cleared");
}

}  // namespace Quenvar::Bundles
