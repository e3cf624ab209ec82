/*
 * Numbers the four timed ad rewards and pairs each with its name, so that EnumName and EnumParse
 * can turn a reward into text and back.
 */
#pragma once

#include "types/EnumNames.h"

namespace rw {

// The timed ad rewards.
enum class ADType { AutoCollect = 0, DoubleGain = 1, ADCar = 2, GoldDolphin = 3 };

template <>
struct EnumTraits<ADType> {
  static constexpr EnumMember<ADType> members[] = {{ADType::AutoCollect, "AutoCollect"},
                                                   {ADType::DoubleGain, "DoubleGain"},
                                                   {ADType::ADCar, "ADCar"},
                                                   {ADType::GoldDolphin, "GoldDolphin"}};
};

}  // namespace rw
