/*
 * Plays an age check from the settings: the manager has to be created first, then each check picks
 * its answer when submitted and queues it in pending_ for the set delay. When the answer falls
 * due, the listener runs on a short-lived thread while the calling thread waits for it. The
 * returned bool tells only whether the check was accepted; an outcome comes through one of the two
 * listeners.
 */
#include "engine/services/AgeSignalsService.h"

#include <thread>

#include "engine/scene/SingletonStorage.h"
#include "engine/services/ServiceSettings.h"

namespace engine {
namespace {

constexpr const char* kService = "age_signals";

// The service's user status codes.
constexpr int kVerified = 0;
constexpr int kSupervised = 1;
constexpr int kUnknown = 4;

// Runs `work` on a thread of its own and waits for it, so the hand-over lands in this frame.
void OnServiceThread(const std::function<void()>& work) { std::thread(work).join(); }

}  // namespace

AgeSignalsService& AgeSignalsService::Instance() { return PlainSingletonStorage<AgeSignalsService>::Get(); }

bool AgeSignalsService::CreateManager(std::string& error) {
  if (!ServiceSettings::Flag(kService, "available", true)) {
    error = "the age-signals library is not on this device";
    return false;
  }
  managerCreated_ = true;
  return true;
}

bool AgeSignalsService::CheckAgeSignals(SuccessListener onSuccess, FailureListener onFailure,
                                        std::string& error) {
  if (!managerCreated_) {
    error = "the age-signals manager was not made";
    return false;
  }
  const std::string answer = ServiceSettings::String(kService, "answer", "adult");
  // Accepted, yet neither listener is kept or called.
  if (answer == "never") return true;
  double seconds = ServiceSettings::Number(kService, "answer_seconds", 0.5);
  if (seconds < 0) seconds = 0;
  if (answer == "error") {
    const int code = static_cast<int>(ServiceSettings::Number(kService, "error_code", -3));
    pending_.After(seconds, [code, onFailure = std::move(onFailure)] {
      AgeSignalsFailure failure{AgeSignalsFailure::kServiceExceptionClass,
                                "Age signals check failed with code " + std::to_string(code), code};
      // Capturing by reference holds because the join ends before this lambda returns; a listener
      // that waited for the calling thread would hang both.
      OnServiceThread([&] { onFailure(failure); });
    });
    return true;
  }
  AgeSignalsAnswer shared;
  shared.installId = "install-7f3a";
  if (answer == "minor") {
    shared.userStatus = kSupervised;
    shared.ageLower = 13;
    shared.ageUpper = 15;
  } else if (answer == "unknown") {
    shared.userStatus = kUnknown;
  } else {
    // Any other text, a misspelled one included, counts as an adult: ages from 18 with no upper
    // bound.
    shared.userStatus = kVerified;
    shared.ageLower = 18;
  }
  pending_.After(seconds,
                 [shared, onSuccess = std::move(onSuccess)] { OnServiceThread([&] { onSuccess(shared); }); });
  return true;
}

}  // namespace engine
