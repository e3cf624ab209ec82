// The way through a door, which decides the side a passer comes from.
#pragma once

#include "types/EnumNames.h"

namespace rw {

enum class DoorDir { L2R = 0, R2L = 1, U2D = 2, D2U = 3 };

template <>
struct EnumTraits<DoorDir> {
  static constexpr EnumMember<DoorDir> members[] = {
      {DoorDir::L2R, "L2R"}, {DoorDir::R2L, "R2L"}, {DoorDir::U2D, "U2D"}, {DoorDir::D2U, "D2U"}};
};

}  // namespace rw
