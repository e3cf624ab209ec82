#pragma once

#include "types/EnumNames.h"

namespace rw {

// What a shop item is unlocked with.
enum class UnLockType {
  None = 0,
  Gold = 1,
  Task = 2,
  Diamond = 3,
};

template <>
struct EnumTraits<UnLockType> {
  static constexpr EnumMember<UnLockType> members[] = {
      {UnLockType::None, "None"},
      {UnLockType::Gold, "Gold"},
      {UnLockType::Task, "Task"},
      {UnLockType::Diamond, "Diamond"},
  };
};

}  // namespace rw
