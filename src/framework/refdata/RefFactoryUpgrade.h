/*
 * Describes the factory upgrade table by binding each field to a column name, which the shared row
 * base uses to fill a row.
 */
#pragma once

#include <span>
#include <string>

#include "framework/refdata/RefColumn.h"
#include "framework/refdata/RefRow.h"
#include "types/FactoryUpgradeType.h"

namespace rw {

// One factory upgrade line: what it raises, its texts and its highest level.
struct RefFactoryUpgrade : RefRow<RefFactoryUpgrade, int> {
  // Must name the column that holds Index, the integer under which rows are looked up.
  static constexpr const char* kKeyColumn = "Index";

  int Index = 0;
  // The rw:: prefix is needed because the field has the same name as its enum type.
  rw::FactoryUpgradeType FactoryUpgradeType{};
  std::string Desc1;
  std::string Desc2;
  std::string Icon;
  int MaxLv = 0;
  std::string Title;

  static std::span<const RefColumn<RefFactoryUpgrade>> Columns() {
    // The upgrade kind is read strictly: a name that differs only in letter case fails the row,
    // whereas the other columns are read leniently.
    static constexpr RefColumn<RefFactoryUpgrade> columns[] = {
        Column<&RefFactoryUpgrade::Index>("Index"),
        StrictColumn<&RefFactoryUpgrade::FactoryUpgradeType>("FactoryUpgradeType"),
        Column<&RefFactoryUpgrade::Desc1>("Desc1"),
        Column<&RefFactoryUpgrade::Desc2>("Desc2"),
        Column<&RefFactoryUpgrade::Icon>("Icon"),
        Column<&RefFactoryUpgrade::MaxLv>("MaxLv"),
        Column<&RefFactoryUpgrade::Title>("Title"),
    };
    return columns;
  }
};

}  // namespace rw
