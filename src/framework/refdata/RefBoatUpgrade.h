/*
 * Binds the port upgrade table's columns to typed fields, keyed by the integer Index. The upgrade
 * type is bound with StrictColumn and the other fields with Column.
 */
#pragma once

#include <span>
#include <string>

#include "framework/refdata/RefColumn.h"
#include "framework/refdata/RefRow.h"
#include "types/BoatUpgradeType.h"

namespace rw {

// One port upgrade line: what it raises, its texts and its highest level.
struct RefBoatUpgrade : RefRow<RefBoatUpgrade, int> {
  static constexpr const char* kKeyColumn = "Index";

  int Index = 0;
  rw::BoatUpgradeType BoatUpgradeType{};
  std::string Icon;
  std::string Desc1;
  std::string Desc2;
  int MaxLv = 0;

  static std::span<const RefColumn<RefBoatUpgrade>> Columns() {
    // Pairs go by name: the text must match the table's header, and a new field needs its own
    // entry here to get a column.
    static constexpr RefColumn<RefBoatUpgrade> columns[] = {
        Column<&RefBoatUpgrade::Index>("Index"),
        StrictColumn<&RefBoatUpgrade::BoatUpgradeType>("BoatUpgradeType"),
        Column<&RefBoatUpgrade::Icon>("Icon"),
        Column<&RefBoatUpgrade::Desc1>("Desc1"),
        Column<&RefBoatUpgrade::Desc2>("Desc2"),
        Column<&RefBoatUpgrade::MaxLv>("MaxLv"),
    };
    return columns;
  }
};

}  // namespace rw
