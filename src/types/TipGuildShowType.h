#pragma once

#include "types/EnumNames.h"

namespace rw {

// How a tip guide is chosen: a fixed one or at random.
enum class TipGuildShowType {
  Sigle = 0,
  Random = 1,
};

template <>
struct EnumTraits<TipGuildShowType> {
  static constexpr EnumMember<TipGuildShowType> members[] = {
      {TipGuildShowType::Sigle, "Sigle"},
      {TipGuildShowType::Random, "Random"},
  };
};

}  // namespace rw
