/*
 * Maps one table row to an upgrade record, pairing ten named columns with its fields under an
 * integer key.
 */
#pragma once

#include <span>
#include <string>

#include "framework/refdata/RefColumn.h"
#include "framework/refdata/RefRow.h"
#include "types/ProfitType.h"
#include "types/UpgradeType.h"

namespace rw {

// One research line: its kind, texts, price curve, bonus per level and highest level.
struct RefUpgrade : RefRow<RefUpgrade, int> {
  static constexpr const char* kKeyColumn = "Index";

  int Index = 0;
  // Qualified with the namespace, since the field takes the enum's own name and hides it inside
  // the struct.
  rw::UpgradeType UpgradeType{};
  std::string Name;
  std::string Icon;
  std::string Desc;
  int BaseCost = 0;
  float Profit = 0;
  rw::ProfitType ProfitType{};
  int Max = 0;
  float GrindRate = 0;

  using RefRow::GetRef;

  static std::span<const RefColumn<RefUpgrade>> Columns() {
    // Each text must equal the table's column name exactly, case included, because TableHeader
    // finds names by plain string comparison.
    static constexpr RefColumn<RefUpgrade> columns[] = {
        Column<&RefUpgrade::Index>("Index"),   Column<&RefUpgrade::UpgradeType>("UpgradeType"),
        Column<&RefUpgrade::Name>("Name"),     Column<&RefUpgrade::Icon>("Icon"),
        Column<&RefUpgrade::Desc>("Desc"),     Column<&RefUpgrade::BaseCost>("BaseCost"),
        Column<&RefUpgrade::Profit>("Profit"), Column<&RefUpgrade::ProfitType>("ProfitType"),
        Column<&RefUpgrade::Max>("Max"),       Column<&RefUpgrade::GrindRate>("GrindRate"),
    };
    return columns;
  }
};

}  // namespace rw
