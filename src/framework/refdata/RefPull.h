#pragma once

#include <span>
#include <string>

#include "framework/refdata/RefColumn.h"
#include "framework/refdata/RefRow.h"
#include "types/PullType.h"

namespace rw {

// One tow-boat upgrade line: what it raises, its texts, highest level and step per level.
struct RefPull : RefRow<RefPull, int> {
  static constexpr const char* kKeyColumn = "Index";

  int Index = 0;
  rw::PullType PullType{};
  std::string Title;
  std::string Desc;
  std::string Icon;
  std::string SmallIcon;
  int MaxLv = 0;
  float Profit = 0;

  // The row of `index`, or nullptr; a missing row is not logged.
  static const RefPull* GetRef(int index) { return cacheMap().Find(index); }

  static std::span<const RefColumn<RefPull>> Columns() {
    static constexpr RefColumn<RefPull> columns[] = {
        Column<&RefPull::Index>("Index"), Column<&RefPull::PullType>("PullType"),
        Column<&RefPull::Title>("Title"), Column<&RefPull::Desc>("Desc"),
        Column<&RefPull::Icon>("Icon"),   Column<&RefPull::SmallIcon>("SmallIcon"),
        Column<&RefPull::MaxLv>("MaxLv"), Column<&RefPull::Profit>("Profit"),
    };
    return columns;
  }
};

}  // namespace rw
