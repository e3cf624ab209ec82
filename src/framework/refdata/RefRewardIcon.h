#pragma once

#include <span>
#include <string>

#include "framework/refdata/RefColumn.h"
#include "framework/refdata/RefRow.h"
#include "types/PrestigeRewardType.h"

namespace rw {

// The icon of one prestige reward kind.
struct RefRewardIcon : RefRow<RefRewardIcon, int> {
  static constexpr const char* kKeyColumn = "Index";

  int Index = 0;
  rw::PrestigeRewardType PrestigeRewardType{};
  std::string Icon;

  // The first row, in table order, of reward kind `kind`; nullptr, without a log, when none is.
  static const RefRewardIcon* GetRef(rw::PrestigeRewardType kind) {
    for (const auto& [index, row] : cacheMap()) {
      if (row->PrestigeRewardType == kind) return row.get();
    }
    return nullptr;
  }

  static std::span<const RefColumn<RefRewardIcon>> Columns() {
    static constexpr RefColumn<RefRewardIcon> columns[] = {
        Column<&RefRewardIcon::Index>("Index"),
        StrictColumn<&RefRewardIcon::PrestigeRewardType>("PrestigeRewardType"),
        Column<&RefRewardIcon::Icon>("Icon"),
    };
    return columns;
  }
};

}  // namespace rw
