/*
 * Names the factory upgrades for conversion to and from text; EnumParse needs the exact letter
 * case, while EnumParseIgnoreCase also takes "truckcapacity".
 */
#pragma once

#include "types/EnumNames.h"

namespace rw {

// What a factory upgrade raises.
enum class FactoryUpgradeType {
  AddIncome = 0,
  TruckCapacity = 1,
  ForkliftCapacity = 2,
};

template <>
struct EnumTraits<FactoryUpgradeType> {
  static constexpr EnumMember<FactoryUpgradeType> members[] = {
      {FactoryUpgradeType::AddIncome, "AddIncome"},
      {FactoryUpgradeType::TruckCapacity, "TruckCapacity"},
      {FactoryUpgradeType::ForkliftCapacity, "ForkliftCapacity"},
  };
};

}  // namespace rw
