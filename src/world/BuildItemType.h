#pragma once

#include "types/EnumNames.h"

namespace rw {

// The kind of a construction piece.
enum class BuildItemType { Wood = 0, Sand = 1, Stone = 2 };

template <>
struct EnumTraits<BuildItemType> {
  static constexpr EnumMember<BuildItemType> members[] = {
      {BuildItemType::Wood, "Wood"}, {BuildItemType::Sand, "Sand"}, {BuildItemType::Stone, "Stone"}};
};

}  // namespace rw
