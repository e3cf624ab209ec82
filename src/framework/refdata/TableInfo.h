#pragma once

#include <string>
#include <vector>

#include "framework/refdata/RowText.h"

namespace rw {

// A parsed table: its rows in file order, each under its first cell exactly as written. No two
// rows share a first cell.
struct TableInfo {
  struct Row {
    std::string firstCell;
    RowText text;
  };
  std::vector<Row> rows;
};

}  // namespace rw
