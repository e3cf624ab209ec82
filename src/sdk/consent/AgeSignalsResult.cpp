/*
 * Turns an age-signals answer into text and a typed status. The raw status code stays an optional
 * integer, and GetVerificationStatus is the one place where it becomes an enum value, so the two
 * text methods rely on it and fall back to the bare number for a code it does not know.
 * RoundTripText stands apart and formats a UTC date-time.
 */
#include "sdk/consent/AgeSignalsResult.h"

#include "engine/core/Format.h"
#include "engine/core/TimeSpan.h"

namespace Quenvar::Bundles {
namespace {

std::string OrNull(const std::optional<int>& value) { return value ? std::to_string(*value) : "null"; }

}  // namespace

const char* VerificationStatusName(VerificationStatus status) {
  switch (status) {
    case VerificationStatus::Verified:
      return "Verified";
    case VerificationStatus::Supervised:
      return "Supervised";
    case VerificationStatus::SupervisedApprovalPending:
      return "SupervisedApprovalPending";
    case VerificationStatus::SupervisedApprovalDenied:
      return "SupervisedApprovalDenied";
    case VerificationStatus::Unknown:
      return "Unknown";
    case VerificationStatus::Declared:
      return "Declared";
  }
  return "Unknown";
}

std::optional<VerificationStatus> AgeSignalsResult::GetVerificationStatus() const {
  // The range check has to come before the cast, since the code is a plain integer from the
  // service: 5 becomes Declared, while 7 or -1 gives no status.
  if (!userStatus || *userStatus < 0 || *userStatus > static_cast<int>(VerificationStatus::Declared))
    return std::nullopt;
  return static_cast<VerificationStatus>(*userStatus);
}

// The order decides which text wins. A verified adult is named as such even with bounds present,
// and bounds come before the status name. A code of 7 without bounds ends as "7".
std::string AgeSignalsResult::GetAgeRangeDescription() const {
  if (IsVerifiedAdult()) return "18+ (Verified)";
  if (ageLower && ageUpper) return engine::Format("{0}-{1}", *ageLower, *ageUpper);
  if (ageUpper) return engine::Format("0-{0}", *ageUpper);
  if (ageLower) return engine::Format("{0}+", *ageLower);
  if (auto status = GetVerificationStatus()) return VerificationStatusName(*status);
  return userStatus ? std::to_string(*userStatus) : "N/A";
}

std::string AgeSignalsResult::ToString() const {
  std::string status = "null";
  if (auto known = GetVerificationStatus()) {
    status = VerificationStatusName(*known);
  } else if (userStatus) {
    status = std::to_string(*userStatus);
  }
  return "AgeSignalsResult[Status=" + status + ", Age=" + OrNull(ageLower) + "-" + OrNull(ageUpper) + "]";
}

std::string AgeSignalsError::ToString() const {
  return engine::Format("AgeSignalsError[Code={0}, Message={1}]", errorCode, errorMessage);
}

std::string RoundTripText(engine::DateTime utc) {
  // The ticks left after the last whole second fill the seven digits behind the point, padded with
  // zeros on the left.
  const int64_t fraction = utc.Ticks() % engine::TimeSpan::kTicksPerSecond;
  return engine::Format("{0:0000}-{1:00}-{2:00}T{3:00}:{4:00}:{5:00}.{6:0000000}Z", utc.Year(), utc.Month(),
                        utc.Day(), utc.Hour(), utc.Minute(), utc.Second(), fraction);
}

}  // namespace Quenvar::Bundles
