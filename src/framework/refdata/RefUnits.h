#pragma once

#include <span>
#include <string>

#include "framework/refdata/RefColumn.h"
#include "framework/refdata/RefRow.h"

namespace rw {

// One step of a thousand in short number texts and its unit suffix.
struct RefUnits : RefRow<RefUnits, int> {
  static constexpr const char* kKeyColumn = "UnitsID";

  int UnitsID = 0;
  std::string Part;

  using RefRow::GetRef;

  static std::span<const RefColumn<RefUnits>> Columns() {
    static constexpr RefColumn<RefUnits> columns[] = {
        Column<&RefUnits::UnitsID>("UnitsID"),
        Column<&RefUnits::Part>("Part"),
    };
    return columns;
  }
};

}  // namespace rw
