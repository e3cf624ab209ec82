/*
 * Binds the Index, Title and Desc columns to the fields of one row object, keyed by the integer
 * Index.
 */
#pragma once

#include <span>
#include <string>

#include "framework/refdata/RefColumn.h"
#include "framework/refdata/RefRow.h"

namespace rw {

// One news tip: its title and text.
struct RefTipNews : RefRow<RefTipNews, int> {
  static constexpr const char* kKeyColumn = "Index";

  int Index = 0;
  std::string Title;
  std::string Desc;

  using RefRow::GetRef;

  static std::span<const RefColumn<RefTipNews>> Columns() {
    // Static, because the returned span only points at this array and owns nothing.
    static constexpr RefColumn<RefTipNews> columns[] = {
        Column<&RefTipNews::Index>("Index"),
        Column<&RefTipNews::Title>("Title"),
        Column<&RefTipNews::Desc>("Desc"),
    };
    return columns;
  }
};

}  // namespace rw
