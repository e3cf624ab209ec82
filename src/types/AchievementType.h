#pragma once

#include "types/EnumNames.h"

namespace rw {

// What an achievement counts.
enum class AchievementType {
  Product = 0,
};

template <>
struct EnumTraits<AchievementType> {
  static constexpr EnumMember<AchievementType> members[] = {
      {AchievementType::Product, "Product"},
  };
};

}  // namespace rw
