#include "meta/ADHelper.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "framework/CurrencyMgr.h"
#include "framework/Send.h"
#include "framework/refdata/RefLanguage.h"
#include "meta/GuideMgr.h"

namespace rw {

ADHelper::ADHelper() {
  for (AdType type : limitRewardADList) m_rewardPlusCounts.try_emplace(type, RewardPlusKey(type), 0);
}

void ADHelper::Init() {
  m_removeADType.Load();
  m_isBuyBigPackage.Load();
  for (auto& [type, count] : m_rewardPlusCounts) count.Load();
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
  engine::Log::Info(RefLanguage::GetValue("No Ad Ready!"));
}

void ADHelper::CheckShowInterAD(InterAdType /*interAdType*/, bool /*canCheckInterPush*/) {
  if (GuideMgr::Instance().IsGuide()) return;
  engine::Log::Info(
      engine::Format("【Skip Inter! IsRemoveAD_{0}:InterTime_{1}", EnumName(m_removeADType.Get()), false));
}

std::string ADHelper::RewardPlusKey(AdType type) { return "Reward_Plus_" + EnumName(type); }

int ADHelper::GetRewardPlusCount(AdType type) const {
  auto count = m_rewardPlusCounts.find(type);
  return count != m_rewardPlusCounts.end() ? count->second.Get() : 0;
}

void ADHelper::ResetRewardPlusCount() {
  engine::Log::Info("ResetDay");
  for (AdType type : limitRewardADList) m_rewardPlusCounts.at(type).Set(0);
  Send::SendMsg(SendType::RewadPlusCountChange);
}

}  // namespace rw
