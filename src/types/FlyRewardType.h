#pragma once

#include "types/EnumNames.h"

namespace rw {

// What the floating bonus offers: Free Cash, a period of auto collect, or a period of double gain.
enum class FlyRewardType { Coin = 0, AutoCollect = 1, DoubleGain = 2 };

template <>
struct EnumTraits<FlyRewardType> {
  static constexpr EnumMember<FlyRewardType> members[] = {{FlyRewardType::Coin, "Coin"},
                                                          {FlyRewardType::AutoCollect, "AutoCollect"},
                                                          {FlyRewardType::DoubleGain, "DoubleGain"}};
};

}  // namespace rw
