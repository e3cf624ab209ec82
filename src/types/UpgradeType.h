#pragma once

#include "types/EnumNames.h"

namespace rw {

// A research line's kind: one copy per world bought with gold, or one for the whole game
// bought with diamonds.
enum class UpgradeType {
  Common = 0,
  Epic = 1,
};

template <>
struct EnumTraits<UpgradeType> {
  static constexpr EnumMember<UpgradeType> members[] = {
      {UpgradeType::Common, "Common"},
      {UpgradeType::Epic, "Epic"},
  };
};

}  // namespace rw
