/*
 * Describes the mission table; the shared row base reads the listed columns into a row and
 * supplies the logged lookup by mission id.
 */
#pragma once

#include <span>
#include <string>

#include "framework/refdata/RefColumn.h"
#include "framework/refdata/RefRow.h"
#include "types/MissionMethod.h"
#include "types/MissionType.h"
#include "types/RewardType.h"

namespace rw {

// One mission: what it counts, where, the goal, its text and its reward.
struct RefMission : RefRow<RefMission, int> {
  static constexpr const char* kKeyColumn = "MissionId";

  int MissionId = 0;
  // The braces start each enum field at its zero value until its column is read.
  rw::MissionType MissionType{};
  rw::MissionMethod MissionMethod{};
  int FactorId = 0;
  int Condition = 0;
  std::string Desc;
  rw::RewardType RewardType{};
  int RewardValue = 0;

  using RefRow::GetRef;

  static std::span<const RefColumn<RefMission>> Columns() {
    // Columns are read in this order, and a field left out would keep its default. The enum names
    // here match in any letter case, unlike those of a StrictColumn.
    static constexpr RefColumn<RefMission> columns[] = {
        Column<&RefMission::MissionId>("MissionId"),         Column<&RefMission::MissionType>("MissionType"),
        Column<&RefMission::MissionMethod>("MissionMethod"), Column<&RefMission::FactorId>("FactorId"),
        Column<&RefMission::Condition>("Condition"),         Column<&RefMission::Desc>("Desc"),
        Column<&RefMission::RewardType>("RewardType"),       Column<&RefMission::RewardValue>("RewardValue"),
    };
    return columns;
  }
};

}  // namespace rw
