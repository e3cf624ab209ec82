#pragma once

#include "types/EnumNames.h"

namespace rw {

// The kinds of shop item.
enum class ItemType {
  TimeWarp = 0,
  Boost = 1,
};

template <>
struct EnumTraits<ItemType> {
  static constexpr EnumMember<ItemType> members[] = {
      {ItemType::TimeWarp, "TimeWarp"},
      {ItemType::Boost, "Boost"},
  };
};

}  // namespace rw
