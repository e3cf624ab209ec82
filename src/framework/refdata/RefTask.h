#pragma once

#include <span>

#include "framework/refdata/RefColumn.h"
#include "framework/refdata/RefRow.h"
#include "types/TaskType.h"

namespace rw {

// One task. The table is not loaded, so every lookup fails.
struct RefTask : RefRow<RefTask, int> {
  static constexpr const char* kKeyColumn = "TaskId";

  int TaskId = 0;
  rw::TaskType TaskType{};
  int Condition = 0;

  using RefRow::GetRef;

  static std::span<const RefColumn<RefTask>> Columns() {
    static constexpr RefColumn<RefTask> columns[] = {
        Column<&RefTask::TaskId>("TaskId"),
        Column<&RefTask::TaskType>("TaskType"),
        Column<&RefTask::Condition>("Condition"),
    };
    return columns;
  }
};

}  // namespace rw
