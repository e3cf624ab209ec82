// The app store's age-signals service stand-in, as the Android side offers it: a manager made
// from the app's context that checks the player's age signals and answers on a thread of its own.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/services/PendingAnswers.h"

namespace engine {

// What a successful check carries, each value absent when the service does not share it.
struct AgeSignalsAnswer {
  std::optional<int> userStatus;
  std::optional<int> ageLower;
  std::optional<int> ageUpper;
  std::optional<std::string> installId;
  std::optional<int64_t> mostRecentApprovalDateMillis;
};

// A failed check: the Java exception's class and message, and the service's error code when the
// exception is the service's own.
struct AgeSignalsFailure {
  static constexpr const char* kServiceExceptionClass = "AgeSignalsException";
  std::string exceptionClass;
  std::string message;
  std::optional<int> errorCode;
};

// Behaviour, from the "age_signals" object of the services' settings:
//   "answer": "adult" (verified, 18 and over), "minor" (supervised, 13 to 15), "unknown" (the
//             service does not know the player), "error" (the check fails with "error_code", -3)
//             or "never" (no answer at all);
//   "answer_seconds": real seconds the check takes (0.5);
//   "available": false when the device has no age-signals library (the manager cannot be made).
// Each answer is handed to its listener on a thread of the service's own; the listener must not
// touch the game's state there.
class AgeSignalsService {
 public:
  using SuccessListener = std::function<void(const AgeSignalsAnswer&)>;
  using FailureListener = std::function<void(const AgeSignalsFailure&)>;

  static AgeSignalsService& Instance();

  // Makes the manager from the app's context; false, with the reason, when the device has no
  // age-signals library.
  bool CreateManager(std::string& error);
  // Submits one check; false, with the reason, when no manager was made.
  bool CheckAgeSignals(SuccessListener onSuccess, FailureListener onFailure, std::string& error);

 private:
  PendingAnswers pending_;
  bool managerCreated_ = false;
};

}  // namespace engine
