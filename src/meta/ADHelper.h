#pragma once

#include <string>
#include <vector>

#include "framework/Singleton.h"
#include "meta/AdType.h"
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
