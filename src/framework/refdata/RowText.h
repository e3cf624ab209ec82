#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace rw {

// The column names of a parsed table. A name given twice finds the later column.
class TableHeader {
 public:
  explicit TableHeader(std::vector<std::string> names) : names_(std::move(names)) {
    for (std::size_t i = 0; i < names_.size(); ++i) index_.insert_or_assign(names_[i], i);
  }

  const std::vector<std::string>& names() const { return names_; }
  // The position of the column `name`, or -1 when the table has no such column.
  std::ptrdiff_t IndexOf(std::string_view name) const {
    auto it = index_.find(name);
    return it == index_.end() ? -1 : static_cast<std::ptrdiff_t>(it->second);
  }

 private:
  std::vector<std::string> names_;
  std::map<std::string, std::size_t, std::less<>> index_;
};

// One row's text map: column name to trimmed cell text. It holds one cell per column of its
// table; a column the line had no cell for holds the empty text.
class RowText {
 public:
  RowText(std::shared_ptr<const TableHeader> header, std::vector<std::string> cells)
      : header_(std::move(header)), cells_(std::move(cells)) {}

  // The cell of `column`, or nullptr when the table has no such column.
  const std::string* Find(std::string_view column) const {
    std::ptrdiff_t index = header_->IndexOf(column);
    return index < 0 ? nullptr : &cells_[static_cast<std::size_t>(index)];
  }
  const std::vector<std::string>& cells() const { return cells_; }

 private:
  std::shared_ptr<const TableHeader> header_;
  std::vector<std::string> cells_;
};

}  // namespace rw
