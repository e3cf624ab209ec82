// What the age-signals service answered: the player's status and age range, or an error.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/DateTime.h"

namespace Quenvar::Bundles {

enum class VerificationStatus : int {
  Verified = 0,
  Supervised = 1,
  SupervisedApprovalPending = 2,
  SupervisedApprovalDenied = 3,
  Unknown = 4,
  Declared = 5,
};
const char* VerificationStatusName(VerificationStatus status);

// Immutable once built.
class AgeSignalsResult {
 public:
  AgeSignalsResult(std::optional<int> status, std::optional<int> lower, std::optional<int> upper,
                   std::optional<std::string> install, std::optional<engine::DateTime> approvedAt,
                   int64_t builtAt)
      : userStatus(status),
        ageLower(lower),
        ageUpper(upper),
        installId(std::move(install)),
        mostRecentApprovalDate(approvedAt),
        timestamp(builtAt) {}

  const std::optional<int> userStatus;
  const std::optional<int> ageLower;
  const std::optional<int> ageUpper;
  const std::optional<std::string> installId;
  const std::optional<engine::DateTime> mostRecentApprovalDate;  // UTC
  const int64_t timestamp;  // Unix milliseconds when the result was built

  bool HasSharedStatus() const { return userStatus.has_value(); }
  bool HasAgeBounds() const { return ageLower.has_value() || ageUpper.has_value(); }
  bool IsVerifiedAdult() const { return userStatus == 0; }
  bool RequiresParentalApproval() const { return userStatus == 2 || userStatus == 3; }
  bool IsSupervised() const { return userStatus == 1 || userStatus == 2 || userStatus == 3; }
  bool IsDeclared() const { return userStatus == 5; }
  bool IsUnknown() const { return userStatus == 4; }
  // The status when the code is one of the six defined ones.
  std::optional<VerificationStatus> GetVerificationStatus() const;
  // "18+ (Verified)", "13-15", "0-12", "16+", the status name, or "N/A".
  std::string GetAgeRangeDescription() const;
  // "AgeSignalsResult[Status=Supervised, Age=13-15]".
  std::string ToString() const;
};

struct AgeSignalsError {
  static constexpr int SDK_VERSION_OUTDATED = -10;
  static constexpr int REQUEST_FAILED = -100;
  static constexpr int SUCCESS_CALLBACK_ERROR = -101;
  static constexpr int FAILURE_CALLBACK_ERROR = -102;
  static constexpr int RESULT_PARSING_ERROR = -103;
  static constexpr int TIMEOUT_ERROR_CODE = -200;

  int errorCode = 0;
  std::string errorMessage;

  bool IsSdkVersionOutdated() const { return errorCode == SDK_VERSION_OUTDATED; }
  // "AgeSignalsError[Code=-200, Message=Age signals request timed out]".
  std::string ToString() const;
};

// "2026-12-18T10:00:00.0000000Z": a UTC date-time in the round-trip form.
std::string RoundTripText(engine::DateTime utc);

}  // namespace Quenvar::Bundles
