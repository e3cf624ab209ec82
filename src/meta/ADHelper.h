#pragma once

#include <functional>
#include <string>
#include <vector>

#include "framework/Singleton.h"
#include "meta/AdType.h"
#include "meta/InterAdType.h"
#include "meta/RemoveADType.h"

namespace rw {

// The gate of every rewarded action and the daily counters of the capped ones.
class ADHelper : public Singleton<ADHelper> {
 public:
  static constexpr const char* REMOVE_AD_TYPE = "REMOVE_AD_TYPE";
  static constexpr const char* IS_BUY_BIG_PACKAGE = "IS_BUY_BIG_PACKAGE";
  static constexpr int MaxRewardPlusCount = 10;
  static constexpr int MaxRewardCEOCount = 5;

  void Init();

  RemoveADType GetRemoveADType() const { return m_removeADType; }
  void SetRemoveADType(RemoveADType value);
  bool IsBuyBigPackage() const { return m_isBuyBigPackage; }
  void SetIsBuyBigPackage(bool value);
  // Rewarded actions are granted without an ad.
  bool IsRemoveRewardAD() const;

  // Runs `successAD` once when the rewarded action `type` is granted, never otherwise: at once
  // under the NoAds or Plus entitlement, else by spending a skip-ad ticket. There are no rewarded
  // ads to show yet, so without either the player is told that no ad is ready.
  void CheckShowRewardAD(AdType type, const std::function<void()>& successAD, bool showPush);
  // An interstitial at a facility event. None can be shown yet, so outside the tutorial the skip
  // is logged.
  void CheckShowInterAD(InterAdType interAdType, bool canCheckInterPush);

  int GetRewardPlusCount(AdType type) const;
  // At a new local day: every capped action's counter back to 0.
  void ResetRewardPlusCount();

  const std::vector<AdType> limitRewardADList{AdType::Spin, AdType::FreeUpgrade, AdType::FreeUpgradeFactory,
                                              AdType::FreeUpgrade_CEO};

 private:
  static std::string RewardPlusKey(AdType type);

  RemoveADType m_removeADType = RemoveADType::None;
  bool m_isBuyBigPackage = false;
};

}  // namespace rw
