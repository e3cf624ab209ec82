/*
 * Loads the shipped reference tables through the game's own loader, then checks that the rows
 * agree with each other and with rules the game depends on, such as gapless ids, distinct save
 * keys, prices that stay positive and texts that are translated. The fixture repeats the load
 * before each test body, so a test starts from fresh tables and needs no other test to run first.
 * Small helpers turn a table's cache into plain vectors, and comparing its keys with a number
 * range checks order, gaps and duplicates in one step. Row checks are mainly EXPECTs, so one run
 * can report several bad rows; ASSERT is kept for cases such as a missing row that a later line
 * would dereference.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SingletonStorage.h"
#include "facilities/port/PortInfo.h"
#include "facilities/port/PortItemInfo.h"
#include "framework/refdata/RefAchievement.h"
#include "framework/refdata/RefBoatUpgrade.h"
#include "framework/refdata/RefBoost.h"
#include "framework/refdata/RefCEO.h"
#include "framework/refdata/RefCEOSkill.h"
#include "framework/refdata/RefDataMgr.h"
#include "framework/refdata/RefDescItem.h"
#include "framework/refdata/RefDynamo.h"
#include "framework/refdata/RefFactoryUpgrade.h"
#include "framework/refdata/RefFloor.h"
#include "framework/refdata/RefGate.h"
#include "framework/refdata/RefLadderBoat.h"
#include "framework/refdata/RefLanguage.h"
#include "framework/refdata/RefMission.h"
#include "framework/refdata/RefPrestigeReward.h"
#include "framework/refdata/RefProduct.h"
#include "framework/refdata/RefPull.h"
#include "framework/refdata/RefRewardIcon.h"
#include "framework/refdata/RefShop.h"
#include "framework/refdata/RefSpin.h"
#include "framework/refdata/RefTipGift.h"
#include "framework/refdata/RefTipGuide.h"
#include "framework/refdata/RefTipNews.h"
#include "framework/refdata/RefUnits.h"
#include "framework/refdata/RefUpgrade.h"
#include "framework/refdata/RefWorld.h"
#include "world/DamItemInfo.h"

namespace rw {
namespace {

// The rows of a row type in table order.
template <class Row>
std::vector<const Row*> Rows() {
  std::vector<const Row*> rows;
  // The pointers are borrowed from the cache, which keeps ownership of the rows, so the result
  // must not be used after the tables are reset or loaded again.
  for (const auto& entry : Row::cacheMap()) rows.push_back(entry.row.get());
  return rows;
}

// The keys of a row type in table order.
template <class Row>
std::vector<typename Row::KeyType> Keys() {
  std::vector<typename Row::KeyType> keys;
  // Table order is kept rather than sorted, so keys 1, 3, 2 do not equal Range(1, 3) although no
  // number is missing.
  for (const auto& entry : Row::cacheMap()) keys.push_back(entry.key);
  return keys;
}

// Both ends are included. When last is below first the result is empty, so Range(1, 0) equals the
// keys of an empty table; the row count test is what rejects empty tables.
std::vector<int> Range(int first, int last) {
  std::vector<int> values;
  for (int value = first; value <= last; ++value) values.push_back(value);
  return values;
}

std::vector<int> SplitInts(const std::string& text) {
  // "1,3" gives {1, 3} and an empty text gives an empty vector. A piece that does not start with a
  // number makes std::stoi throw, which fails the running test.
  std::vector<int> values;
  std::stringstream stream(text);
  std::string piece;
  while (std::getline(stream, piece, ',')) values.push_back(std::stoi(piece));
  return values;
}

// Data rows of a shipped table as the format counts them: the non-blank lines from line 3 on,
// lines being the non-empty pieces between line feeds.
std::size_t DataLineCount(const std::string& table) {
  // Binary mode keeps carriage returns in the text, so the pieces are cut at line feeds alone on
  // every platform. A file that cannot be opened reads as empty text and counts 0, which the
  // caller's check for more than 0 lines turns into a failure.
  std::ifstream file(std::string(RW_TEST_DATA_DIR) + "/refdata/" + table + ".txt", std::ios::binary);
  // The extra parentheses around the first iterator are needed: without them the line would
  // declare a function instead of a string.
  const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  std::size_t count = 0;
  int line = 0;
  std::stringstream stream(text);
  std::string piece;
  while (std::getline(stream, piece, '\n')) {
    // Empty pieces do not advance the line number, but a piece holding only spaces or a carriage
    // return does, and is then left out of the count. For "a", "", "b", "c" the numbers are 1,
    // none, 2, 3, so only "c" is a data row.
    if (piece.empty()) continue;
    ++line;
    if (line >= 3 && piece.find_first_not_of(" \t\r\v\f") != std::string::npos) ++count;
  }
  return count;
}

// The language keys a configured row shows, after the replacements its reader makes.
std::set<std::string> ReferencedTextKeys() {
  // A set, because many rows may show the same text and each key needs looking up only once.
  std::set<std::string> keys;
  for (const RefUpgrade* row : Rows<RefUpgrade>()) keys.insert({row->Name, row->Desc});
  for (const RefDescItem* row : Rows<RefDescItem>()) {
    keys.insert({row->Normal, row->Glacier, row->Fantasy, row->Science, row->Maple, row->Magma});
  }
  for (const RefCEO* row : Rows<RefCEO>()) keys.insert({row->Name, row->Desc});
  for (const RefCEOSkill* row : Rows<RefCEOSkill>()) keys.insert(row->Desc);
  for (const RefMission* row : Rows<RefMission>()) {
    keys.insert(row->Desc);
    // Missions of world id 2 need the canal wording as well as the original. A description without
    // "dams" comes back unchanged and the set absorbs it.
    if (row->FactorId == 2) keys.insert(std::regex_replace(row->Desc, std::regex("dams"), "canals"));
  }
  for (const RefAchievement* row : Rows<RefAchievement>()) {
    // The shorter pattern also matches inside "dams", which becomes "canals". Matching is
    // case-sensitive, so "Dam" stays as it is.
    keys.insert({row->Desc, std::regex_replace(row->Desc, std::regex("dam"), "canal")});
  }
  for (const RefShop* row : Rows<RefShop>()) {
    if (row->ItemType == ItemType::TimeWarp) keys.insert(row->Desc);
  }
  for (const RefTipGift* row : Rows<RefTipGift>()) keys.insert({row->Title, row->Desc, row->BtnDesc});
  for (const RefTipGuide* row : Rows<RefTipGuide>()) keys.insert(row->Desc);
  for (const RefTipNews* row : Rows<RefTipNews>()) keys.insert({row->Title, row->Desc});
  for (const RefBoatUpgrade* row : Rows<RefBoatUpgrade>()) keys.insert(row->Desc1);
  for (const RefFactoryUpgrade* row : Rows<RefFactoryUpgrade>()) {
    keys.insert(row->Desc1);
    // The titles of the two capacity rows are not collected here; FacilityRowsFitTheirFacilities
    // compares them with fixed words instead.
    if (row->FactoryUpgradeType == FactoryUpgradeType::AddIncome) keys.insert(row->Title);
  }
  for (const RefPull* row : Rows<RefPull>()) keys.insert({row->Title, row->Desc});
  for (const RefLadderBoat* row : Rows<RefLadderBoat>()) keys.insert(row->Name);
  return keys;
}

// Texts the game's screens show by key; each needs Simplified Chinese, German and Spanish.
const std::vector<std::string> kScreenKeys{"LV {0}",
                                           "MAX",
                                           "Max",
                                           "UNLOCK",
                                           "Unlock",
                                           "UNLOCK NEW DAM",
                                           "UNLOCK NEW CANAL",
                                           "DAM CONSTRUCTION COMPLETED!",
                                           "CANAL CONSTRUCTION COMPLETED!",
                                           "Free",
                                           "level+{0}",
                                           "Worker {0}",
                                           "Speed:{0}",
                                           "Capacity:{0}",
                                           "Pier upgrade",
                                           "Tower upgrade",
                                           "Floors: {0}",
                                           "Unlock this ship after unlocking Channel {0}",
                                           "Stage {0} - {1}",
                                           "Stage {0}",
                                           "Income x{0}",
                                           "number of free times",
                                           "number of ad times",
                                           "Language",
                                           "Free Cash",
                                           "GET EXTRA CASH!",
                                           "Double Gain",
                                           "DOUBLE GAIN FOR 3 MIN!",
                                           "AUTO COLLECT",
                                           "AUTO COLLECT IN ALL DAMS FOR 5 MIN!",
                                           "COLLECT",
                                           "BOOST",
                                           "No Ad Ready!",
                                           "Not much diamonds",
                                           "Get {0} Cash!",
                                           "Get {0} Boost!",
                                           "Number of ad tickets: {0}",
                                           "Spin Tickets: {0}",
                                           "AD Tickets +{0}",
                                           "Current valid time:{0}{1}",
                                           "Merlin",
                                           "New Manager",
                                           "Reward: World {0} profit x{1}",
                                           "Play for {0}m",
                                           "Earn {0} cash",
                                           "Spend {0} cash",
                                           "GO",
                                           "OK",
                                           "Day {0}",
                                           "min",
                                           "Increase ship speed {0}",
                                           "Increase canal revenue {0}",
                                           "Increase Canal 1-3 revenue {0}"};

// Collects items such as {0} with their repeats but without their order. "{1} of {0}" therefore
// matches "{0} of {1}", as a translation may reorder its values, while "{0}{0}" does not match
// "{0}".
std::multiset<std::string> Placeholders(const std::string& text) {
  static const std::regex item(R"(\{\d+\})");
  std::multiset<std::string> found;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), item); it != std::sregex_iterator(); ++it) {
    found.insert(it->str());
  }
  return found;
}

// Every shipped table loaded through the game's own loader over the shipped data directory.
class DataCheckTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The order matters: old singletons go first so that the load starts on a new RefDataMgr, and
    // the data directory must be set before InitBasic reads the tables.
    engine::SingletonRegistry::ResetAll();
    engine::Resources::SetDataDirectory(RW_TEST_DATA_DIR);
    RefDataMgr::Instance().InitBasic();
  }
  void TearDown() override {
    // Suites that run later in the same process must not meet the singletons this load created.
    engine::SingletonRegistry::ResetAll();
    engine::Resources::SetDataDirectory({});
  }

  // As a member it is constructed before SetUp runs, so it already captures the messages of the
  // load that the first test examines.
  engine::CapturingLogSink log_;
};

TEST_F(DataCheckTest, EveryTableLoadsWithoutAnErrorAndKeepsEveryRow) {
  // Anything logged above Info during the load, a warning included, fails the test and prints its
  // message.
  for (const engine::LogRecord& record : log_.Records()) {
    EXPECT_EQ(record.type, engine::LogType::Info) << record.message;
  }
  // Each name serves both as the file name and as the tag in the loader's log line. The list is
  // kept by hand, so a table added to the game is checked here only after it gets an entry.
  const std::vector<std::pair<std::string, std::function<std::size_t()>>> tables{
      {"world", [] { return RefWorld::cacheMap().size(); }},
      {"product", [] { return RefProduct::cacheMap().size(); }},
      {"boost", [] { return RefBoost::cacheMap().size(); }},
      {"units", [] { return RefUnits::cacheMap().size(); }},
      {"achievement", [] { return RefAchievement::cacheMap().size(); }},
      {"ceo", [] { return RefCEO::cacheMap().size(); }},
      {"ceoskill", [] { return RefCEOSkill::cacheMap().size(); }},
      {"mission", [] { return RefMission::cacheMap().size(); }},
      {"shop", [] { return RefShop::cacheMap().size(); }},
      {"spin", [] { return RefSpin::cacheMap().size(); }},
      {"tipgift", [] { return RefTipGift::cacheMap().size(); }},
      {"tipguide", [] { return RefTipGuide::cacheMap().size(); }},
      {"tipnews", [] { return RefTipNews::cacheMap().size(); }},
      {"upgrade", [] { return RefUpgrade::cacheMap().size(); }},
      {"dynamo", [] { return RefDynamo::cacheMap().size(); }},
      {"boatupgrade", [] { return RefBoatUpgrade::cacheMap().size(); }},
      {"floor", [] { return RefFloor::cacheMap().size(); }},
      {"language", [] { return RefLanguage::cacheMap().size(); }},
      {"factoryupgrade", [] { return RefFactoryUpgrade::cacheMap().size(); }},
      {"descitem", [] { return RefDescItem::cacheMap().size(); }},
      {"gate", [] { return RefGate::cacheMap().size(); }},
      {"prestigereward", [] { return RefPrestigeReward::cacheMap().size(); }},
      {"rewardicon", [] { return RefRewardIcon::cacheMap().size(); }},
      {"ladderboat", [] { return RefLadderBoat::cacheMap().size(); }},
      {"pull", [] { return RefPull::cacheMap().size(); }},
  };
  for (const auto& [table, size] : tables) {
    SCOPED_TRACE(table);
    const std::size_t lines = DataLineCount(table);
    EXPECT_GT(lines, 0u);
    // Fewer rows than lines means a row was dropped, or replaced by a later row with the same key.
    EXPECT_EQ(size(), lines);
    // The loader's own count must agree too. For the seven worlds the expected message is
    // "LoadTable:<world> end !!! cnt:7"; a load that stopped early would not have written it.
    EXPECT_TRUE(log_.Contains(engine::LogType::Info,
                              "LoadTable:<" + table + "> end !!! cnt:" + std::to_string(lines)));
  }
}

TEST_F(DataCheckTest, WorldsAreOneRoundOfEveryKindStartingWithANormalWorld) {
  EXPECT_EQ(Keys<RefWorld>(), Range(1, 7));
  std::set<WorldType> kinds;
  std::set<std::string> names;
  for (const RefWorld* world : Rows<RefWorld>()) {
    kinds.insert(world->WorldType);
    EXPECT_FALSE(world->Name.empty());
    names.insert(world->Name);
  }
  // A set ignores repeats, so two worlds may share a kind as long as no member of the enum is
  // missing.
  EXPECT_EQ(kinds.size(), std::size(EnumTraits<WorldType>::members));
  EXPECT_EQ(names.size(), RefWorld::cacheMap().size()) << "scene template names repeat";
  EXPECT_EQ(Rows<RefWorld>().front()->WorldType, WorldType::Normal);
  // The second world of a round is balanced for lock lanes, and the missions of world id 2 speak of canals.
  EXPECT_EQ(Rows<RefWorld>()[1]->WorldType, WorldType::Ladder);
}

TEST_F(DataCheckTest, DamFloorsLevelsAndGatesAreAllConfigured) {
  EXPECT_EQ(Keys<RefFloor>(), Range(1, 5));
  for (const RefFloor* floor : Rows<RefFloor>()) {
    SCOPED_TRACE(floor->Index);
    EXPECT_GE(floor->WaitTime, 0.0f);
    // The neighbour search below looks for a left value greater than or equal to its right one, so
    // reaching the end means strictly ascending: "1,3" passes, while "3,1" and "2,2" fail.
    const std::vector<int> resources = SplitInts(floor->BuildResoures);
    ASSERT_FALSE(resources.empty());
    // The floor panel pairs its wood, sand and stone counters with the entries in that order.
    EXPECT_EQ(std::adjacent_find(resources.begin(), resources.end(), std::greater_equal<>()), resources.end())
        << floor->BuildResoures << " is not in ascending order";
    // With the strict order above, a floor can list at most three entries, the full list being 1,
    // 2, 3.
    for (int resource : resources) EXPECT_TRUE(resource >= 1 && resource <= 3) << resource;
  }

  EXPECT_EQ(Keys<RefProduct>(), Range(1, 25));
  float previous = 0;
  for (const RefProduct* product : Rows<RefProduct>()) {
    // Levels may share a speed but must not get slower. The key check above makes table order
    // equal level order, so the previous row is the previous level.
    EXPECT_GE(product->Speed, previous) << "level " << product->Lv;
    EXPECT_GT(product->Speed, 0.0f);
    previous = product->Speed;
  }

  // Gates are numbered from 0, unlike floors and product levels, which start at 1.
  EXPECT_EQ(Keys<RefGate>(), Range(0, 2));
  for (const RefGate* gate : Rows<RefGate>()) EXPECT_GT(gate->Height, 0.0f);
}

TEST_F(DataCheckTest, UnitSuffixesCoverEveryFiniteAmount) {
  const std::vector<int> ids = Keys<RefUnits>();
  // The id is the number of divisions by 1000, so a gap would leave some amounts without a suffix.
  EXPECT_EQ(ids, Range(0, static_cast<int>(ids.size()) - 1));
  std::set<std::string> parts;
  for (const RefUnits* unit : Rows<RefUnits>()) {
    EXPECT_FALSE(unit->Part.empty());
    parts.insert(unit->Part);
  }
  // Two ids with the same suffix would make amounts a thousandfold or more apart read alike.
  EXPECT_EQ(parts.size(), ids.size());
  // The short text of the largest double divides it this many times by 1000, and the suffix of
  // k divisions needs more than k rows.
  int divisions = 0;
  // DBL_MAX is about 1.8e308. After 102 divisions about 180 is left and the loop ends, so the
  // table needs at least 103 rows.
  for (double amount = DBL_MAX; amount >= 1000; amount /= 1000) ++divisions;
  EXPECT_GT(static_cast<int>(ids.size()), divisions);
}

TEST_F(DataCheckTest, ResearchLinesSaveUnderKeysNoTwoLinesShare) {
  // With 7 worlds, 60 / 7 is 8 in whole numbers, so the last id below is (8 + 2) * 7 = 70. World
  // 60 lies in the round 57 to 63, and the next round ends at 70.
  const int worlds = static_cast<int>(RefWorld::cacheMap().size());
  // Worlds up to id 60 are played; the world list also creates the rest of that round and the next.
  const int lastWorldId = (60 / worlds + 2) * worlds;
  std::map<std::string, std::string> owner;
  // The level key of a line: "{n}_UpgradeLv", with "_{world}" for world ids from 4 on; global lines
  // pass world 0.
  auto claim = [&owner](int lineNumber, int world, const RefUpgrade& row) {
    // Global lines and worlds 1 to 3 share the keys without a suffix, so only the line number
    // keeps them apart. From world 4 on, the suffix separates the worlds, and only lines of one
    // world can clash.
    std::ostringstream key;
    key << lineNumber << "_UpgradeLv";
    if (world >= 4) key << "_" << world;
    std::ostringstream line;
    line << "row " << row.Index;
    if (world > 0) line << " of world " << world;
    // emplace leaves the first owner in place when the key is taken, so the failure message can
    // name both claimants.
    const auto [it, added] = owner.emplace(key.str(), line.str());
    EXPECT_TRUE(added) << key.str() << " is shared by " << it->second << " and " << line.str();
  };
  for (const RefUpgrade* line : Rows<RefUpgrade>()) {
    if (line->UpgradeType == UpgradeType::Epic) {
      // A global line is saved once for the whole game, so it claims a single key and skips the
      // loop over worlds.
      claim(line->Index, 0, *line);
      continue;
    }
    for (int world = 1; world <= lastWorldId; ++world) claim(line->Index + 5 * world - 5, world, *line);
  }

  std::map<ProfitType, float> maxProfit;
  for (const RefUpgrade* line : Rows<RefUpgrade>()) {
    SCOPED_TRACE(line->Index);
    EXPECT_GT(line->Max, 0);
    EXPECT_GT(line->BaseCost, 0);
    EXPECT_GT(line->Profit, 0.0f);
    EXPECT_GT(line->GrindRate, 0.0f);
    // Adds up what all lines of one profit type give at their top level, the largest bonus a
    // player can reach. Lines of 0.02 x 20 and 0.01 x 10 make 0.4 + 0.1 = 0.5.
    maxProfit[line->ProfitType] += line->Profit * static_cast<float>(line->Max);
  }
  // Research prices stay positive, and the gold-item wait (180 - 50 x bonus seconds) stays positive.
  EXPECT_LT(maxProfit[ProfitType::ResearchCost], 1.0f);
  // 180 / 50 is 3.6, so a bonus of 3.6 would bring the wait down to 0, while 3 still leaves 30
  // seconds. A profit type without rows reads as 0 through operator[] and passes.
  EXPECT_LT(maxProfit[ProfitType::GoldProduct], 3.6f);
}

TEST_F(DataCheckTest, FacilityRowsFitTheirFacilities) {
  EXPECT_EQ(Keys<RefDynamo>(), Range(1, 3));
  int previousUnlock = 0;
  for (const RefDynamo* dynamo : Rows<RefDynamo>()) {
    SCOPED_TRACE(dynamo->Index);
    EXPECT_TRUE(dynamo->UnlockIndex >= 1 && dynamo->UnlockIndex <= 5);
    // Services must open in table order, though two of them may open at the same index.
    EXPECT_GE(dynamo->UnlockIndex, previousUnlock);
    EXPECT_TRUE(dynamo->SpendIndex >= 1 && dynamo->SpendIndex <= 5);
    previousUnlock = dynamo->UnlockIndex;
  }
  // The first service of a lock world is offered once two lanes are open whatever its row says.
  const RefDynamo* first = RefDynamo::GetRefByIndex(1);
  ASSERT_NE(first, nullptr);
  EXPECT_LE(first->UnlockIndex, 2);

  std::map<BoatUpgradeType, int> boatRows;
  for (const RefBoatUpgrade* boat : Rows<RefBoatUpgrade>()) {
    ++boatRows[boat->BoatUpgradeType];
    EXPECT_GE(boat->MaxLv, 1);
    // The pier has three docks.
    if (boat->BoatUpgradeType == BoatUpgradeType::Count) {
      EXPECT_LE(boat->MaxLv, 3);
    }
  }
  // Comparing the whole map rejects a missing kind, a repeated kind and a kind other than these
  // two in one step.
  EXPECT_EQ(boatRows,
            (std::map<BoatUpgradeType, int>{{BoatUpgradeType::Count, 1}, {BoatUpgradeType::Income, 1}}));
  // A port pays for its own upgrades: one world's whole ladder costs at most what its pier gathers
  // in a day (a diamond every two minutes), and the top income bonus at most doubles a delivery.
  double ladder = 0;
  for (const RefBoatUpgrade* boat : Rows<RefBoatUpgrade>()) {
    // Level 1 is where an upgrade starts, so a row adds MaxLv - 1 prices: a MaxLv of 3 adds those
    // at levels 1 and 2, and a MaxLv of 1 costs nothing.
    for (int level = 1; level < boat->MaxLv; ++level)
      ladder += PortItemInfo::CostAt(boat->BoatUpgradeType, level);
    if (boat->BoatUpgradeType == BoatUpgradeType::Income) {
      EXPECT_LE(PortItemInfo::ValueAt(BoatUpgradeType::Income, boat->MaxLv), 1.0);
    }
  }
  // With a diamond every 120 seconds the limit is 86400 / 120 = 720 diamonds for both upgrades
  // together.
  EXPECT_LE(ladder, 24 * 3600 / PortInfo::GAIN_DIAMOND_DURATION);

  std::map<FactoryUpgradeType, int> factoryRows;
  for (const RefFactoryUpgrade* upgrade : Rows<RefFactoryUpgrade>()) {
    ++factoryRows[upgrade->FactoryUpgradeType];
    EXPECT_GE(upgrade->MaxLv, 1);
    // Only the last level may be priced at the top floor's level 25 (3 dam levels a step, 7 for
    // the forklift): beyond it every level would cost the same.
    const int step = upgrade->FactoryUpgradeType == FactoryUpgradeType::ForkliftCapacity ? 7 : 3;
    // With a MAX_LEVEL of 25 the right side is 75. A step of 3 allows up to 25 levels, since 3 x
    // 24 = 72, and the forklift's step of 7 allows up to 11, since 7 x 10 = 70. Truck capacity
    // must therefore lie between 20, required below, and 25.
    EXPECT_LT(step * (upgrade->MaxLv - 1), 3 * DamItemInfo::MAX_LEVEL) << upgrade->Index;
    if (upgrade->FactoryUpgradeType == FactoryUpgradeType::TruckCapacity) {
      EXPECT_EQ(upgrade->Title, "Truck");
      // A full truck shows its third money pile from capacity level 20.
      EXPECT_GE(upgrade->MaxLv, 20);
    }
    if (upgrade->FactoryUpgradeType == FactoryUpgradeType::ForkliftCapacity) {
      EXPECT_EQ(upgrade->Title, "Forklift");
    }
  }
  EXPECT_EQ(factoryRows.size(), std::size(EnumTraits<FactoryUpgradeType>::members));
  // As many kinds as the enum has members, each counted once, means exactly one row for each kind.
  for (const auto& [type, count] : factoryRows) EXPECT_EQ(count, 1) << EnumName(type);

  std::map<PullType, const RefPull*> pulls;
  for (const RefPull* pull : Rows<RefPull>()) {
    // emplace reports false for a kind seen before and keeps the earlier row.
    EXPECT_TRUE(pulls.emplace(pull->PullType, pull).second) << EnumName(pull->PullType) << " twice";
    EXPECT_GE(pull->MaxLv, 1);
    if (pull->PullType != PullType::Count) {
      EXPECT_GT(pull->Profit, 0.0f);
    }
  }
  // This has to stop the test: for an absent kind, operator[] below would insert a null pointer
  // and then dereference it.
  ASSERT_EQ(pulls.size(), std::size(EnumTraits<PullType>::members));
  // The last tow-boat look needs 30 speed and profit levels together.
  EXPECT_GE(pulls[PullType::Speed]->MaxLv + pulls[PullType::Profit]->MaxLv, 30);

  const std::vector<int> kinds = Keys<RefLadderBoat>();
  EXPECT_EQ(kinds, Range(1, static_cast<int>(kinds.size())))
      << "kind 1 is always owned; templates are Boat1..BoatN";
  for (const RefLadderBoat* kind : Rows<RefLadderBoat>()) {
    SCOPED_TRACE(kind->Index);
    EXPECT_TRUE(kind->UnlockLine >= 0 && kind->UnlockLine <= 5);
    EXPECT_GE(kind->Price, 0.0);
    EXPECT_GE(kind->ExtraGain, 0.0);
  }

  // Walks the enum rather than the table, so a member without a row is found. Each row needs a
  // text in all six world columns.
  for (const auto& member : EnumTraits<DescItemType>::members) {
    const RefDescItem* desc = RefDescItem::cacheMap().Find(member.value);
    ASSERT_NE(desc, nullptr) << member.name;
    for (const std::string* key :
         {&desc->Normal, &desc->Glacier, &desc->Fantasy, &desc->Science, &desc->Maple, &desc->Magma}) {
      EXPECT_FALSE(key->empty()) << member.name;
    }
  }
}

// The sum of one skill kind over CEOs at the same level.
float SkillSum(CEOSkillType type, int level) {
  float sum = 0;
  for (const RefCEO* ceo : Rows<RefCEO>()) {
    // The VIP is left out, so the total covers the other CEOs as if all were hired at this level,
    // the extreme case for the price checks.
    if (ceo->CEOType == CEOType::VIP) continue;
    for (int index : SplitInts(ceo->Skills)) {
      const RefCEOSkill* skill = RefCEOSkill::cacheMap().Find(index);
      // An index without a skill row is passed over here because
      // CeoRosterHasItsSpecialRowsAndWorkingSkills reports it.
      if (skill == nullptr || skill->CEOSkillType != type) continue;
      const float lv = static_cast<float>(level);
      // Profit skills start at Add on level 1 and gain 0.01 a level: an Add of 0.01 gives 0.05 at
      // level 5.
      if (type == CEOSkillType::DamProfits || type == CEOSkillType::DynamoProfits ||
          type == CEOSkillType::PortProfits || type == CEOSkillType::FactoryProfits) {
        sum += skill->Add + 0.01f * (lv - 1);
      } else if (type == CEOSkillType::DynamoTime) {
        // Each level takes one more off: an Add of -1 gives -5 at level 5.
        sum += skill->Add - (lv - 1);
      } else if (type == CEOSkillType::FactorySpend) {
        // The discount deepens by 0.01 a level: an Add of -0.01 gives -0.05 at level 5.
        sum += skill->Add - 0.01f * (lv - 1);
      } else {
        // The remaining kinds scale with the level, so at level 0 they add nothing whatever their
        // Add is.
        sum += skill->Add * lv;
      }
    }
  }
  return sum;
}

TEST_F(DataCheckTest, CeoRosterHasItsSpecialRowsAndWorkingSkills) {
  std::map<CEOType, int> types;
  for (const RefCEO* ceo : Rows<RefCEO>()) {
    SCOPED_TRACE(ceo->Index);
    ++types[ceo->CEOType];
    const std::vector<int> skills = SplitInts(ceo->Skills);
    EXPECT_FALSE(skills.empty());
    for (int skill : skills) EXPECT_NE(RefCEOSkill::cacheMap().Find(skill), nullptr) << "skill " << skill;
    // Only the first skill of the VIP counts.
    if (ceo->CEOType == CEOType::VIP) {
      EXPECT_EQ(skills.size(), 1u);
    }
    if (ceo->CEOType == CEOType::Normal) {
      EXPECT_GT(ceo->Probability, 0);
    }
    EXPECT_GT(ceo->Cost, 0);
  }
  EXPECT_EQ(types[CEOType::VIP], 1);
  EXPECT_GE(types[CEOType::Normal], 1);

  // At the top level every price and the generator cycle stay positive.
  EXPECT_GT(1 + SkillSum(CEOSkillType::UpgradePrice1, 5), 0.0f);
  EXPECT_GT(1 + SkillSum(CEOSkillType::UpgradePrice2, 5), 0.0f);
  EXPECT_GT(1 + SkillSum(CEOSkillType::FactorySpend, 5), 0.0f);
  // If each such skill has an Add of -1, it takes 5 off at level 5, so twelve of them would bring
  // 60 down to 0.
  EXPECT_GT(60 + SkillSum(CEOSkillType::DynamoTime, 5), 0.0f);
  // Before anybody is hired no kind adds anything, so a new player's figures are the bare tables'.
  for (const auto& member : EnumTraits<CEOSkillType>::members) {
    // The stepped kinds reach 0 at level 0 only if their Adds balance the step: 0.01 on average
    // for profits, -1 for DynamoTime and -0.01 for FactorySpend. The comparison leaves practically
    // no slack at 0, so changing one Add alone breaks it.
    EXPECT_FLOAT_EQ(SkillSum(member.value, 0), 0.0f) << member.name;
  }

  // Reward CEOs come only from the prestige track, Piece CEOs from 75 pieces.
  std::set<int> granted;
  int pieces = 0;
  for (const RefPrestigeReward* reward : Rows<RefPrestigeReward>()) {
    // For a CEO reward the count column holds the CEO's Index, not an amount. The free side is not
    // read for CEOs, as it grants none.
    if (reward->VIPType == PrestigeRewardType::CEO) granted.insert(reward->VIPCount);
    if (reward->FreeType == PrestigeRewardType::CEOPiece) pieces += reward->FreeCount;
    if (reward->VIPType == PrestigeRewardType::CEOPiece) pieces += reward->VIPCount;
  }
  for (const RefCEO* ceo : Rows<RefCEO>()) {
    if (ceo->CEOType == CEOType::Reward) {
      EXPECT_EQ(granted.count(ceo->Index), 1u) << "reward CEO " << ceo->Index;
    }
  }
  // The total from both sides of the track matters only while the roster has a Piece CEO; a kind
  // without rows reads as 0 here.
  if (types[CEOType::Piece] > 0) {
    EXPECT_GE(pieces, 75);
  }
}

TEST_F(DataCheckTest, ConfiguredMissionsCanAllBeCompleted) {
  for (const RefMission* mission : Rows<RefMission>()) {
    SCOPED_TRACE(mission->MissionId);
    EXPECT_GT(mission->MissionId, 0);
    EXPECT_GT(mission->Condition, 0);
    EXPECT_EQ(mission->RewardType, RewardType::Diamond);
    EXPECT_GT(mission->RewardValue, 0);
    // What FactorId must hold depends on the kind: 0 for the factory mission, a world id for the
    // floor missions.
    switch (mission->MissionType) {
      case MissionType::UnlockFactory:
        // Its counter is kept without a world id.
        EXPECT_EQ(mission->FactorId, 0);
        break;
      case MissionType::ReachFloor:
      case MissionType::ReachFloorAny:
        // Floor counters are kept per world id; the highest floor number is 5.
        EXPECT_GE(mission->FactorId, 1);
        EXPECT_LE(mission->Condition, 5);
        break;
      default:
        // Kinds outside the cases above must not appear in the table. The failure is recorded
        // without leaving the loop, so later rows are still checked.
        ADD_FAILURE() << EnumName(mission->MissionType) << " is a generated mission kind";
    }
  }
}

TEST_F(DataCheckTest, AchievementGoalsSaveUnderDistinctNumbersAndCanBeReached) {
  // Gapless indices from 1 keep the blocks of the worlds apart: with 10 rows, world 1 uses 1 to 10
  // and world 2 uses 11 to 20.
  const std::vector<int> indices = Keys<RefAchievement>();
  // Goal save numbers are Index + (world - 1) x rows.
  EXPECT_EQ(indices, Range(1, static_cast<int>(indices.size())));
  float totalProfit = 0;
  for (const RefAchievement* goal : Rows<RefAchievement>()) {
    SCOPED_TRACE(goal->Index);
    EXPECT_TRUE(goal->ProductID >= 0 && goal->ProductID <= 5);
    // The cast cuts off the fraction, so a Difficulty of 0.3 with a Condition of 3 gives 0.9 and
    // then 0, a goal that asks for nothing. 0.5 with 2 gives exactly 1 and passes.
    EXPECT_GE(static_cast<int>(goal->Difficulty * static_cast<float>(goal->Condition)), 1);
    EXPECT_GE(static_cast<int>(goal->Difficulty * static_cast<float>(goal->LadderCondition)), 1);
    EXPECT_GE(goal->Profit, 0.0f);
    // A single goal may give no profit; only the sum has to exceed the starting factor.
    totalProfit += goal->Profit;
  }
  // The achievement factor of a world starts at 1 and takes the completed sum only when larger.
  EXPECT_GT(totalProfit, 1.0f);
}

TEST_F(DataCheckTest, ShopSpinAndBoostRowsPayOut) {
  for (const RefBoost* boost : Rows<RefBoost>()) {
    SCOPED_TRACE(boost->Index);
    const std::string name = EnumName(boost->BoostType);
    // The multiple is read out of the enum member's name: a name ending in "_x2" demands a
    // Multiple of 2. A new BoostType member therefore needs "_x" followed by its number.
    EXPECT_FLOAT_EQ(boost->Multiple, std::stof(name.substr(name.find("_x") + 2)));
    EXPECT_GT(boost->Time, 0);
  }
  for (const RefShop* item : Rows<RefShop>()) {
    SCOPED_TRACE(item->ItemId);
    // Task conditions never hold: the task table is not loaded.
    EXPECT_NE(item->UnLockType, UnLockType::Task);
    if (item->UnLockType == UnLockType::Diamond) {
      EXPECT_GT(item->Param, 0);
    }
    if (item->ItemType == ItemType::Boost) {
      // Value changes its meaning with the item type: here it is the key of a boost row, while for
      // a time warp it only has to be positive.
      EXPECT_NE(RefBoost::cacheMap().Find(item->Value), nullptr);
    }
    if (item->ItemType == ItemType::TimeWarp) {
      EXPECT_GT(item->Value, 0);
    }
  }
  int weight = 0;
  for (const RefSpin* segment : Rows<RefSpin>()) {
    SCOPED_TRACE(segment->Index);
    EXPECT_NE(segment->RewardType, RewardType::Item) << "an item segment pays nothing";
    EXPECT_GT(segment->Value, 0);
    EXPECT_GE(segment->Probability, 0);
    // Probabilities act as relative weights and need not add up to 100. One segment may have 0,
    // but if all did, there would be nothing to draw.
    weight += segment->Probability;
  }
  EXPECT_GT(weight, 0);
}

TEST_F(DataCheckTest, TipsCoverTheCashGiftAndTheGoldItemRotation) {
  int cash = 0;
  int gold = 0;
  for (const RefTipGift* gift : Rows<RefTipGift>()) {
    // The comparison counts as 1 or 0, so each sum is the number of gifts of that kind.
    cash += gift->TipGiftType == TipGiftType::Cash;
    gold += gift->TipGiftType == TipGiftType::GoldProduct;
  }
  EXPECT_GE(cash, 1);
  EXPECT_GE(gold, 3);
  for (const RefTipGuide* guide : Rows<RefTipGuide>()) {
    if (guide->TipGuideType != TipGuideType::Farm) {
      EXPECT_GT(guide->Time, 0.0f) << guide->Index;
    }
  }
}

TEST_F(DataCheckTest, PrestigeTrackGrantsRewardsThatExist) {
  const std::vector<int> levels = Keys<RefPrestigeReward>();
  EXPECT_EQ(levels, Range(1, static_cast<int>(levels.size())));
  std::set<PrestigeRewardType> used;
  for (const RefPrestigeReward* reward : Rows<RefPrestigeReward>()) {
    SCOPED_TRACE(reward->Level);
    // A free-side CEO grants nothing.
    EXPECT_NE(reward->FreeType, PrestigeRewardType::CEO);
    EXPECT_GT(reward->FreeCount, 0);
    EXPECT_GT(reward->VIPCount, 0);
    // Both sides go into one set, so the icon of each reward kind in use is looked up once below.
    used.insert({reward->FreeType, reward->VIPType});
    if (reward->VIPType == PrestigeRewardType::CEO) {
      const RefCEO* ceo = RefCEO::cacheMap().Find(reward->VIPCount);
      ASSERT_NE(ceo, nullptr);
      // This is the reverse of the roster test, which asks that each Reward CEO is granted; here
      // each CEO granted must be of the Reward kind.
      EXPECT_EQ(ceo->CEOType, CEOType::Reward);
    }
  }
  for (PrestigeRewardType type : used) {
    const RefRewardIcon* icon = RefRewardIcon::GetRef(type);
    ASSERT_NE(icon, nullptr) << EnumName(type);
    EXPECT_FALSE(icon->Icon.empty());
  }
}

TEST_F(DataCheckTest, EveryShownTextIsTranslatedWithItsPlaceholders) {
  for (const std::string& key : ReferencedTextKeys()) {
    EXPECT_NE(RefLanguage::cacheMap().Find(key), nullptr) << "no language row for \"" << key << "\"";
  }
  for (const std::string& key : kScreenKeys) {
    const RefLanguage* text = RefLanguage::cacheMap().Find(key);
    ASSERT_NE(text, nullptr) << "no language row for \"" << key << "\"";
    // Screen texts need these three columns filled, whereas the keys taken from rows above only
    // need a language row.
    EXPECT_FALSE(text->CN.empty() || text->DE.empty() || text->ES.empty()) << key;
  }
  for (const RefLanguage* text : Rows<RefLanguage>()) {
    // The key is itself the source text, so its placeholders are the measure for its translations.
    const std::multiset<std::string> expected = Placeholders(text->Key);
    for (const std::string* translation :
         {&text->CN, &text->DE, &text->ES, &text->FR, &text->ID, &text->IT, &text->JA, &text->KO, &text->PT,
          &text->RU, &text->TH, &text->TR, &text->VI, &text->ZH_TW}) {
      // A blank translation is allowed here, since only the screen keys above demand particular
      // languages.
      if (translation->empty()) continue;
      EXPECT_EQ(Placeholders(*translation), expected) << text->Key << " -> " << *translation;
      // Removes the well-formed items and looks for braces left over. A key without placeholders
      // translated as "OK}" would pass the comparison above, as both sides are empty, but leaves
      // "}" here.
      const std::string bare = std::regex_replace(*translation, std::regex(R"(\{\d+\})"), "");
      EXPECT_EQ(bare.find_first_of("{}"), std::string::npos) << text->Key << " -> " << *translation;
    }
  }
}

}  // namespace
}  // namespace rw
