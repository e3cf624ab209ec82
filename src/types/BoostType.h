/*
 * Pairs each income boost with a name, so that EnumName and EnumParse can convert between the two.
 */
#pragma once

#include "types/EnumNames.h"

namespace rw {

// The income boosts, by multiple.
enum class BoostType {
  // The numbers are positions, not multiples: EnumParse turns "3" into Boost_x10, while "10"
  // matches no member and yields nullopt.
  Boost_x2 = 0,
  Boost_x4 = 1,
  Boost_x5 = 2,
  Boost_x10 = 3,
  Boost_x20 = 4,
  Boost_x50 = 5,
  Boost_x100 = 6,
  Boost_x500 = 7,
  Boost_x1000 = 8,
};

template <>
struct EnumTraits<BoostType> {
  static constexpr EnumMember<BoostType> members[] = {
      {BoostType::Boost_x2, "Boost_x2"},       {BoostType::Boost_x4, "Boost_x4"},
      {BoostType::Boost_x5, "Boost_x5"},       {BoostType::Boost_x10, "Boost_x10"},
      {BoostType::Boost_x20, "Boost_x20"},     {BoostType::Boost_x50, "Boost_x50"},
      {BoostType::Boost_x100, "Boost_x100"},   {BoostType::Boost_x500, "Boost_x500"},
      {BoostType::Boost_x1000, "Boost_x1000"},
  };
};

}  // namespace rw
