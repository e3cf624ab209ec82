/*
 * Lays out the CEO table as one row type keyed by Index, with texts, numbers and one enum. The
 * column list names the header text for each field, and CEOType is its only StrictColumn entry.
 */
#pragma once

#include <span>
#include <string>

#include "framework/refdata/RefColumn.h"
#include "framework/refdata/RefRow.h"
#include "types/CEOType.h"

namespace rw {

// One CEO: texts, skills (comma-separated RefCEOSkill indices), draw weight, cost, building and
// how the CEO is obtained.
struct RefCEO : RefRow<RefCEO, int> {
  static constexpr const char* kKeyColumn = "Index";

  int Index = 0;
  std::string Name;
  // Kept as the raw cell text, such as "3,7"; nothing in this struct splits it into indices.
  std::string Skills;
  int Probability = 0;
  int Cost = 0;
  std::string Icon;
  std::string Desc;
  int BuildingID = 0;
  std::string BuildingName;
  rw::CEOType CEOType{};

  using RefRow::GetRef;

  static std::span<const RefColumn<RefCEO>> Columns() {
    static constexpr RefColumn<RefCEO> columns[] = {
        Column<&RefCEO::Index>("Index"),
        Column<&RefCEO::Name>("Name"),
        Column<&RefCEO::Skills>("Skills"),
        Column<&RefCEO::Probability>("Probability"),
        Column<&RefCEO::Cost>("Cost"),
        Column<&RefCEO::Icon>("Icon"),
        Column<&RefCEO::Desc>("Desc"),
        Column<&RefCEO::BuildingID>("BuildingID"),
        Column<&RefCEO::BuildingName>("BuildingName"),
        StrictColumn<&RefCEO::CEOType>("CEOType"),
    };
    return columns;
  }
};

}  // namespace rw
