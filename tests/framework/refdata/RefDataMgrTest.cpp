/*
 * Runs the table loader over a temporary data directory and checks what reaches the row caches and
 * the log. A test writes tables as text, loads them through RefDataMgr, with InitBasic for the
 * whole set or the Init routine for the language table, and then looks rows up through static
 * functions of the row types. The row caches, the pendings counter and the data directory are
 * shared by the whole process, so files have to be written before the load, and the fixture resets
 * this state around each test. Log texts are compared word for word and in order, so a changed
 * message or load order fails here.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <locale>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SingletonStorage.h"
#include "framework/CoDelegator.h"
#include "framework/refdata/LogLines.h"
#include "framework/refdata/RefCEO.h"
#include "framework/refdata/RefDataMgr.h"
#include "framework/refdata/RefDescItem.h"
#include "framework/refdata/RefDynamo.h"
#include "framework/refdata/RefFloor.h"
#include "framework/refdata/RefGate.h"
#include "framework/refdata/RefLadderBoat.h"
#include "framework/refdata/RefLanguage.h"
#include "framework/refdata/RefProduct.h"
#include "framework/refdata/RefPull.h"
#include "framework/refdata/RefRewardIcon.h"
#include "framework/refdata/RefSign.h"
#include "framework/refdata/RefTask.h"
#include "framework/refdata/RefUpgrade.h"
#include "framework/refdata/RefWorld.h"
#include "harness/TempDataDir.h"

namespace rw {
namespace {

using test::LogLines;

// One table of the fixture, with tabs between the cells. WriteAllTables adds the comment line and
// the line ends, so neither columns nor row may contain a line feed.
struct Table {
  // Serves both as the file name without folder and extension and as the name inside the
  // "LoadTable:<...>" log lines.
  const char* resource;
  const char* columns;
  // Cells pair with the names in columns by position, so a column added in the middle needs its
  // cell at the same place.
  const char* row;
};

// Every loaded table in load order, with the columns its row type reads and one row.
const std::vector<Table> kTables{
    {"world", "Index\tName\tWorldType\tShowType", "1\tWorld_1\tNormal\tSingleMove"},
    {"product", "Lv\tSpeed", "1\t0.55"},
    {"boost", "Index\tBoostType\tMultiple\tTime\tIconStr", "1\tBoost_x2\t2\t300\tboost"},
    {"units", "UnitsID\tPart", "0\tK"},
    {"achievement", "Index\tAchievementType\tDesc\tProductID\tCondition\tProfit\tDifficulty\tLadderCondition",
     "1\tProduct\tach\t1\t10\t0.1\t1.5\t3"},
    {"ceo", "Index\tName\tSkills\tProbability\tCost\tIcon\tDesc\tBuildingID\tBuildingName\tCEOType",
     "1\tAnna\t1,2\t10\t100\tceo1\tdesc\t2\tDam\tVIP"},
    {"ceoskill", "Index\tCEOSkillType\tDesc\tAdd", "1\tAwayTime\tskill {0}\t0.2"},
    {"mission", "MissionId\tMissionType\tMissionMethod\tFactorId\tCondition\tDesc\tRewardType\tRewardValue",
     "1\tReachFloor\tSingle\t2\t5\tmission\tDiamond\t10"},
    {"shop", "ItemId\tUnLockType\tItemType\tParam\tValue\tDesc", "1\tDiamond\tTimeWarp\t50\t2\twarp"},
    {"spin", "Index\tRewardType\tValue\tProbability", "1\tCoin\t100\t30"},
    {"tipgift", "Index\tTipGiftType\tIcon\tTitle\tDesc\tBtnDesc", "1\tCash\tcash\ttitle\tdesc\tbtn"},
    {"tipguide", "Index\tTipGuideType\tIconStr\tDesc\tTipGuildShowType\tTime",
     "1\tSpin\tspin\tdesc\tRandom\t5"},
    {"tipnews", "Index\tTitle\tDesc", "1\tnews\tdesc"},
    {"upgrade", "Index\tUpgradeType\tName\tIcon\tDesc\tBaseCost\tProfit\tProfitType\tMax\tGrindRate",
     "1\tCommon\tname\ticon\tdesc\t100\t0.1\tRevenue\t10\t1.15"},
    {"dynamo", "Index\tUnlockIndex\tSpendIndex", "1\t2\t3"},
    {"boatupgrade", "Index\tBoatUpgradeType\tIcon\tDesc1\tDesc2\tMaxLv", "1\tCount\tboat\td1\td2\t3"},
    {"floor", "Index\tWaitTime\tBuildResoures", "1\t0.5\t1,2,3"},
    {"language", "Key\tCN\tDE\tES\tFR\tID\tIT\tJA\tKO\tPT\tRU\tTH\tTR\tVI\tZH_TW",
     "Hello\t你好\tHallo\tHola\tBonjour\tHalo\tCiao\tこんにちは\t안녕\tOlá\tПривет\tสวัสดี\tMerhaba\tXin "
     "chào\t你好"},
    {"factoryupgrade", "Index\tFactoryUpgradeType\tDesc1\tDesc2\tIcon\tMaxLv\tTitle",
     "1\tAddIncome\td1\td2\ticon\t10\ttitle"},
    {"descitem", "DescItemType\tNormal\tGlacier\tFantasy\tScience\tMaple\tMagma",
     "Generator\tn\tg\tf\ts\tm\tx"},
    {"gate", "Index\tHeight", "1\t2.5"},
    {"prestigereward", "Level\tFreeType\tFreeCount\tVIPType\tVIPCount", "1\tDiamond\t5\tCEO\t1"},
    {"rewardicon", "Index\tPrestigeRewardType\tIcon", "1\tADTicket\tticket"},
    {"ladderboat", "Index\tName\tIcon\tUnlockLine\tPrice\tExtraGain", "1\tboat\ticon\t0\t0\t0.5"},
    {"pull", "Index\tPullType\tTitle\tDesc\tIcon\tSmallIcon\tMaxLv\tProfit",
     "1\tSpeed\ttitle\tdesc\ticon\tsmall\t3\t0.1"},
};

// Table loading over a data directory of its own; the tables are dropped after each test.
class RefDataMgrTest : public ::testing::Test {
 protected:
  // Singletons that an earlier test in this process left behind are dropped here too, so a test
  // starts from unloaded tables even if that test did not use this fixture.
  void SetUp() override {
    engine::SingletonRegistry::ResetAll();
    engine::Resources::SetDataDirectory(data_.path());
  }
  // The scene holds the running routines, and a routine of RefDataMgr may still be waiting when a
  // test ends, so the scene is destroyed before the singletons are reset.
  void TearDown() override {
    engine::Scene::DestroyCurrent();
    engine::SingletonRegistry::ResetAll();
    engine::Resources::SetDataDirectory({});
    // The counter is static and one test sets it by hand; a 1 left over would keep the Init
    // routine of a later test waiting.
    RefDataMgr::pendings = 0;
  }

  // For "world" this writes refdata/world.txt. A second call for the same name replaces the first
  // text, which is how tests swap a single table after WriteAllTables; it has to happen before the
  // load to have an effect.
  void WriteTable(const std::string& resource, const std::string& text) {
    data_.Write("refdata/" + resource + ".txt", text);
  }
  void WriteAllTables() {
    for (const Table& table : kTables) {
      WriteTable(table.resource, std::string("comment\n") + table.columns + "\n" + table.row + "\n");
    }
  }

  // Destroyed only after TearDown has pointed the resources away from it, so the data directory
  // never names a removed folder.
  engine::test::TempDataDir data_;
  // Catches records for the whole test, so exact comparisons also cover lines logged outside the
  // call under test; tests interested in later lines alone call Clear first.
  engine::CapturingLogSink log_;
};

// Each entry of kTables has to produce a start line and an end line, so kTables must follow the
// order in which InitBasic loads. With one row per table each count is 1; a row that failed to
// convert would show up as cnt:0 together with an error line.
TEST_F(RefDataMgrTest, LoadsEveryTableInItsOrderAndReadsEveryColumn) {
  WriteAllTables();
  RefDataMgr::Instance().InitBasic();

  EXPECT_EQ(RefDataMgr::pendings, 0);
  EXPECT_EQ(LogLines(log_), std::vector<std::string>{});
  std::vector<std::string> expected;
  for (const Table& table : kTables) {
    expected.push_back("LoadTable:<" + std::string(table.resource) + "> start ...");
    expected.push_back("LoadTable:<" + std::string(table.resource) + "> end !!! cnt:1");
  }
  EXPECT_EQ(LogLines(log_, engine::LogType::Info), expected);

  // GetRef returns null for a missing row, so the pointer is asserted before its fields are read.
  const RefCEO* ceo = RefCEO::GetRef(1);
  ASSERT_NE(ceo, nullptr);
  // Only tabs separate cells, so the comma stays inside the text.
  EXPECT_EQ(ceo->Skills, "1,2");
  EXPECT_EQ(ceo->CEOType, CEOType::VIP);
  EXPECT_EQ(ceo->BuildingName, "Dam");
  ASSERT_NE(RefLadderBoat::GetRef(1), nullptr);
  EXPECT_EQ(RefLadderBoat::GetRef(1)->ExtraGain, 0.5);
}

// StartRoutine already runs the routine up to its first wait. With pendings at 0 there is nothing
// to wait for, so the handle is finished without a single Step. This path loads no other table,
// hence the empty RefWorld cache, and logs no "start ..." line for the language table, unlike
// InitBasic.
TEST_F(RefDataMgrTest, TheLoaderRoutineLoadsTheLanguageTableAloneWithinItsFirstStep) {
  WriteAllTables();
  engine::RoutineHandle init = CoDelegator::StartRoutine(RefDataMgr::Instance().Init());

  EXPECT_FALSE(engine::Scene::Current().routines().IsRunning(init));
  EXPECT_EQ(RefDataMgr::pendings, 0);
  EXPECT_EQ(RefLanguage::cacheMap().size(), 1u);
  EXPECT_TRUE(RefWorld::cacheMap().empty());
  EXPECT_EQ(LogLines(log_, engine::LogType::Info),
            (std::vector<std::string>{"RefDataMgr Init Start!!!", "LoadTable:<language> end !!! cnt:1",
                                      "RefDataMgr Init End!!!"}));
}

// The language table is already loaded when StartRoutine returns; just the end of the routine
// waits for the counter. The value is still 1 after three frames, so Init leaves the count of the
// other load alone.
TEST_F(RefDataMgrTest, TheLoaderRoutineWaitsFrameByFrameWhileAnotherLoadIsPending) {
  WriteAllTables();
  RefDataMgr::pendings = 1;  // a load started elsewhere and not completed yet
  engine::RoutineHandle init = CoDelegator::StartRoutine(RefDataMgr::Instance().Init());
  EXPECT_EQ(RefLanguage::cacheMap().size(), 1u);
  for (int frame = 0; frame < 3; ++frame) engine::Scene::Current().Step(0.1f);

  EXPECT_EQ(RefDataMgr::pendings, 1);
  EXPECT_TRUE(engine::Scene::Current().routines().IsRunning(init));
  EXPECT_FALSE(log_.Contains("RefDataMgr Init End!!!"));

  RefDataMgr::pendings = 0;
  // Two frames give the routine room to see the zero and run to its end; the exact frame is not
  // fixed by this test.
  for (int frame = 0; frame < 2; ++frame) engine::Scene::Current().Step(0.1f);
  EXPECT_FALSE(engine::Scene::Current().routines().IsRunning(init));
  EXPECT_EQ(LogLines(log_, engine::LogType::Info).back(), "RefDataMgr Init End!!!");
}

// Both files exist here, so the failed lookups show that InitBasic does not ask for these tables.
// A table it did ask for would log its "LoadTable" lines.
TEST_F(RefDataMgrTest, SignAndTaskTablesAreNeverLoaded) {
  WriteAllTables();
  WriteTable("sign", "comment\nDay\tRewardType\tRewardNum\n1\tCoin\t10\n");
  WriteTable("task", "comment\nTaskId\tTaskType\tCondition\n7\tGradeNum\t3\n");
  RefDataMgr::Instance().InitBasic();

  EXPECT_FALSE(log_.Contains("LoadTable:<sign>"));
  EXPECT_FALSE(log_.Contains("LoadTable:<task>"));
  EXPECT_EQ(RefSign::GetRef(1), nullptr);
  EXPECT_EQ(RefTask::GetRef(7), nullptr);
  // Both errors come from the two GetRef calls above; the load itself logs none.
  EXPECT_EQ(LogLines(log_), (std::vector<std::string>{"error RefSign key:1", "error RefTask key:7"}));
}

// A missing file does not stop the load. The table still logs its start and its end, with cnt:0,
// and product, the next in order, gets its row.
TEST_F(RefDataMgrTest, AMissingTableIsLoggedAndLeftEmpty) {
  WriteAllTables();
  std::filesystem::remove(data_.path() / "refdata/world.txt");
  RefDataMgr::Instance().InitBasic();

  EXPECT_TRUE(RefWorld::cacheMap().empty());
  EXPECT_EQ(LogLines(log_), std::vector<std::string>{"Failed Load_RefData from refdata/world"});
  std::vector<std::string> info = LogLines(log_, engine::LogType::Info);
  // Guards the two index accesses below. World is first in the load order, so its lines stand at 0
  // and 1.
  ASSERT_GE(info.size(), 2u);
  EXPECT_EQ(info[0], "LoadTable:<world> start ...");
  EXPECT_EQ(info[1], "LoadTable:<world> end !!! cnt:0");
  EXPECT_EQ(RefProduct::cacheMap().size(), 1u);
}

// Seven lookups miss but five lines are logged, because RefPull and RefRewardIcon return null
// silently. RefGate::GetHeight returns the height itself, so its answer for a missing row is 0,
// which a caller cannot tell from a stored height of 0.
TEST_F(RefDataMgrTest, LookupsLogTheirOwnTextsForAMissingRow) {
  WriteAllTables();
  RefDataMgr::Instance().InitBasic();
  log_.Clear();

  EXPECT_EQ(RefProduct::GetRef(7), nullptr);
  EXPECT_EQ(RefUpgrade::GetRef(-2), nullptr);
  EXPECT_EQ(RefDynamo::GetRefByIndex(9), nullptr);
  EXPECT_EQ(RefFloor::GetRef(6), nullptr);
  EXPECT_EQ(RefGate::GetHeight(4), 0);
  EXPECT_EQ(RefPull::GetRef(5), nullptr);
  EXPECT_EQ(RefRewardIcon::GetRef(PrestigeRewardType::CEO), nullptr);
  EXPECT_EQ(LogLines(log_),
            (std::vector<std::string>{"error RefProduct key:7", "error RefUpgrade key:-2",
                                      "Not found dynamo:9", "Not found floor:6", "Not found index:4"}));

  // Starts the second half with an empty log: lookups that find their row must add no record of
  // any type.
  log_.Clear();
  // Speed is a float, so it is compared with 0.55f; the double 0.55 is a different value.
  EXPECT_EQ(RefProduct::GetRef(1)->Speed, 0.55f);
  EXPECT_EQ(RefDynamo::GetRefByIndex(1)->SpendIndex, 3);
  EXPECT_EQ(RefFloor::GetRef(1)->BuildResoures, "1,2,3");
  EXPECT_EQ(RefGate::GetHeight(1), 2.5f);
  EXPECT_EQ(RefPull::GetRef(1)->PullType, PullType::Speed);
  EXPECT_TRUE(log_.Records().empty());
}

// The rows are keyed by Index while this lookup goes by kind, so several rows of one kind can be
// stored together. Rows 2 and 3 are both CEO, and the earlier one answers with "ceo_a".
TEST_F(RefDataMgrTest, TheRewardIconOfAKindIsItsFirstRow) {
  WriteAllTables();
  WriteTable("rewardicon",
             "icons\nIndex\tPrestigeRewardType\tIcon\n1\tDiamond\tgem\n2\tCEO\tceo_a\n3\tCEO\tceo_b\n"
             "4\tceo\tceo_c\n");
  RefDataMgr::Instance().InitBasic();
  ASSERT_NE(RefRewardIcon::GetRef(PrestigeRewardType::CEO), nullptr);
  EXPECT_EQ(RefRewardIcon::GetRef(PrestigeRewardType::CEO)->Icon, "ceo_a");
  EXPECT_EQ(RefRewardIcon::cacheMap().size(), 3u);  // "ceo" is no exact member name
}

// The item type picks the row and the world's kind picks the column, so Truck with Science reads
// "t.s". The replaced table has no Generator row.
TEST_F(RefDataMgrTest, GetDescTakesTheColumnOfTheWorldsKind) {
  WriteAllTables();
  WriteTable("descitem",
             "descs\nDescItemType\tNormal\tGlacier\tFantasy\tScience\tMaple\tMagma\n"
             "Truck\tt.n\tt.g\tt.f\tt.s\tt.m\tt.x\n");
  RefDataMgr::Instance().InitBasic();
  EXPECT_EQ(RefDescItem::GetDesc(DescItemType::Truck, WorldType::Normal), "t.n");
  EXPECT_EQ(RefDescItem::GetDesc(DescItemType::Truck, WorldType::Science), "t.s");
  EXPECT_EQ(RefDescItem::GetDesc(DescItemType::Truck, WorldType::Magma), "t.x");
  EXPECT_EQ(LogLines(log_), std::vector<std::string>{});

  // Ladder has no column in this table and Generator has no row; both cases end in an empty text
  // and the same kind of message, which names the item but not the world.
  EXPECT_EQ(RefDescItem::GetDesc(DescItemType::Truck, WorldType::Ladder), "");
  EXPECT_EQ(RefDescItem::GetDesc(DescItemType::Generator, WorldType::Normal), "");
  EXPECT_EQ(LogLines(log_),
            (std::vector<std::string>{"Not found desc item:Truck", "Not found desc item:Generator"}));
}

// Numbers in the tables are en-US whatever the process locale says.
TEST_F(RefDataMgrTest, NumbersReadEnUsUnderACommaDecimalLocale) {
  // A null second argument only asks for the current locale. The name is copied because a later
  // setlocale call may overwrite the returned buffer.
  const std::string previous = std::setlocale(LC_ALL, nullptr);
  // On failure setlocale returns null and changes nothing, so the skip leaves nothing to restore.
  if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) GTEST_SKIP() << "no de_DE.UTF-8 locale here";
  // C functions follow the C locale and C++ streams the global std::locale, so both are switched
  // to cover either way of parsing.
  std::locale previousGlobal = std::locale::global(std::locale("de_DE.UTF-8"));

  WriteAllTables();
  // By German rules "1,5" is one and a half and "1.234,5" is 1234.5. Read as en-US, the first
  // gives 15, and the second has a comma after the decimal point, is no number and gives 0.
  WriteTable("product", "speeds\nLv\tSpeed\n1\t0.55\n2\t1,5\n3\t1.234,5\n");
  WriteTable("ladderboat",
             "boats\nIndex\tName\tIcon\tUnlockLine\tPrice\tExtraGain\n1\tb\ti\t0\t2.5\t1,000.25\n"
             "2\tb\ti\t0\t2,5\t0.1\n");
  RefDataMgr::Instance().InitBasic();

  // Restored before the checks, so that nothing there can leave the German locale to later tests.
  // The C locale comes second because std::locale::global sets it as well when the given locale
  // has a name.
  std::locale::global(previousGlobal);
  std::setlocale(LC_ALL, previous.c_str());

  EXPECT_EQ(RefProduct::GetRef(1)->Speed, 0.55f);
  EXPECT_EQ(RefProduct::GetRef(2)->Speed, 15.0f);  // a comma only groups digits
  EXPECT_EQ(RefProduct::GetRef(3)->Speed, 0.0f);
  EXPECT_EQ(RefLadderBoat::GetRef(1)->Price, 2.5);
  EXPECT_EQ(RefLadderBoat::GetRef(1)->ExtraGain, 1000.25);
  EXPECT_EQ(RefLadderBoat::GetRef(2)->Price, 25);
}

}  // namespace
}  // namespace rw
