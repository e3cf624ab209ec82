#pragma once

#include <span>

#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "framework/refdata/RefColumn.h"
#include "framework/refdata/RefRow.h"

namespace rw {

// One generator (or service station of a lock world): when it is offered and where its price
// sits on the master unlock-price curve.
struct RefDynamo : RefRow<RefDynamo, int> {
  static constexpr const char* kKeyColumn = "Index";

  int Index = 0;
  int UnlockIndex = 0;
  int SpendIndex = 0;

  // The row of `index`, or nullptr after logging "Not found dynamo:" with the index.
  static const RefDynamo* GetRefByIndex(int index) {
    const RefDynamo* row = cacheMap().Find(index);
    if (row == nullptr) engine::Log::Error("Not found dynamo:" + engine::IntToText(index));
    return row;
  }

  static std::span<const RefColumn<RefDynamo>> Columns() {
    static constexpr RefColumn<RefDynamo> columns[] = {
        Column<&RefDynamo::Index>("Index"),
        Column<&RefDynamo::UnlockIndex>("UnlockIndex"),
        Column<&RefDynamo::SpendIndex>("SpendIndex"),
    };
    return columns;
  }
};

}  // namespace rw
