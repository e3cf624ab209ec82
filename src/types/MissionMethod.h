#pragma once

#include "types/EnumNames.h"

namespace rw {

// Whether a mission counts over all worlds or in one world.
enum class MissionMethod {
  Global = 0,
  Single = 1,
};

template <>
struct EnumTraits<MissionMethod> {
  static constexpr EnumMember<MissionMethod> members[] = {
      {MissionMethod::Global, "Global"},
      {MissionMethod::Single, "Single"},
  };
};

}  // namespace rw
