/*
 * Lists the ways to obtain a CEO with the names that text is matched against; "Piece" and "3" both
 * parse to Piece.
 */
#pragma once

#include "types/EnumNames.h"

namespace rw {

// How a CEO is obtained.
enum class CEOType {
  Normal = 0,
  VIP = 1,
  Reward = 2,
  Piece = 3,
  Package = 4,
};

template <>
struct EnumTraits<CEOType> {
  static constexpr EnumMember<CEOType> members[] = {
      {CEOType::Normal, "Normal"}, {CEOType::VIP, "VIP"},         {CEOType::Reward, "Reward"},
      {CEOType::Piece, "Piece"},   {CEOType::Package, "Package"},
  };
};

}  // namespace rw
