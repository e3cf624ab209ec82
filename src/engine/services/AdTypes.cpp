/*
 * Maps ad formats and error codes to fixed texts through switches without a default, each with a
 * fallback after it for a number that matches no enumerator.
 */
#include "engine/services/AdTypes.h"

namespace engine {

const char* AdFormatLabel(AdFormat format) {
  switch (format) {
    case AdFormat::Interstitial:
      return "INTER";
    case AdFormat::Rewarded:
      return "REWARDED";
    case AdFormat::Banner:
      return "BANNER";
  }
  return "INTER";
}

const char* AdErrorCodeName(AdErrorCode code) {
  switch (code) {
    case AdErrorCode::Unspecified:
      return "Unspecified";
    case AdErrorCode::NoFill:
      return "NoFill";
    case AdErrorCode::AdLoadFailed:
      return "AdLoadFailed";
    case AdErrorCode::FullscreenAdAlreadyShowing:
      return "FullscreenAdAlreadyShowing";
    case AdErrorCode::FullscreenAdNotReady:
      return "FullscreenAdNotReady";
    case AdErrorCode::AdDisplayFailed:
      return "AdDisplayFailed";
  }
  // An int cast to the enum, say 7, matches no case and gets the same name as -1.
  return "Unspecified";
}

}  // namespace engine
