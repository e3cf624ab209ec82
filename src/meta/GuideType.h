#pragma once

#include "types/EnumNames.h"

namespace rw {

// The steps of the main tutorial.
enum class GuideType {
  StartGuide = 0,
  ClickDamTip = 1,
  FinishGuide = 2,
};

template <>
struct EnumTraits<GuideType> {
  static constexpr EnumMember<GuideType> members[] = {
      {GuideType::StartGuide, "StartGuide"},
      {GuideType::ClickDamTip, "ClickDamTip"},
      {GuideType::FinishGuide, "FinishGuide"},
  };
};

}  // namespace rw
