/*
 * Checks how the text cells of a parsed table become typed fields, and what a bad cell does to its
 * row and to the log. Each case builds a small table text, sends it through the parser and the
 * converter into a map of its own, and compares the stored rows and the error lines. Strict
 * columns drop the whole row on a bad cell, while lenient ones keep the row with a default value.
 * A log sink has to exist before Load is called, since the errors are written during the
 * conversion.
 */
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "framework/refdata/D2TableMgr.h"
#include "framework/refdata/LogLines.h"
#include "framework/refdata/RefDescItem.h"
#include "framework/refdata/RefLadderBoat.h"
#include "framework/refdata/RefLanguage.h"
#include "framework/refdata/RefProduct.h"
#include "framework/refdata/RefRow.h"
#include "framework/refdata/RefUpgrade.h"
#include "framework/refdata/RefWorld.h"

namespace rw {
namespace {

using test::LogLines;

// Parses `text` as the table of TValue and converts its rows into a map of its own.
template <class TValue>
RefMap<typename TValue::KeyType, TValue> Load(const std::string& text) {
  RefMap<typename TValue::KeyType, TValue> map;
  D2TableMgr::LoadByTable(map, D2TableMgr::LoadTableByText(TValue::TableName(), text, 2, 3));
  return map;
}

// Returns the keys in the map's own order, which lets a test see where a row stands and not just
// that it exists.
template <class TKey, class TValue>
std::vector<TKey> Keys(const RefMap<TKey, TValue>& map) {
  std::vector<TKey> keys;
  for (const auto& entry : map) keys.push_back(entry.key);
  return keys;
}

// The error line that closes a failed row. It carries the resource name, such as "world", whereas
// the messages about a single column carry the type name, such as "RefWorld".
std::string RowFailed(const std::string& table, int row) {
  return table + "表第" + std::to_string(row) + "行解析错误 字段填写错误或是枚举不存在或是存在空行";
}

// Title and header together, so the first row appended to it is row 3.
constexpr const char* kWorldHeader = "worlds\nIndex\tName\tWorldType\tShowType\n";

// Case matters for names, and a number must belong to a member: "2" gives Ladder, while "0" and
// "8" match none. A rejected cell logs two lines, first the reason and then the failed row.
TEST(RowConversionTest, StrictEnumsWantTheExactNameOrAMembersNumber) {
  struct Case {
    const char* cell;
    bool stored;
    // Compared only when stored is true; the failing cases leave it empty.
    WorldType type;
  };
  for (const Case& c : {Case{"Ladder", true, WorldType::Ladder}, Case{"2", true, WorldType::Ladder},
                        Case{"normal", false, {}}, Case{"LADDER", false, {}}, Case{"", false, {}},
                        Case{"Nowhere", false, {}}, Case{"0", false, {}}, Case{"8", false, {}}}) {
    SCOPED_TRACE(c.cell);
    engine::CapturingLogSink log;
    auto map = Load<RefWorld>(kWorldHeader + std::string("1\tW\t") + c.cell + "\tSingleMove\n");
    // Stops the case on a wrong size, since Find(1) is dereferenced below.
    ASSERT_EQ(map.size(), c.stored ? 1u : 0u);
    if (c.stored) {
      EXPECT_EQ(map.Find(1)->WorldType, c.type);
      EXPECT_EQ(LogLines(log), std::vector<std::string>{});
    } else {
      EXPECT_EQ(LogLines(log), (std::vector<std::string>{
                                   "WorldType: \"" + std::string(c.cell) + "\" is no member of WorldType",
                                   RowFailed("world", 3)}));
    }
  }
}

// The lower-case "normal" costs row B alone. B is the second data row, so it is reported as row 4,
// and the end line counts the two stored rows rather than the three that were read.
TEST(RowConversionTest, AFailedRowIsLeftOutAndTheRestOfTheTableLoads) {
  engine::CapturingLogSink log;
  auto map = Load<RefWorld>(std::string(kWorldHeader) + "1\tA\tNormal\tSingleMove\n" +
                            "2\tB\tnormal\tSingleMove\n" + "3\tC\tMagma\tDoubleMove\n");
  EXPECT_EQ(Keys(map), (std::vector<int>{1, 3}));
  EXPECT_EQ(map.Find(3)->Name, "C");
  EXPECT_EQ(map.Find(3)->ShowType, ShowType::DoubleMove);
  EXPECT_EQ(LogLines(log).back(), RowFailed("world", 4));
  EXPECT_TRUE(log.Contains(engine::LogType::Info, "LoadTable:<world> end !!! cnt:2"));
}

// A column absent from the header is logged and then read as empty text, which no strict enum
// accepts. Each row therefore logs three lines: the missing column, the rejected value and the
// failed row.
TEST(RowConversionTest, ATableWithoutAStrictColumnLosesEveryRow) {
  engine::CapturingLogSink log;
  auto map = Load<RefWorld>("worlds\nIndex\tName\tWorldType\n1\tA\tNormal\n2\tB\tLadder\n");
  EXPECT_TRUE(map.empty());
  EXPECT_EQ(LogLines(log), (std::vector<std::string>{
                               "表\"RefWorld\"：第3行第ShowType列数据填写错误: ",
                               "ShowType: \"\" is no member of ShowType",
                               RowFailed("world", 3),
                               "表\"RefWorld\"：第4行第ShowType列数据填写错误: ",
                               "ShowType: \"\" is no member of ShowType",
                               RowFailed("world", 4),
                           }));
}

// The row is kept whatever the cell holds. Names match in any case and "3" is taken as Revenue by
// number. An empty cell gives the zero member silently; an unknown name, a number without a member
// and a comma list give it too, but with an error.
TEST(RowConversionTest, LenientEnumsTakeAnyCaseAndFallBackToTheZeroMember) {
  struct Case {
    const char* cell;
    ProfitType type;
    bool logged;
  };
  for (const Case& c :
       {Case{"Revenue", ProfitType::Revenue, false}, Case{"revenue", ProfitType::Revenue, false},
        Case{"GOLDPRODUCT", ProfitType::GoldProduct, false}, Case{"3", ProfitType::Revenue, false},
        Case{"", ProfitType::ConveyorSpeed, false}, Case{"Nope", ProfitType::ConveyorSpeed, true},
        Case{"42", ProfitType::ConveyorSpeed, true},
        Case{"Revenue,Efficiency", ProfitType::ConveyorSpeed, true}}) {
    SCOPED_TRACE(c.cell);
    engine::CapturingLogSink log;
    auto map = Load<RefUpgrade>(
        "research\nIndex\tUpgradeType\tName\tIcon\tDesc\tBaseCost\tProfit\tProfitType\tMax\tGrindRate\n"
        "1\tEpic\tn\ti\td\t10\t0.5\t" +
        std::string(c.cell) + "\t5\t1.2\n");
    ASSERT_EQ(map.size(), 1u);
    EXPECT_EQ(map.Find(1)->ProfitType, c.type);
    // The enum next to it keeps its value, so the fallback touches just the bad column.
    EXPECT_EQ(map.Find(1)->UpgradeType, UpgradeType::Epic);
    std::vector<std::string> expected;
    if (c.logged) {
      expected.push_back("字段名ProfitType:填写错误 ProfitType枚举不存在" + std::string(c.cell) +
                         "这个值, 将返回一个默认值");
    }
    EXPECT_EQ(LogLines(log), expected);
  }
}

// No shipped table has a flag column; this one reads one through the base reader.
struct RefSwitch : RefRow<RefSwitch, int> {
  // Names the header column that supplies the map key.
  static constexpr const char* kKeyColumn = "Index";
  int Index = 0;
  // Starts as true so that a false after the load proves the cell was converted and not left at
  // its initial value.
  bool On = true;
  static std::span<const RefColumn<RefSwitch>> Columns() {
    static constexpr RefColumn<RefSwitch> columns[] = {Column<&RefSwitch::Index>("Index"),
                                                       Column<&RefSwitch::On>("On")};
    // The returned span only points at the array, which is static and so outlives the call.
    return columns;
  }
};

// The whole cell has to match, so "true!" reads as false, and "1" is not taken as true either. The
// logged line ends with the cell's text; an empty cell is false without a log.
TEST(RowConversionTest, FlagCellsReadTrueOrFalseInAnyCaseAndAnythingElseAsFalseWithALog) {
  struct Case {
    const char* cell;
    bool on;
    bool logged;
  };
  for (const Case& c : {Case{"true", true, false}, Case{"TRUE", true, false}, Case{"False", false, false},
                        Case{"", false, false}, Case{"1", false, true}, Case{"yes", false, true},
                        Case{"true!", false, true}}) {
    SCOPED_TRACE(c.cell);
    engine::CapturingLogSink log;
    auto map = Load<RefSwitch>("switches\nIndex\tOn\n1\t" + std::string(c.cell) + "\n");
    ASSERT_EQ(map.size(), 1u);
    EXPECT_EQ(map.Find(1)->On, c.on);
    std::vector<std::string> expected;
    if (c.logged) expected.push_back("表\"RefSwitch\"：第3行第On列数据填写错误: " + std::string(c.cell));
    EXPECT_EQ(LogLines(log), expected);
  }

  // A missing column is not the same as an empty cell: the flag is false in both cases, but here
  // an error is logged, with nothing after its colon.
  engine::CapturingLogSink log;
  auto map = Load<RefSwitch>("switches\nIndex\n1\n");
  ASSERT_EQ(map.size(), 1u);
  EXPECT_FALSE(map.Find(1)->On);
  EXPECT_EQ(LogLines(log), std::vector<std::string>{"表\"RefSwitch\"：第3行第On列数据填写错误: "});
}

// Each cell is read twice, as the int BaseCost and as the float GrindRate. The int accepts a sign
// and digits that fit, so "0.55", "1e3" and 3000000000, which is above 2147483647, all give 0. The
// float also takes grouping commas and exponents, and 1e40 is beyond its range and becomes
// infinity. Trailing letters make either one 0.
TEST(RowConversionTest, NumberCellsReadEnUsAndAnythingElseAsZeroWithoutALog) {
  struct Case {
    const char* cell;
    int asInt;
    float asFloat;
  };
  for (const Case& c : {Case{"12", 12, 12}, Case{"-3", -3, -3}, Case{"+4", 4, 4}, Case{"0.55", 0, 0.55f},
                        Case{"1,000.5", 0, 1000.5f}, Case{"1,5", 0, 15}, Case{"1e3", 0, 1000},
                        Case{"12abc", 0, 0}, Case{"abc", 0, 0}, Case{"", 0, 0}, Case{"3000000000", 0, 3e9f},
                        Case{"1e40", 0, std::numeric_limits<float>::infinity()}}) {
    SCOPED_TRACE(c.cell);
    engine::CapturingLogSink log;
    // The two number columns directly follow Index, so the row can stop after three cells. The
    // cells it lacks read as empty, which logs nothing for these columns.
    auto map = Load<RefUpgrade>(
        "research\nIndex\tBaseCost\tGrindRate\tUpgradeType\tProfitType\tName\tIcon\tDesc\tProfit\tMax\n"
        "1\t" +
        std::string(c.cell) + "\t" + c.cell + "\n");
    ASSERT_EQ(map.size(), 1u);
    EXPECT_EQ(map.Find(1)->BaseCost, c.asInt);
    EXPECT_EQ(map.Find(1)->GrindRate, c.asFloat);
    EXPECT_EQ(LogLines(log), std::vector<std::string>{});
  }
}

// Grouping and exponents are allowed here too: "1,000" is 1000 and "1e-3" is 0.001. An empty cell,
// a word or a second decimal point drops the row instead of storing a 0 price.
TEST(RowConversionTest, StrictDoublesFailTheirRowOnAnythingButANumber) {
  struct Case {
    const char* cell;
    bool stored;
    double price;
  };
  for (const Case& c :
       {Case{"0", true, 0}, Case{"2.5", true, 2.5}, Case{"1,000", true, 1000}, Case{"1e-3", true, 0.001},
        Case{"", false, 0}, Case{"free", false, 0}, Case{"2.5.1", false, 0}}) {
    SCOPED_TRACE(c.cell);
    engine::CapturingLogSink log;
    auto map = Load<RefLadderBoat>("boats\nIndex\tName\tIcon\tUnlockLine\tPrice\tExtraGain\n1\tn\ti\t2\t" +
                                   std::string(c.cell) + "\t0.5\n");
    ASSERT_EQ(map.size(), c.stored ? 1u : 0u);
    if (c.stored) {
      EXPECT_EQ(map.Find(1)->Price, c.price);
      EXPECT_EQ(map.Find(1)->ExtraGain, 0.5);
    } else {
      EXPECT_EQ(LogLines(log),
                (std::vector<std::string>{"Price: \"" + std::string(c.cell) + "\" is not a number",
                                          RowFailed("ladderboat", 3)}));
    }
  }
}

// Icon and BaseCost are absent from the header. Text and int columns are lenient, so the row stays
// with "" and 0, and each absent column logs one error for the row, even though an empty cell in
// the same column would log none.
TEST(RowConversionTest, AMissingColumnIsLoggedAndReadsAsItsDefault) {
  engine::CapturingLogSink log;
  auto map = Load<RefUpgrade>(
      "research\nIndex\tUpgradeType\tName\tDesc\tProfit\tProfitType\tMax\tGrindRate\n"
      "1\tEpic\tn\td\t0.5\tRevenue\t5\t1.2\n");
  ASSERT_EQ(map.size(), 1u);
  EXPECT_EQ(map.Find(1)->Icon, "");
  EXPECT_EQ(map.Find(1)->BaseCost, 0);
  EXPECT_EQ(map.Find(1)->ProfitType, ProfitType::Revenue);
  EXPECT_EQ(LogLines(log), (std::vector<std::string>{"表\"RefUpgrade\"：第3行第Icon列数据填写错误: ",
                                                     "表\"RefUpgrade\"：第3行第BaseCost列数据填写错误: "}));
}

// A lenient enum forgives an empty or unknown cell but not an absent column. That logs a message
// of its own after the usual column error and drops the row.
TEST(RowConversionTest, AMissingLenientEnumColumnFailsItsRow) {
  engine::CapturingLogSink log;
  auto map = Load<RefUpgrade>(
      "research\nIndex\tName\tIcon\tDesc\tBaseCost\tProfit\tProfitType\tMax\tGrindRate\n"
      "1\tn\ti\td\t10\t0.5\tRevenue\t5\t1.2\n");
  EXPECT_TRUE(map.empty());
  EXPECT_EQ(LogLines(log),
            (std::vector<std::string>{"表\"RefUpgrade\"：第3行第UpgradeType列数据填写错误: ",
                                      "column UpgradeType is missing", RowFailed("upgrade", 3)}));
}

// The header names all ten columns and the row has two cells. The parser fills up the rest with
// empty text, so no column counts as missing and no such error appears.
TEST(RowConversionTest, ShortRowsReadTheirMissingCellsAsEmpty) {
  engine::CapturingLogSink log;
  auto upgrades = Load<RefUpgrade>(
      "research\nIndex\tUpgradeType\tName\tIcon\tDesc\tBaseCost\tProfit\tProfitType\tMax\tGrindRate\n"
      "4\tEpic\n");
  ASSERT_EQ(upgrades.size(), 1u);
  const RefUpgrade& row = *upgrades.Find(4);
  EXPECT_EQ(row.UpgradeType, UpgradeType::Epic);
  EXPECT_EQ(row.Name, "");
  EXPECT_EQ(row.BaseCost, 0);
  EXPECT_EQ(row.Profit, 0);
  EXPECT_EQ(row.ProfitType, ProfitType::ConveyorSpeed);

  // A strict column left empty by a short row fails it.
  auto boats = Load<RefLadderBoat>("boats\nIndex\tName\tIcon\tUnlockLine\tPrice\tExtraGain\n1\tn\ti\t2\n");
  EXPECT_TRUE(boats.empty());
  EXPECT_EQ(LogLines(log).back(), RowFailed("ladderboat", 3));
}

// The keys arrive as "5", "7", "abc" and " 5". "abc" becomes 0, and the last one is trimmed to 5
// during conversion. The parser compares first cells untrimmed, so it lets both 5 rows through,
// and the second overwrites the first without moving it. Four rows therefore give a count of 3.
TEST(RowConversionTest, IntKeysThatAreNoNumberReadAsZeroAndEqualKeysReplaceInPlace) {
  engine::CapturingLogSink log;
  auto map = Load<RefProduct>("speeds\nLv\tSpeed\n5\t1\n7\t2\nabc\t3\n 5\t4\n");
  EXPECT_EQ(Keys(map), (std::vector<int>{5, 7, 0}));
  EXPECT_EQ(map.Find(5)->Speed, 4);  // the later " 5" row, in the place of the first 5
  EXPECT_EQ(map.Find(0)->Speed, 3);
  EXPECT_EQ(map.Find(0)->Lv, 0);
  EXPECT_EQ(LogLines(log), std::vector<std::string>{});
  EXPECT_TRUE(log.Contains(engine::LogType::Info, "LoadTable:<product> end !!! cnt:3"));
}

TEST(RowConversionTest, RowNumbersCountParsedRowsFromThree) {
  // The second data line is dropped by the parser, so the failing fourth file line is row 4, not 5.
  engine::CapturingLogSink log;
  auto map =
      Load<RefWorld>(std::string(kWorldHeader) + "1\tA\tNormal\tSingleMove\n1\tB\tNormal\tSingleMove\n" +
                     "2\tC\tnormal\tSingleMove\n");
  // Only A is stored: B repeats the first cell "1" and never reaches the conversion, and C fails
  // on its lower-case enum.
  EXPECT_EQ(map.size(), 1u);
  EXPECT_EQ(LogLines(log).back(), RowFailed("world", 4));
}

// Keys are as tolerant as lenient columns about case and numbers, but they have no default. A key
// that is empty, unknown or outside the members drops its row, with the reason logged first.
TEST(RowConversionTest, EnumKeysTakeAnyCaseOrAMembersNumber) {
  struct Case {
    const char* key;
    bool stored;
    DescItemType type;
  };
  for (const Case& c :
       {Case{"Truck", true, DescItemType::Truck}, Case{"forklift", true, DescItemType::Forklift},
        Case{"3", true, DescItemType::UpgradeGenerator}, Case{"Boat", false, {}}, Case{"", false, {}},
        Case{"9", false, {}}}) {
    SCOPED_TRACE(c.key);
    engine::CapturingLogSink log;
    auto map = Load<RefDescItem>("descs\nDescItemType\tNormal\tGlacier\tFantasy\tScience\tMaple\tMagma\n" +
                                 std::string(c.key) + "\tn\tg\tf\ts\tm\tx\n");
    ASSERT_EQ(map.size(), c.stored ? 1u : 0u);
    if (c.stored) {
      EXPECT_EQ(map.Find(c.type)->Maple, "m");
    } else {
      EXPECT_EQ(LogLines(log), (std::vector<std::string>{"key DescItemType: \"" + std::string(c.key) +
                                                             "\" is no member of DescItemType",
                                                         RowFailed("descitem", 3)}));
    }
  }
}

// Text keys are trimmed, so "  Bye " is found as "Bye". Without the Key column each row fails,
// because an absent key is not replaced by an empty text.
TEST(RowConversionTest, TextKeysNeedTheirColumn) {
  auto keyed = Load<RefLanguage>("texts\nKey\tDE\nHello\tHallo\n  Bye \tTschüss\n");
  EXPECT_EQ(Keys(keyed), (std::vector<std::string>{"Hello", "Bye"}));
  EXPECT_EQ(keyed.Find(std::string("Bye"))->DE, "Tschüss");

  engine::CapturingLogSink log;
  auto unkeyed = Load<RefLanguage>("texts\nKey2\tDE\nHello\tHallo\n");
  EXPECT_TRUE(unkeyed.empty());
  // Other language columns are absent as well, yet only the key error and the failed row are
  // logged.
  EXPECT_EQ(LogLines(log), (std::vector<std::string>{"key column Key is missing", RowFailed("language", 3)}));
}

}  // namespace
}  // namespace rw
