/*
 * Numbers the research improvements and gives each the name used for text conversion.
 */
#pragma once

#include "types/EnumNames.h"

namespace rw {

// What a research line improves.
enum class ProfitType {
  ConveyorSpeed = 0,
  ProductPrice = 1,
  Efficiency = 2,
  Revenue = 3,
  AutoCollectTime = 4,
  BoostTime = 5,
  ResearchCost = 6,
  GoldProduct = 7,
  FreeCash = 8,
};

template <>
struct EnumTraits<ProfitType> {
  // EnumParse compares names first and numbers second, so "Revenue" and "3" both give Revenue and
  // "9" gives nullopt. After a string is renamed here, text holding the old name no longer parses.
  static constexpr EnumMember<ProfitType> members[] = {
      {ProfitType::ConveyorSpeed, "ConveyorSpeed"},
      {ProfitType::ProductPrice, "ProductPrice"},
      {ProfitType::Efficiency, "Efficiency"},
      {ProfitType::Revenue, "Revenue"},
      {ProfitType::AutoCollectTime, "AutoCollectTime"},
      {ProfitType::BoostTime, "BoostTime"},
      {ProfitType::ResearchCost, "ResearchCost"},
      {ProfitType::GoldProduct, "GoldProduct"},
      {ProfitType::FreeCash, "FreeCash"},
  };
};

}  // namespace rw
