#pragma once

#include "types/EnumNames.h"

namespace rw {

// The items whose description text changes with the kind of the world.
enum class DescItemType {
  Generator = 0,
  Forklift = 1,
  Truck = 2,
  UpgradeGenerator = 3,
};

template <>
struct EnumTraits<DescItemType> {
  static constexpr EnumMember<DescItemType> members[] = {
      {DescItemType::Generator, "Generator"},
      {DescItemType::Forklift, "Forklift"},
      {DescItemType::Truck, "Truck"},
      {DescItemType::UpgradeGenerator, "UpgradeGenerator"},
  };
};

}  // namespace rw
