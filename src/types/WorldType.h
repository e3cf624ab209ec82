#pragma once

#include "types/EnumNames.h"

namespace rw {

// The kind of a world; it decides which facilities the world has.
enum class WorldType {
  Normal = 1,
  Ladder = 2,
  Glacier = 3,
  Fantasy = 4,
  Science = 5,
  Maple = 6,
  Magma = 7,
};

template <>
struct EnumTraits<WorldType> {
  static constexpr EnumMember<WorldType> members[] = {
      {WorldType::Normal, "Normal"},   {WorldType::Ladder, "Ladder"},   {WorldType::Glacier, "Glacier"},
      {WorldType::Fantasy, "Fantasy"}, {WorldType::Science, "Science"}, {WorldType::Maple, "Maple"},
      {WorldType::Magma, "Magma"},
  };
};

}  // namespace rw
