/*
 * Ties the boost table's columns to fields, with Index as the integer key. The list is built at
 * compile time and shared by all callers of Columns.
 */
#pragma once

#include <span>
#include <string>

#include "framework/refdata/RefColumn.h"
#include "framework/refdata/RefRow.h"
#include "types/BoostType.h"

namespace rw {

// One income boost: its multiple, its duration in seconds and its icon.
struct RefBoost : RefRow<RefBoost, int> {
  static constexpr const char* kKeyColumn = "Index";

  int Index = 0;
  rw::BoostType BoostType{};
  // A float, so a boost may be fractional, such as 1.5.
  float Multiple = 0;
  int Time = 0;
  std::string IconStr;

  using RefRow::GetRef;

  static std::span<const RefColumn<RefBoost>> Columns() {
    static constexpr RefColumn<RefBoost> columns[] = {
        Column<&RefBoost::Index>("Index"),       Column<&RefBoost::BoostType>("BoostType"),
        Column<&RefBoost::Multiple>("Multiple"), Column<&RefBoost::Time>("Time"),
        Column<&RefBoost::IconStr>("IconStr"),
    };
    return columns;
  }
};

}  // namespace rw
