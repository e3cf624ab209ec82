#pragma once

#include "types/EnumNames.h"

namespace rw {

// What a tow-boat upgrade raises: the number of tow boats, their speed or their profit.
enum class PullType {
  Count = 0,
  Speed = 1,
  Profit = 2,
};

template <>
struct EnumTraits<PullType> {
  static constexpr EnumMember<PullType> members[] = {
      {PullType::Count, "Count"},
      {PullType::Speed, "Speed"},
      {PullType::Profit, "Profit"},
  };
};

}  // namespace rw
