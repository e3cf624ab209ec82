/*
 * Numbers the rewarded ad placements and pairs each number with its text through an EnumTraits
 * table. This enum is separate from ADType, which ADMgr uses and which differs only in letter
 * case, although both have a GoldDolphin.
 */
#pragma once

#include "types/EnumNames.h"

namespace rw {

// The rewarded actions of the game; the member name is also the ad placement name.
enum class AdType {
  // The values are written out, so a member inserted between two others does not renumber those
  // after it.
  Fly = 0,
  Offline = 1,
  Spin = 2,
  FreeUpgrade = 3,
  FlyReward_Coin = 4,
  FlyReward_DoubleGain = 5,
  FlyReward_AutoCollect = 6,
  Prestige = 7,
  TipGift = 8,
  SkipDamTime = 9,
  FreeUpgradeFactory = 10,
  FreeUnlock_Truck = 11,
  FreeUnlock_Forklift = 12,
  FreeUpgrade_CEO = 13,
  FreeUnlock_FishingSpot = 14,
  Free_GetVIPReward = 15,
  HireADCar = 16,
  FreeUpgrade_Worker = 17,
  UnlockDolphin = 18,
  UnlockMonster = 19,
  UnlockLadderBoat = 20,
  GoldDolphin = 21,
};

template <>
struct EnumTraits<AdType> {
  // Kept by hand beside the enum: a new member left out here still compiles but has no text. Since
  // the text is the placement name, renaming an entry changes the placement it stands for.
  static constexpr EnumMember<AdType> members[] = {
      {AdType::Fly, "Fly"},
      {AdType::Offline, "Offline"},
      {AdType::Spin, "Spin"},
      {AdType::FreeUpgrade, "FreeUpgrade"},
      {AdType::FlyReward_Coin, "FlyReward_Coin"},
      {AdType::FlyReward_DoubleGain, "FlyReward_DoubleGain"},
      {AdType::FlyReward_AutoCollect, "FlyReward_AutoCollect"},
      {AdType::Prestige, "Prestige"},
      {AdType::TipGift, "TipGift"},
      {AdType::SkipDamTime, "SkipDamTime"},
      {AdType::FreeUpgradeFactory, "FreeUpgradeFactory"},
      {AdType::FreeUnlock_Truck, "FreeUnlock_Truck"},
      {AdType::FreeUnlock_Forklift, "FreeUnlock_Forklift"},
      {AdType::FreeUpgrade_CEO, "FreeUpgrade_CEO"},
      {AdType::FreeUnlock_FishingSpot, "FreeUnlock_FishingSpot"},
      {AdType::Free_GetVIPReward, "Free_GetVIPReward"},
      {AdType::HireADCar, "HireADCar"},
      {AdType::FreeUpgrade_Worker, "FreeUpgrade_Worker"},
      {AdType::UnlockDolphin, "UnlockDolphin"},
      {AdType::UnlockMonster, "UnlockMonster"},
      {AdType::UnlockLadderBoat, "UnlockLadderBoat"},
      {AdType::GoldDolphin, "GoldDolphin"},
  };
};

}  // namespace rw
