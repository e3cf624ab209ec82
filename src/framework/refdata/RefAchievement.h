/*
 * Describes the achievement table: a keyed row whose fields are paired with column names, so that
 * the typed members and the header text meet in one list.
 */
#pragma once

#include <span>
#include <string>

#include "framework/refdata/RefColumn.h"
#include "framework/refdata/RefRow.h"
#include "types/AchievementType.h"

namespace rw {

// One achievement: what it counts, on which floor, how many, and the profit it gives.
struct RefAchievement : RefRow<RefAchievement, int> {
  static constexpr const char* kKeyColumn = "Index";

  int Index = 0;
  // Qualified because the member has the same name as its type and hides it inside the struct.
  rw::AchievementType AchievementType{};
  std::string Desc;
  int ProductID = 0;
  int Condition = 0;
  float Profit = 0;
  float Difficulty = 0;
  int LadderCondition = 0;

  using RefRow::GetRef;

  static std::span<const RefColumn<RefAchievement>> Columns() {
    // Static, so the returned span stays valid after the call.
    static constexpr RefColumn<RefAchievement> columns[] = {
        Column<&RefAchievement::Index>("Index"),
        Column<&RefAchievement::AchievementType>("AchievementType"),
        Column<&RefAchievement::Desc>("Desc"),
        Column<&RefAchievement::ProductID>("ProductID"),
        Column<&RefAchievement::Condition>("Condition"),
        Column<&RefAchievement::Profit>("Profit"),
        Column<&RefAchievement::Difficulty>("Difficulty"),
        Column<&RefAchievement::LadderCondition>("LadderCondition"),
    };
    return columns;
  }
};

}  // namespace rw
