/*
 * Decides whether a rewarded action is granted and whether an interstitial may show, and keeps the
 * counters of the capped actions. The entitlement and the counters are saved fields, which Init
 * loads. CheckShowRewardAD neither tests nor raises a counter: that is left to
 * IsMaxRewardPlusCount and AddRewardPlusCount.
 */
#include "meta/ADHelper.h"

#include <algorithm>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "framework/CurrencyMgr.h"
#include "framework/Send.h"
#include "framework/refdata/RefLanguage.h"
#include "meta/GuideMgr.h"
#include "meta/SpinMgr.h"
#include "sdk/ads/AdManager.h"
#include "sdk/core/SDKBundle.h"
#include "ui/QVMsgTipWindow.h"

namespace rw {

ADHelper::ADHelper() {
  // Gives each capped type its entry up front, so the at() calls further down always find one.
  for (AdType type : limitRewardADList) m_rewardPlusCounts.try_emplace(type, RewardPlusKey(type), 0);
}

void ADHelper::Init() {
  m_removeADType.Load();
  m_isBuyBigPackage.Load();
  for (auto& [type, count] : m_rewardPlusCounts) count.Load();
}

bool ADHelper::IsRemoveRewardAD() const {
  // NoForceAds7 is not enough here, although it does stop interstitials, which need None.
  return m_removeADType == RemoveADType::NoAds || m_removeADType == RemoveADType::Plus;
}

void ADHelper::CheckShowRewardAD(AdType type, const std::function<void()>& successAD, bool /*showPush*/) {
  // Holds successAD by reference, so it is called only before this method returns; the ad path
  // hands over successAD itself.
  auto complete = [&successAD] {
    if (successAD) successAD();
  };
  if (IsRemoveRewardAD()) {
    complete();
    return;
  }
  SpinMgr& spin = SpinMgr::Instance();
  // With 1 free spin ticket and 2 skip-ad tickets, a first spin leaves 0 and 2, a second 0 and 1.
  if (type == AdType::Spin && spin.FreeSpinTicket() > 0) {
    spin.SetFreeSpinTicket(spin.FreeSpinTicket() - 1);
    complete();
    return;
  }
  CurrencyMgr& wallet = CurrencyMgr::Instance();
  if (wallet.SkipADTicket() > 0) {
    wallet.SetSkipADTicket(wallet.SkipADTicket() - 1);
    complete();
    return;
  }
  Quenvar::AdManager& ads = Quenvar::AdManager::Instance();
  if (ads.IsRewardADReady()) {
    ads.ShowRewardAD(EnumName(type), successAD);
    return;
  }
  // The log line tells a headless run why nothing was granted.
  engine::Log::Info(RefLanguage::GetValue("No Ad Ready!"));
  if (QVMsgTipWindow* toast = QVMsgTipWindow::Instance()) toast->ShowNoAdTip();
}

void ADHelper::CheckShowInterAD(InterAdType interAdType, bool /*canCheckInterPush*/) {
  if (GuideMgr::Instance().IsGuide()) return;
  Quenvar::AdManager& ads = Quenvar::AdManager::Instance();
  // Asked before the test because the skip line logs the answer too.
  const bool canShow = ads.IsInterstitialCanShow();
  if (m_removeADType == RemoveADType::None && canShow) {
    ads.ShowInterstitialAD();
    Quenvar::Bundles::SDKBundle::TrackCustomEvent(
        "ad_aa_Total_Event",
        {engine::Format("ad_aa_Interstitial_Showed:ad_{0}_Interstitial_Showed", EnumName(interAdType))});
    return;
  }
  engine::Log::Info(
      engine::Format("【Skip Inter! IsRemoveAD_{0}:InterTime_{1}", EnumName(m_removeADType.Get()), canShow));
}

bool ADHelper::CheckCanInter() const {
  return !GuideMgr::Instance().IsGuide() && m_removeADType == RemoveADType::None &&
         Quenvar::AdManager::Instance().IsInterstitialCanShow();
}

void ADHelper::LimitNotAD() {
  // Plus is kept, and with None there is nothing to end, so no message goes out.
  if (m_removeADType != RemoveADType::NoForceAds7 && m_removeADType != RemoveADType::NoAds) return;
  SetRemoveADType(RemoveADType::None);
  Send::SendMsg(SendType::ResetLimitRemove);
}

std::string ADHelper::RewardPlusKey(AdType type) { return "Reward_Plus_" + EnumName(type); }

bool ADHelper::IsLimited(AdType type) const {
  return std::find(limitRewardADList.begin(), limitRewardADList.end(), type) != limitRewardADList.end();
}

int ADHelper::GetRewardPlusCount(AdType type) const {
  auto count = m_rewardPlusCounts.find(type);
  return count != m_rewardPlusCounts.end() ? count->second.Get() : 0;
}

bool ADHelper::IsMaxRewardPlusCount(AdType type) const {
  if (!IsLimited(type)) return false;
  // Uses >= because a count can pass its cap: 9 plus 2 is stored as 11. At 5, FreeUpgrade_CEO is
  // full while Spin is not.
  return GetRewardPlusCount(type) >=
         (type == AdType::FreeUpgrade_CEO ? MaxRewardCEOCount : MaxRewardPlusCount);
}

void ADHelper::AddRewardPlusCount(AdType type, int addCount) {
  if (!IsLimited(type)) return;
  SavedField<int>& count = m_rewardPlusCounts.at(type);
  count.Set(count.Get() + addCount);
  Send::SendMsg(SendType::RewadPlusCountChange);
}

void ADHelper::ResetRewardPlusCount() {
  engine::Log::Info("ResetDay");
  for (AdType type : limitRewardADList) m_rewardPlusCounts.at(type).Set(0);
  // Sent once, after all counters are back to 0, so no listener sees a half-reset set.
  Send::SendMsg(SendType::RewadPlusCountChange);
}

}  // namespace rw
