/*
 * Describes the spin table, whose rows the shared base fills column by column and finds by Index.
 */
#pragma once

#include <span>

#include "framework/refdata/RefColumn.h"
#include "framework/refdata/RefRow.h"
#include "types/RewardType.h"

namespace rw {

// One field of the spin wheel: its reward and draw weight.
struct RefSpin : RefRow<RefSpin, int> {
  static constexpr const char* kKeyColumn = "Index";

  int Index = 0;
  rw::RewardType RewardType{};
  int Value = 0;
  int Probability = 0;

  using RefRow::GetRef;

  static std::span<const RefColumn<RefSpin>> Columns() {
    // The array is static, so the returned span stays valid after the call; a plain local array
    // would leave it dangling.
    static constexpr RefColumn<RefSpin> columns[] = {
        Column<&RefSpin::Index>("Index"),
        Column<&RefSpin::RewardType>("RewardType"),
        Column<&RefSpin::Value>("Value"),
        Column<&RefSpin::Probability>("Probability"),
    };
    return columns;
  }
};

}  // namespace rw
