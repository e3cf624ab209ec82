#pragma once

#include <span>

#include "framework/refdata/RefColumn.h"
#include "framework/refdata/RefRow.h"

namespace rw {

// The production speed of a dam floor at one level.
struct RefProduct : RefRow<RefProduct, int> {
  static constexpr const char* kKeyColumn = "Lv";

  int Lv = 0;
  float Speed = 0;

  using RefRow::GetRef;

  static std::span<const RefColumn<RefProduct>> Columns() {
    static constexpr RefColumn<RefProduct> columns[] = {
        Column<&RefProduct::Lv>("Lv"),
        Column<&RefProduct::Speed>("Speed"),
    };
    return columns;
  }
};

}  // namespace rw
