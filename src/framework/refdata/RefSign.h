#pragma once

#include <span>

#include "framework/refdata/RefColumn.h"
#include "framework/refdata/RefRow.h"
#include "types/RewardType.h"

namespace rw {

// One day of the sign-in track. The table is not loaded, so every lookup fails.
struct RefSign : RefRow<RefSign, int> {
  static constexpr const char* kKeyColumn = "Day";

  int Day = 0;
  rw::RewardType RewardType{};
  int RewardNum = 0;

  using RefRow::GetRef;

  static std::span<const RefColumn<RefSign>> Columns() {
    static constexpr RefColumn<RefSign> columns[] = {
        Column<&RefSign::Day>("Day"),
        Column<&RefSign::RewardType>("RewardType"),
        Column<&RefSign::RewardNum>("RewardNum"),
    };
    return columns;
  }
};

}  // namespace rw
