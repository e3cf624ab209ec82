/*
 * Defines the ordered levels of the entitlement and the table that ties each one to its name as
 * text.
 */
#pragma once

#include "types/EnumNames.h"

namespace rw {

// The player's no-ads entitlement.
enum class RemoveADType { None = 0, NoForceAds7 = 1, NoForceAds = 2, NoAds = 3, Plus = 4 };

// The rows are written by hand, so a new level needs its own row here too.
template <>
struct EnumTraits<RemoveADType> {
  static constexpr EnumMember<RemoveADType> members[] = {{RemoveADType::None, "None"},
                                                         {RemoveADType::NoForceAds7, "NoForceAds7"},
                                                         {RemoveADType::NoForceAds, "NoForceAds"},
                                                         {RemoveADType::NoAds, "NoAds"},
                                                         {RemoveADType::Plus, "Plus"}};
};

}  // namespace rw
