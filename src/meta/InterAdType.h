#pragma once

#include "types/EnumNames.h"

namespace rw {

// The occasions at which an interstitial ad may be shown; the member name is part of its event.
enum class InterAdType {
  UnlockDynamo = 0,
  UnlockDam = 1,
  UnlockTruck = 2,
  UnlockForklift = 3,
  UnlockPort = 4,
  PortCollect = 5,
  GoldItem = 6,
  GetAchievementReward = 7,
  TugboatRankUp = 8,
  UnlockService = 9,
};

template <>
struct EnumTraits<InterAdType> {
  static constexpr EnumMember<InterAdType> members[] = {
      {InterAdType::UnlockDynamo, "UnlockDynamo"},
      {InterAdType::UnlockDam, "UnlockDam"},
      {InterAdType::UnlockTruck, "UnlockTruck"},
      {InterAdType::UnlockForklift, "UnlockForklift"},
      {InterAdType::UnlockPort, "UnlockPort"},
      {InterAdType::PortCollect, "PortCollect"},
      {InterAdType::GoldItem, "GoldItem"},
      {InterAdType::GetAchievementReward, "GetAchievementReward"},
      {InterAdType::TugboatRankUp, "TugboatRankUp"},
      {InterAdType::UnlockService, "UnlockService"},
  };
};

}  // namespace rw
