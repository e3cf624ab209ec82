#include "meta/ADHelper.h"

#include "engine/core/Format.h"
#include "framework/CurrencyMgr.h"
#include "framework/Engine.h"
#include "framework/LocalSave.h"
#include "framework/Send.h"
#include "framework/refdata/RefLanguage.h"
#include "meta/GuideMgr.h"

namespace rw {

void ADHelper::Init() {
  m_removeADType = LocalSave::GetEnum<RemoveADType>(REMOVE_AD_TYPE, std::string("None"));
  m_isBuyBigPackage = LocalSave::GetBool(IS_BUY_BIG_PACKAGE, false);
}

void ADHelper::SetRemoveADType(RemoveADType value) {
  m_removeADType = value;
  LocalSave::SetEnum(REMOVE_AD_TYPE, value);
}

void ADHelper::SetIsBuyBigPackage(bool value) {
  m_isBuyBigPackage = value;
  LocalSave::SetBool(IS_BUY_BIG_PACKAGE, value);
}

bool ADHelper::IsRemoveRewardAD() const {
  return m_removeADType == RemoveADType::NoAds || m_removeADType == RemoveADType::Plus;
}

void ADHelper::CheckShowRewardAD(AdType /*type*/, const std::function<void()>& successAD, bool /*showPush*/) {
  if (IsRemoveRewardAD()) {
    if (successAD) successAD();
    return;
  }
  CurrencyMgr& wallet = CurrencyMgr::Instance();
  if (wallet.SkipADTicket() > 0) {
    wallet.SetSkipADTicket(wallet.SkipADTicket() - 1);
    if (successAD) successAD();
    return;
  }
  Log::Info(RefLanguage::GetValue("No Ad Ready!"));
}

void ADHelper::CheckShowInterAD(InterAdType /*interAdType*/, bool /*canCheckInterPush*/) {
  if (GuideMgr::Instance().IsGuide()) return;
  Log::Info(Format("【Skip Inter! IsRemoveAD_{0}:InterTime_{1}", EnumName(m_removeADType), false));
}

std::string ADHelper::RewardPlusKey(AdType type) { return "Reward_Plus_" + EnumName(type); }

int ADHelper::GetRewardPlusCount(AdType type) const { return LocalSave::GetInt(RewardPlusKey(type), 0); }

void ADHelper::ResetRewardPlusCount() {
  Log::Info("ResetDay");
  for (AdType type : limitRewardADList) LocalSave::SetInt(RewardPlusKey(type), 0);
  Send::SendMsg(SendType::RewadPlusCountChange);
}

}  // namespace rw
