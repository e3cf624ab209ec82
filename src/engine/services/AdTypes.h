// What the ad-mediation service tells about an ad and about a failure.
#pragma once

#include <string>

namespace engine {

enum class AdFormat { Interstitial, Rewarded, Banner };
const char* AdFormatLabel(AdFormat format);

// The ad the service loaded or showed.
struct AdInfo {
  std::string adUnitIdentifier;
  AdFormat format = AdFormat::Interstitial;
  std::string networkName;
  std::string networkPlacement;
  std::string placement;  // the placement named when it was shown
  std::string creativeIdentifier;
  double revenue = -1;  // per impression, in dollars; negative when unknown
  std::string revenuePrecision = "exact";
};

enum class AdErrorCode : int {
  Unspecified = -1,
  NoFill = 204,
  AdLoadFailed = -5001,
  FullscreenAdAlreadyShowing = -23,
  FullscreenAdNotReady = -24,
  AdDisplayFailed = -4205,
};
const char* AdErrorCodeName(AdErrorCode code);

struct AdErrorInfo {
  AdErrorCode code = AdErrorCode::Unspecified;
  std::string message;
};

}  // namespace engine
