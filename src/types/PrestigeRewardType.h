#pragma once

#include "types/EnumNames.h"

namespace rw {

// What a step of the prestige reward track gives.
enum class PrestigeRewardType {
  Diamond = 0,
  ADTicket = 1,
  SpinTicket = 2,
  CEO = 3,
  CEOPiece = 4,
};

template <>
struct EnumTraits<PrestigeRewardType> {
  static constexpr EnumMember<PrestigeRewardType> members[] = {
      {PrestigeRewardType::Diamond, "Diamond"},       {PrestigeRewardType::ADTicket, "ADTicket"},
      {PrestigeRewardType::SpinTicket, "SpinTicket"}, {PrestigeRewardType::CEO, "CEO"},
      {PrestigeRewardType::CEOPiece, "CEOPiece"},
  };
};

}  // namespace rw
