/*
 * Numbers the mission types and ties each to its name for EnumName and EnumParse.
 */
#pragma once

#include "types/EnumNames.h"

namespace rw {

// The numbers have gaps, so they cannot serve as positions in the table below: Earn is 200 but
// sits sixth. EnumParse accepts "200", while "4" falls in a gap and yields nullopt.
enum class MissionType {
  Null = 0,
  UnlockFactory = 1,
  ReachFloor = 2,
  ReachFloorAny = 3,
  PlayTime = 100,
  Earn = 200,
  Spend = 300
};

template <>
struct EnumTraits<MissionType> {
  static constexpr EnumMember<MissionType> members[] = {{MissionType::Null, "Null"},
                                                        {MissionType::UnlockFactory, "UnlockFactory"},
                                                        {MissionType::ReachFloor, "ReachFloor"},
                                                        {MissionType::ReachFloorAny, "ReachFloorAny"},
                                                        {MissionType::PlayTime, "PlayTime"},
                                                        {MissionType::Earn, "Earn"},
                                                        {MissionType::Spend, "Spend"}};
};

}  // namespace rw
