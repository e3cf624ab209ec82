#pragma once

#include <span>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "framework/refdata/RefColumn.h"
#include "framework/refdata/RefRow.h"

namespace rw {

// One dam floor: its construction time in minutes and the resources it is built from, as
// comma-separated resource numbers in build order.
struct RefFloor : RefRow<RefFloor, int> {
  static constexpr const char* kKeyColumn = "Index";

  int Index = 0;
  float WaitTime = 0;
  std::string BuildResoures;

  // The row of `index`, or nullptr after logging "Not found floor:" with the index.
  static const RefFloor* GetRef(int index) {
    const RefFloor* row = cacheMap().Find(index);
    if (row == nullptr) engine::Log::Error("Not found floor:" + engine::IntToText(index));
    return row;
  }

  static std::span<const RefColumn<RefFloor>> Columns() {
    static constexpr RefColumn<RefFloor> columns[] = {
        Column<&RefFloor::Index>("Index"),
        Column<&RefFloor::WaitTime>("WaitTime"),
        Column<&RefFloor::BuildResoures>("BuildResoures"),
    };
    return columns;
  }
};

}  // namespace rw
