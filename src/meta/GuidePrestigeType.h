/*
 * Numbers the prestige tutorial's steps and names them as text; GuideMgr starts at None.
 */
#pragma once

#include "types/EnumNames.h"

namespace rw {

// The steps of the prestige tutorial.
enum class GuidePrestigeType {
  None = 0,
  ClickAchievement = 1,
  WaitWindow = 2,
  ClickReward = 3,
  GetFreeReward = 4,
  FinishGuide = 5,
};

template <>
struct EnumTraits<GuidePrestigeType> {
  // Each text repeats its member's spelling, so a renamed step needs its text changed by hand as
  // well.
  static constexpr EnumMember<GuidePrestigeType> members[] = {
      {GuidePrestigeType::None, "None"},
      {GuidePrestigeType::ClickAchievement, "ClickAchievement"},
      {GuidePrestigeType::WaitWindow, "WaitWindow"},
      {GuidePrestigeType::ClickReward, "ClickReward"},
      {GuidePrestigeType::GetFreeReward, "GetFreeReward"},
      {GuidePrestigeType::FinishGuide, "FinishGuide"},
  };
};

}  // namespace rw
