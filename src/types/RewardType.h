#pragma once

#include "types/EnumNames.h"

namespace rw {

// What a mission, spin or sign-in reward pays.
enum class RewardType {
  Coin = 0,
  Item = 1,
  Diamond = 2,
};

template <>
struct EnumTraits<RewardType> {
  static constexpr EnumMember<RewardType> members[] = {
      {RewardType::Coin, "Coin"},
      {RewardType::Item, "Item"},
      {RewardType::Diamond, "Diamond"},
  };
};

}  // namespace rw
