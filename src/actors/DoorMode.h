// How a door opens: one swinging leaf, two, or an animation.
#pragma once

#include "types/EnumNames.h"

namespace rw {

enum class DoorMode { Single = 0, Double = 1, Anim = 2 };

template <>
struct EnumTraits<DoorMode> {
  static constexpr EnumMember<DoorMode> members[] = {
      {DoorMode::Single, "Single"}, {DoorMode::Double, "Double"}, {DoorMode::Anim, "Anim"}};
};

}  // namespace rw
