/*
 * Numbers the CEO skills and lists a name for each, which the helpers in EnumNames.h search to
 * turn a skill into text and back.
 */
#pragma once

#include "types/EnumNames.h"

namespace rw {

enum class CEOSkillType {
  AwayTime = 0,
  AwayProfit = 1,
  UpgradePrice1 = 2,
  UpgradePrice2 = 3,
  AfterProfits = 4,
  FactorTime = 5,
  FloorTime = 6,
  DamProfits = 7,
  DynamoProfits = 8,
  PortProfits = 9,
  FactoryProfits = 10,
  DynamoTime = 11,
  FactorySpend = 12,
  FrontProfits = 13,
};

template <>
struct EnumTraits<CEOSkillType> {
  // A new skill needs its row here too: without one, EnumName would give its number, and EnumParse
  // would accept neither its name nor its number, as both passes walk this table.
  static constexpr EnumMember<CEOSkillType> members[] = {
      {CEOSkillType::AwayTime, "AwayTime"},
      {CEOSkillType::AwayProfit, "AwayProfit"},
      {CEOSkillType::UpgradePrice1, "UpgradePrice1"},
      {CEOSkillType::UpgradePrice2, "UpgradePrice2"},
      {CEOSkillType::AfterProfits, "AfterProfits"},
      {CEOSkillType::FactorTime, "FactorTime"},
      {CEOSkillType::FloorTime, "FloorTime"},
      {CEOSkillType::DamProfits, "DamProfits"},
      {CEOSkillType::DynamoProfits, "DynamoProfits"},
      {CEOSkillType::PortProfits, "PortProfits"},
      {CEOSkillType::FactoryProfits, "FactoryProfits"},
      {CEOSkillType::DynamoTime, "DynamoTime"},
      {CEOSkillType::FactorySpend, "FactorySpend"},
      {CEOSkillType::FrontProfits, "FrontProfits"},
  };
};

}  // namespace rw
