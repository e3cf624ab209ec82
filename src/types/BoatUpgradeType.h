#pragma once

#include "types/EnumNames.h"

namespace rw {

// What a port upgrade raises: the number of boats or their income.
enum class BoatUpgradeType {
  Count = 0,
  Income = 1,
};

template <>
struct EnumTraits<BoatUpgradeType> {
  static constexpr EnumMember<BoatUpgradeType> members[] = {
      {BoatUpgradeType::Count, "Count"},
      {BoatUpgradeType::Income, "Income"},
  };
};

}  // namespace rw
