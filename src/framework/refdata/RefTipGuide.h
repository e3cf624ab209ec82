#pragma once

#include <span>
#include <string>

#include "framework/refdata/RefColumn.h"
#include "framework/refdata/RefRow.h"
#include "types/TipGuideType.h"
#include "types/TipGuildShowType.h"

namespace rw {

// One tip guide bubble: where it leads, its texts, how it is chosen and how long it shows.
struct RefTipGuide : RefRow<RefTipGuide, int> {
  static constexpr const char* kKeyColumn = "Index";

  int Index = 0;
  rw::TipGuideType TipGuideType{};
  std::string IconStr;
  std::string Desc;
  rw::TipGuildShowType TipGuildShowType{};
  float Time = 0;

  using RefRow::GetRef;

  static std::span<const RefColumn<RefTipGuide>> Columns() {
    static constexpr RefColumn<RefTipGuide> columns[] = {
        Column<&RefTipGuide::Index>("Index"),
        Column<&RefTipGuide::TipGuideType>("TipGuideType"),
        Column<&RefTipGuide::IconStr>("IconStr"),
        Column<&RefTipGuide::Desc>("Desc"),
        Column<&RefTipGuide::TipGuildShowType>("TipGuildShowType"),
        Column<&RefTipGuide::Time>("Time"),
    };
    return columns;
  }
};

}  // namespace rw
