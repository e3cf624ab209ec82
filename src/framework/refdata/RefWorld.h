#pragma once

#include <span>
#include <string>

#include "framework/refdata/RefColumn.h"
#include "framework/refdata/RefRow.h"
#include "types/ShowType.h"
#include "types/WorldType.h"

namespace rw {

// One configured world: its place in the list, the name of its scene template and its kind.
// Readers walk the rows in table order; the row count is the number of worlds in a round.
struct RefWorld : RefRow<RefWorld, int> {
  static constexpr const char* kKeyColumn = "Index";

  int Index = 0;
  std::string Name;
  rw::WorldType WorldType{};
  rw::ShowType ShowType{};

  static std::span<const RefColumn<RefWorld>> Columns() {
    static constexpr RefColumn<RefWorld> columns[] = {
        Column<&RefWorld::Index>("Index"),
        Column<&RefWorld::Name>("Name"),
        StrictColumn<&RefWorld::WorldType>("WorldType"),
        StrictColumn<&RefWorld::ShowType>("ShowType"),
    };
    return columns;
  }
};

}  // namespace rw
