#include "meta/ADHelper.h"

#include "framework/Engine.h"
#include "framework/LocalSave.h"
#include "framework/Send.h"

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

std::string ADHelper::RewardPlusKey(AdType type) { return "Reward_Plus_" + EnumName(type); }

int ADHelper::GetRewardPlusCount(AdType type) const { return LocalSave::GetInt(RewardPlusKey(type), 0); }

void ADHelper::ResetRewardPlusCount() {
  Log::Info("ResetDay");
  for (AdType type : limitRewardADList) LocalSave::SetInt(RewardPlusKey(type), 0);
  Send::SendMsg(SendType::RewadPlusCountChange);
}

}  // namespace rw
