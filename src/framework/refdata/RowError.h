#pragma once

#include <stdexcept>

namespace rw {

// Why a table row cannot become a row object: its key or a strict column does not convert.
// Thrown while the row is read and caught by the table loader, which leaves the row out.
class RowError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace rw
