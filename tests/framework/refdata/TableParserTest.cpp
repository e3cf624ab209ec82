/*
 * Checks how table text is split into rows and cells before any typed conversion. Each case hands
 * a text to LoadTableByText and compares the rows, rendered by Describe, and the complete list of
 * errors. Line numbers decide which line is the header and where rows begin, so many cases concern
 * which blank lines are counted.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "framework/refdata/D2TableMgr.h"
#include "framework/refdata/LogLines.h"

namespace rw {
namespace {

using test::LogLines;

// Each parsed row as "<first cell as written>=<cell>|<cell>|...".
std::vector<std::string> Describe(const TableInfo& table) {
  // Shows the untrimmed first cell before the equals sign and the trimmed cells after it. The line
  // " 1 ", tab, "  x  " becomes " 1 =1|x".
  std::vector<std::string> rows;
  for (const TableInfo::Row& row : table.rows) {
    std::string text = row.firstCell + "=";
    for (std::size_t i = 0; i < row.text.cells().size(); ++i) text += (i ? "|" : "") + row.text.cells()[i];
    rows.push_back(text);
  }
  return rows;
}

struct ParseCase {
  // Becomes the suffix of the generated test name, so it must be unique and made of letters,
  // digits or underscores.
  const char* name;
  std::string text;
  std::vector<std::string> rows;
  // Compared as a whole, so an empty list states that no error may be logged.
  std::vector<std::string> errors;
};

class TableParserTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(TableParserTest, ParsesLinesHeaderAndCells) {
  const ParseCase& c = GetParam();
  engine::CapturingLogSink log;
  TableInfo table = D2TableMgr::LoadTableByText("t", c.text, 2, 3);
  EXPECT_EQ(Describe(table), c.rows);
  EXPECT_EQ(LogLines(log), c.errors);
}

INSTANTIATE_TEST_SUITE_P(
    FormatRules, TableParserTest,
    ::testing::Values(
        ParseCase{"LineFeeds", "title\nA\tB\n1\tx\n2\ty\n", {"1=1|x", "2=2|y"}, {}},
        ParseCase{"CarriageReturnLineFeeds", "title\r\nA\tB\r\n1\tx\r\n2\ty\r\n", {"1=1|x", "2=2|y"}, {}},
        ParseCase{"NoFinalLineFeed", "title\nA\tB\n1\tx", {"1=1|x"}, {}},
        // An empty line between two line feeds takes no number: the header is still line 2.
        ParseCase{
            "EmptyLineTakesNoNumber", "title\n\nA\tB\n\nlone\n1\tx", {"1=1|x"}, {"这是一个空行,表:t , 行:3"}},
        // The lone carriage return of an empty CR LF line is a line of its own, skipped as blank.
        ParseCase{"BlankCarriageReturnLineKeepsItsNumber",
                  "title\r\nA\tB\r\n\r\nlone\r\n1\tx\r\n",
                  {"1=1|x"},
                  {"这是一个空行,表:t , 行:4"}},
        ParseCase{"BlankCarriageReturnLineInPlaceOfTheHeader",
                  "title\r\n\r\nA\tB\r\n1\tx\r\n",
                  {},
                  {"ParseTable fieldCnt null(fieldLine: 2), name: t"}},
        ParseCase{"BlankHeaderLine",
                  "title\n \t \nA\tB\n1\tx",
                  {},
                  {"ParseTable fieldCnt null(fieldLine: 2), name: t"}},
        ParseCase{"OnlyTitleAndHeader", "title\nA\tB\n", {}, {}}, ParseCase{"OnlyTitle", "title", {}, {}},
        ParseCase{"Nothing", "", {}, {}},
        ParseCase{"LineOfWhiteSpaceIsSkippedButCounted",
                  "title\nA\tB\n\t \t\r\nlone\n",
                  {},
                  {"这是一个空行,表:t , 行:4"}},
        ParseCase{"RowWithoutTabInOneColumnTable", "title\nA\n1\n2\r\n", {"1=1", "2\r=2"}, {}},
        ParseCase{"MissingCellsReadEmpty", "title\nA\tB\tC\n1\tx\n", {"1=1|x|"}, {}},
        ParseCase{"CellsPastTheColumnsAreIgnored", "title\nA\tB\n1\tx\ty\tz\n", {"1=1|x"}, {}},
        ParseCase{"EmptyCellsAreKept", "title\nA\tB\tC\n\t\tz\n", {"=||z"}, {}},
        ParseCase{
            "CellsAreTrimmedButTheFirstCellIsKeptAsWritten", "title\nA\tB\n 1 \t  x  \r\n", {" 1 =1|x"}, {}},
        ParseCase{"UnicodeWhiteSpaceIsTrimmed", "title\nA\tB\n1\t\xE3\x80\x80x y\xC2\xA0\n", {"1=1|x y"}, {}},
        ParseCase{"TheLaterOfTwoEqualFirstCellsIsDropped",
                  "title\nA\tB\n5\ta\n5\tb\n6\tc\n",
                  {"5=5|a", "6=6|c"},
                  {"An item with the same key has already been added. t : 键:5 , 行:4"}},
        ParseCase{"FirstCellsDifferingBySpacesAreDifferentRows",
                  "title\nA\tB\n 5\ta\n5\tb\n",
                  {" 5=5|a", "5=5|b"},
                  {}}),
    [](const ::testing::TestParamInfo<ParseCase>& param) { return std::string(param.param.name); });

// The three header cells trim to A, B and B, and the row holds 1, x and y, so B finds "y" from the
// last column. Find expects the trimmed name and returns null for a name it does not know.
TEST(TableParserTest, ColumnNamesAreTrimmedAndTheLaterOfTwoEqualNamesWins) {
  TableInfo table = D2TableMgr::LoadTableByText("t", "title\n A \tB \t B\r\n1\tx\ty\n", 2, 3);
  // Guards the access to rows[0] below.
  ASSERT_EQ(table.rows.size(), 1u);
  const RowText& row = table.rows[0].text;
  ASSERT_NE(row.Find("A"), nullptr);
  EXPECT_EQ(*row.Find("A"), "1");
  ASSERT_NE(row.Find("B"), nullptr);
  EXPECT_EQ(*row.Find("B"), "y");
  EXPECT_EQ(row.Find(" A "), nullptr);
  EXPECT_EQ(row.Find("C"), nullptr);
}

// The last two arguments are the header's line and the first row's line, both counted from 1.
TEST(TableParserTest, HeaderAndRowLinesCanBeMoved) {
  // Lines 1 to 3 are comments here; the header is line 4 and rows start at line 5.
  TableInfo table = D2TableMgr::LoadTableByText("t", "a\nb\nc\nK\tV\n1\tx\n", 4, 5);
  EXPECT_EQ(Describe(table), (std::vector<std::string>{"1=1|x"}));
}

// Null is an accepted argument here: it gives no rows and leaves no log record of any type.
TEST(TableParserTest, AMissingResourceGivesAnEmptyTable) {
  engine::CapturingLogSink log;
  EXPECT_TRUE(D2TableMgr::LoadTable(nullptr, 2, 3).rows.empty());
  EXPECT_TRUE(log.Records().empty());
}

}  // namespace
}  // namespace rw
