// The pool template of a spot opened by ads: a fishing arm, or a spot of the aquatic show.
#pragma once

#include <string>

#include "types/WorldType.h"

namespace rw {

// "Fishing_spot_" + the world kind + "_" + the spot number from 1, in pool folder "Fishing".
inline std::string SpotTemplate(WorldType type, int index) {
  return "Fishing_spot_" + EnumName(type) + "_" + std::to_string(index + 1);
}

}  // namespace rw
