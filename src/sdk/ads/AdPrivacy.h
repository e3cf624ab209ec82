// What the ad-mediation service is told of the player's privacy answers.
#pragma once

#include <optional>

namespace Quenvar::Bundles {

struct AdPrivacy {
  bool hasUserConsent = false;
  bool doNotSell = false;

  // The player's own consent answer (none when it never came) and the age restriction: consent
  // only when the player gave it and is not age-restricted; do-not-sell whenever age-restricted.
  static AdPrivacy From(std::optional<bool> consentGiven, bool ageRestricted) {
    return {consentGiven.value_or(false) && !ageRestricted, ageRestricted};
  }
};

}  // namespace Quenvar::Bundles
