/*
 * Describes the tip gift table: its column list drives the loading of a row, and its rows are
 * found by Index.
 */
#pragma once

#include <span>
#include <string>

#include "framework/refdata/RefColumn.h"
#include "framework/refdata/RefRow.h"
#include "types/TipGiftType.h"

namespace rw {

// One tip gift bubble: what it gives and its texts.
struct RefTipGift : RefRow<RefTipGift, int> {
  static constexpr const char* kKeyColumn = "Index";

  int Index = 0;
  rw::TipGiftType TipGiftType{};
  std::string Icon;
  std::string Title;
  std::string Desc;
  std::string BtnDesc;

  using RefRow::GetRef;

  // The name in quotes is what the table is searched for, so renaming a field is harmless as long
  // as that text still matches the table.
  static std::span<const RefColumn<RefTipGift>> Columns() {
    static constexpr RefColumn<RefTipGift> columns[] = {
        Column<&RefTipGift::Index>("Index"), Column<&RefTipGift::TipGiftType>("TipGiftType"),
        Column<&RefTipGift::Icon>("Icon"),   Column<&RefTipGift::Title>("Title"),
        Column<&RefTipGift::Desc>("Desc"),   Column<&RefTipGift::BtnDesc>("BtnDesc"),
    };
    return columns;
  }
};

}  // namespace rw
