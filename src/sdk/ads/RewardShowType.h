// Why an interstitial on screen stands in for a rewarded ad.
#pragma once

namespace Quenvar::Bundles {

// NotReady: no rewarded ad could be shown. HighEcpm: the interstitial pays more.
enum class RewardShowType : int { None = 0, Reward = 1, NotReady = 2, HighEcpm = 3 };

inline const char* RewardShowTypeName(RewardShowType type) {
  switch (type) {
    case RewardShowType::None:
      return "None";
    case RewardShowType::Reward:
      return "Reward";
    case RewardShowType::NotReady:
      return "NotReady";
    case RewardShowType::HighEcpm:
      return "HighEcpm";
  }
  return "None";
}

}  // namespace Quenvar::Bundles
