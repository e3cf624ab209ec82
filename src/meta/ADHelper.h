#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "framework/SavedField.h"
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

  ADHelper();
  void Init();

  RemoveADType GetRemoveADType() const { return m_removeADType; }
  void SetRemoveADType(RemoveADType value) { m_removeADType.Set(value); }
  bool IsBuyBigPackage() const { return m_isBuyBigPackage; }
  void SetIsBuyBigPackage(bool value) { m_isBuyBigPackage.Set(value); }
  // Rewarded actions are granted without an ad.
  bool IsRemoveRewardAD() const;

  // Runs `successAD` once when the rewarded action `type` is granted, never otherwise. First match
  // wins: at once under the NoAds or Plus entitlement; a free spin ticket (Spin only) or a skip-ad
  // ticket is spent and it runs at once; a ready rewarded ad is shown with the type's name as
  // placement and it runs 0.1 s of real time after the ad's reward; else the toast says that no
  // ad is ready. A failed or abandoned ad runs nothing.
  void CheckShowRewardAD(AdType type, const std::function<void()>& successAD, bool showPush);
  // An interstitial at a facility event, when no tutorial runs, the player has no entitlement and
  // the ad facade allows one; otherwise the skip is logged.
  void CheckShowInterAD(InterAdType interAdType, bool canCheckInterPush);
  // No tutorial runs, no entitlement, and the ad facade would show an interstitial.
  bool CheckCanInter() const;
  // The time-bound entitlements end: back to None, and ResetLimitRemove tells the windows.
  void LimitNotAD();

  // Today's count of a capped action; 0 for the others.
  int GetRewardPlusCount(AdType type) const;
  // The capped action reached its daily cap (5 for FreeUpgrade_CEO, 10 for the others).
  bool IsMaxRewardPlusCount(AdType type) const;
  // Adds to a capped action's count and sends RewadPlusCountChange; nothing for the others.
  void AddRewardPlusCount(AdType type, int addCount);
  // At a new local day: every capped action's counter back to 0.
  void ResetRewardPlusCount();

  const std::vector<AdType> limitRewardADList{AdType::Spin, AdType::FreeUpgrade, AdType::FreeUpgradeFactory,
                                              AdType::FreeUpgrade_CEO};

 private:
  static std::string RewardPlusKey(AdType type);
  bool IsLimited(AdType type) const;

  SavedField<RemoveADType> m_removeADType{REMOVE_AD_TYPE, RemoveADType::None};
  SavedField<bool> m_isBuyBigPackage{IS_BUY_BIG_PACKAGE, false};
  // Today's count of every capped action, by kind.
  std::map<AdType, SavedField<int>> m_rewardPlusCounts;
};

}  // namespace rw
