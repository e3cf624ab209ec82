#pragma once

#include <span>

#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "framework/refdata/RefColumn.h"
#include "framework/refdata/RefRow.h"

namespace rw {

// The water-gate height of one dam-floor model step.
struct RefGate : RefRow<RefGate, int> {
  static constexpr const char* kKeyColumn = "Index";

  int Index = 0;
  float Height = 0;

  // The gate height of `index`, or 0 after logging "Not found index:" with the index.
  static float GetHeight(int index) {
    const RefGate* row = cacheMap().Find(index);
    if (row == nullptr) {
      engine::Log::Error("Not found index:" + engine::IntToText(index));
      return 0;
    }
    return row->Height;
  }

  static std::span<const RefColumn<RefGate>> Columns() {
    static constexpr RefColumn<RefGate> columns[] = {
        Column<&RefGate::Index>("Index"),
        Column<&RefGate::Height>("Height"),
    };
    return columns;
  }
};

}  // namespace rw
