#pragma once

#include "types/EnumNames.h"

namespace rw {

// What a tip gift bubble gives.
enum class TipGiftType {
  None = 0,
  Cash = 1,
  GoldProduct = 2,
};

template <>
struct EnumTraits<TipGiftType> {
  static constexpr EnumMember<TipGiftType> members[] = {
      {TipGiftType::None, "None"},
      {TipGiftType::Cash, "Cash"},
      {TipGiftType::GoldProduct, "GoldProduct"},
  };
};

}  // namespace rw
