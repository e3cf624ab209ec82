#pragma once

#include "types/EnumNames.h"

namespace rw {

// How the dam floors of a world are modelled.
enum class ShowType {
  SingleMove = 0,
  DoubleMove = 1,
};

template <>
struct EnumTraits<ShowType> {
  static constexpr EnumMember<ShowType> members[] = {
      {ShowType::SingleMove, "SingleMove"},
      {ShowType::DoubleMove, "DoubleMove"},
  };
};

}  // namespace rw
