/*
 * Parses TAB-separated table text into rows of trimmed cells. LoadTable passes a resource's name
 * and text to LoadTableByText, which walks the lines once: the column names must come before the
 * first row, because the rows share that header and take their cell count from it. A malformed or
 * repeated row is logged and skipped; a missing header ends the parse.
 */
#include "framework/refdata/D2TableMgr.h"

#include <array>
#include <unordered_set>
#include <vector>

namespace rw {
namespace {

constexpr std::string_view kDuplicateKey = "An item with the same key has already been added.";

// The UTF-8 forms of the white-space characters that trimming removes, besides the ASCII ones.
constexpr std::array<std::string_view, 19> kWideWhiteSpace{
    "\xC2\x85",     "\xC2\xA0",     "\xE1\x9A\x80", "\xE2\x80\x80", "\xE2\x80\x81",
    "\xE2\x80\x82", "\xE2\x80\x83", "\xE2\x80\x84", "\xE2\x80\x85", "\xE2\x80\x86",
    "\xE2\x80\x87", "\xE2\x80\x88", "\xE2\x80\x89", "\xE2\x80\x8A", "\xE2\x80\xA8",
    "\xE2\x80\xA9", "\xE2\x80\xAF", "\xE2\x81\x9F", "\xE3\x80\x80"};

// The range from TAB to carriage return covers codes 9 to 13. Carriage return matters because
// lines are cut at line feeds only, so CRLF text leaves one on the last cell for Trim to remove.
bool IsAsciiWhiteSpace(char ch) { return ch == ' ' || (ch >= '\t' && ch <= '\r'); }

// Length of the white-space character at the start (or end) of `text`, 0 when there is none.
std::size_t LeadingWhiteSpace(std::string_view text) {
  if (text.empty()) return 0;
  if (IsAsciiWhiteSpace(text.front())) return 1;
  for (std::string_view space : kWideWhiteSpace) {
    // Returns the full byte length, so removing U+3000 takes its 3 bytes together and does not
    // split the character.
    if (text.starts_with(space)) return space.size();
  }
  return 0;
}

std::size_t TrailingWhiteSpace(std::string_view text) {
  if (text.empty()) return 0;
  if (IsAsciiWhiteSpace(text.back())) return 1;
  for (std::string_view space : kWideWhiteSpace) {
    if (text.ends_with(space)) return space.size();
  }
  return 0;
}

// Removes white space, Unicode's included, from both ends.
std::string_view Trim(std::string_view text) {
  while (std::size_t n = LeadingWhiteSpace(text)) text.remove_prefix(n);
  while (std::size_t n = TrailingWhiteSpace(text)) text.remove_suffix(n);
  return text;
}

// The pieces of `line` between TABs, empty ones kept.
std::vector<std::string_view> SplitAtTabs(std::string_view line) {
  // A line of a, TAB, TAB, b gives three pieces, the middle one empty. There is always at least
  // one piece, so callers may read the first without a check.
  std::vector<std::string_view> pieces;
  std::size_t start = 0;
  for (;;) {
    std::size_t tab = line.find('\t', start);
    if (tab == std::string_view::npos) {
      pieces.push_back(line.substr(start));
      return pieces;
    }
    pieces.push_back(line.substr(start, tab - start));
    start = tab + 1;
  }
}

}  // namespace

TableInfo D2TableMgr::LoadTable(const TextAsset* resource, int fieldLine, int contentLine) {
  if (resource == nullptr) return {};
  return LoadTableByText(resource->name, resource->text, fieldLine, contentLine);
}

TableInfo D2TableMgr::LoadTableByText(std::string_view tableName, std::string_view tableText, int fieldLine,
                                      int contentLine) {
  TableInfo table;
  std::shared_ptr<const TableHeader> header;
  std::unordered_set<std::string_view> firstCells;
  int number = 0;
  std::size_t start = 0;
  while (start < tableText.size()) {
    std::size_t end = tableText.find('\n', start);
    if (end == std::string_view::npos) end = tableText.size();
    std::string_view line = tableText.substr(start, end - start);
    start = end + 1;
    if (line.empty()) continue;
    // A blank line in LF text gets no number, while in CRLF text its carriage return makes it
    // count, which moves the lines that `fieldLine` and `contentLine` pick.
    ++number;

    if (Trim(line).empty()) continue;
    if (number == fieldLine) {
      std::vector<std::string> names;
      for (std::string_view piece : SplitAtTabs(line)) names.emplace_back(Trim(piece));
      header = std::make_shared<const TableHeader>(std::move(names));
      continue;
    }
    if (number < contentLine) continue;
    if (header == nullptr) {
      engine::Log::Error("ParseTable fieldCnt null(fieldLine: " + engine::IntToText(fieldLine) +
                         "), name: " + std::string(tableName));
      return table;
    }

    std::vector<std::string_view> pieces = SplitAtTabs(line);
    if (pieces.size() == 1 && header->names().size() >= 2) {
      engine::Log::Error("这是一个空行,表:" + std::string(tableName) + " , 行:" + engine::IntToText(number));
      continue;
    }
    std::string_view firstCell = pieces.front();
    // Compared untrimmed: "7" and " 7" both pass, and the later one replaces the earlier in
    // LoadByTable if both convert to the same key.
    if (!firstCells.insert(firstCell).second) {
      engine::Log::Error(std::string(kDuplicateKey) + " " + std::string(tableName) +
                         " : 键:" + std::string(firstCell) + " , 行:" + engine::IntToText(number));
      continue;
    }
    std::vector<std::string> cells;
    cells.reserve(header->names().size());
    for (std::size_t i = 0; i < header->names().size(); ++i) {
      // With three columns, a row of 7, TAB, Box becomes "7", "Box" and an empty cell, so cells
      // and names keep equal counts.
      cells.emplace_back(i < pieces.size() ? Trim(pieces[i]) : std::string_view());
    }
    table.rows.push_back({std::string(firstCell), RowText(header, std::move(cells))});
  }
  return table;
}

}  // namespace rw
