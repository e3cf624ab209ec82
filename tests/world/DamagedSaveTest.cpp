// A store changed from outside: every damaged value is logged, read as something the game can use and
// never saved back, and the game keeps earning finite amounts from it.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/LocalSave.h"
#include "framework/TimeMgr.h"
#include "harness/GameHarness.h"
#include "meta/OfflineMgr.h"
#include "world/BuildMgr.h"
#include "world/WorldTestSupport.h"

namespace rw {
namespace {

using engine::LogType;
using engine::PlayerPrefs;
using test::GameHarness;

constexpr int kIntMax = std::numeric_limits<int>::max();
constexpr int kIntMin = std::numeric_limits<int>::min();

// One row of the table below. `stored` goes into the store under `key` before a boot, and `read`
// then asks the running game for the value, which must equal `expected` exactly. Levels, years and
// enum states are widened to double so that one comparison serves all rows.
struct DamageCase {
  const char* key;
  std::variant<int, std::string> stored;
  // A function, not a value, because the table is built before a harness exists; it has to run
  // after that row's own boot.
  std::function<double()> read;
  double expected;
  // A part of the error line, or empty when the value is sound and nothing is logged.
  std::string logged;
  // Whether a minute of play sets the key anew; else the store keeps the value as it was.
  bool setByPlay = false;
};

void Store(const std::string& key, const std::variant<int, std::string>& value) {
  if (const int* number = std::get_if<int>(&value)) {
    PlayerPrefs::SetInt(key, *number);
  } else {
    PlayerPrefs::SetString(key, std::get<std::string>(value));
  }
}

// The fallback given to each getter differs from the value looked for, so a missing key does not
// pass as held. For -3 the fallback is 0 and for 0 it is 1; for the empty string it is "absent",
// which tells a key holding nothing from no key.
bool StoreHolds(const std::string& key, const std::variant<int, std::string>& value) {
  if (const int* number = std::get_if<int>(&value)) return PlayerPrefs::GetInt(key, *number == 0) == *number;
  return PlayerPrefs::GetString(key, "absent") == std::get<std::string>(value);
}

double FirstFloorLevel() { return test::Floor(1, 0).Level(); }

TEST(DamagedSaveTest, DamagedValuesAreLoggedReadAsUsableValuesAndNeverSavedBack) {
  // Text that is not a finite, non-negative amount gives the fallback: 1e999 and 400 nines are
  // written as numbers but exceed the largest double, about 1.8e308. Integers out of range move to
  // a usable value instead, so the same level key gives 25 for a huge number and 0 for a negative
  // one. 1E+20 and the largest CountMinute are sound and guard against rejecting too much.
  const std::vector<DamageCase> cases{
      {"Gold", std::string("NaN"), [] { return test::Wallet().Gold(); }, 200,
       "Gold holds \"NaN\", no amount; read as 200"},
      {"Gold", std::string("1e999"), [] { return test::Wallet().Gold(); }, 200, "no amount"},
      {"Gold", std::string(400, '9'), [] { return test::Wallet().Gold(); }, 200, "no amount"},
      {"Gold", std::string("-5000"), [] { return test::Wallet().Gold(); }, 200, "no amount"},
      {"Gold", std::string("1E+20"), [] { return test::Wallet().Gold(); }, 1e20, ""},
      {"DIAMOND", std::string("-5000"), [] { return test::Wallet().Diamond(); }, 0, "no amount"},
      {"Bam_1_0_OFFSET_GOLD", std::string("-5000"), [] { return test::Floor(1, 0).OffsetGold(); }, 0,
       "no amount", true},
      {"Bam_1_0_FLOOR_LEVEL", kIntMax, FirstFloorLevel, 25,
       "Bam_1_0_FLOOR_LEVEL holds \"2147483647\", out of range; read as 25"},
      {"Bam_1_0_FLOOR_LEVEL", -kIntMax, FirstFloorLevel, 0, "out of range; read as 0"},
      {"Bam_1_0_FLOOR_PRESTIGE_LEVEL", 999, [] { return test::Floor(1, 0).PrestigeLv(); }, 1,
       "out of range; read as 1"},
      {"Build_1_0_LEVEL", kIntMin, [] { return BuildMgr::Instance().GetCurList().at(0)->Level(); }, 1,
       "out of range; read as 1"},
      {"CountMinute", -3, [] { return TimeMgr::Instance().CountMinute(); }, 0, "out of range; read as 0",
       true},
      {"CountMinute", kIntMax, [] { return TimeMgr::Instance().CountMinute(); }, kIntMax, ""},
      {"OfflineDate", std::string("-9223372036854775808"),
       [] { return static_cast<double>(OfflineMgr::Instance().CountOffTime()); }, 0,
       "out of range; read as 0", true},
      {"LAST_DATE_TIME", std::string("12/31/9999 11:00:00 PM"),
       [] { return TimeMgr::Instance().LastDateTime().Year(); }, 9999,
       "LAST_DATE_TIME holds \"12/31/9999 11:00:00 PM\", out of range; read as 12/30/9999"},
      // A floor with a level is open whatever its state says.
      {"Bam_1_0_UNLOCK_STATE", std::string("Bogus"),
       [] { return static_cast<double>(test::Floor(1, 0).State()); },
       static_cast<double>(UnlockState::Unlock), "no member of its enum", true},
      {"Bam_1_0_UNLOCK_STATE", std::string(""), [] { return static_cast<double>(test::Floor(1, 0).State()); },
       static_cast<double>(UnlockState::Unlock), "no member of its enum", true},
  };
  for (const DamageCase& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " = " +
                 (std::holds_alternative<int>(c.stored) ? std::to_string(std::get<int>(c.stored))
                                                        : std::get<std::string>(c.stored).substr(0, 30)));
    GameHarness game;
    // An open first floor earning, so that the game plays on the damaged value.
    PlayerPrefs::SetString("Bam_1_0_UNLOCK_STATE", "Unlock");
    // Both keys are set before the row is stored, because some rows damage these same keys and
    // must have the last word. With "Bogus" as the state, the level 3 left here is what makes the
    // floor read as open.
    PlayerPrefs::SetInt("Bam_1_0_FLOOR_LEVEL", 3);
    Store(c.key, c.stored);
    PlayerPrefs::Save();
    // Cleared before the boot, so that the counts below cover the boot, the read and the minute of
    // play.
    game.log().Clear();
    game.KillAndBoot();

    EXPECT_EQ(c.read(), c.expected);
    if (c.logged.empty()) {
      EXPECT_FALSE(game.log().Contains(LogType::Error, c.key));
    } else {
      EXPECT_TRUE(game.log().Contains(LogType::Error, c.logged));
    }
    // One second past the minute, so that what the game sets once a minute is reached as well.
    game.RunSeconds(61);
    EXPECT_TRUE(std::isfinite(test::Worlds().SecondIncome()));
    EXPECT_TRUE(std::isfinite(test::Wallet().OffsetGold()));
    // Rows that log another text, or nothing, expect zero here.
    EXPECT_EQ(game.log().Count("out of range"), c.logged.find("out of range") == std::string::npos ? 0 : 1)
        << "one line for one damaged value, not one per frame";
    EXPECT_EQ(game.log().Count("ticks out of range"), 0);
    // Reading writes nothing back: the store holds the damaged value until the game sets a sound one.
    EXPECT_EQ(StoreHolds(c.key, c.stored), !c.setByPlay);
  }
}

TEST(DamagedSaveTest, AHugeOrRepeatedDamagedValueKeepsTheLogReadable) {
  GameHarness game;
  PlayerPrefs::SetString("Gold", std::string(10'000'000, '#'));
  game.log().Clear();
  game.Restart();
  ASSERT_TRUE(game.log().Contains(LogType::Error, "Gold holds"));
  // The value is ten million characters long, so a line under 300 can quote just a part of it.
  for (const engine::LogRecord& record : game.log().Records()) EXPECT_LT(record.message.size(), 300u);

  game.log().Clear();
  // The first reading was logged during the restart, so counting goes on from there: if the boot
  // read the key once, this loop makes readings 2 to 101 and passes the 10th and the 100th.
  for (int i = 0; i < 100; ++i) LocalSave::GetDouble("Gold", "200");
  std::vector<std::string> lines;
  for (const engine::LogRecord& record : game.log().Records()) lines.push_back(record.message);
  ASSERT_EQ(lines.size(), 2u) << "the 10th and the 100th reading, counted";
  EXPECT_NE(lines[0].find("(10 times)"), std::string::npos);
  EXPECT_NE(lines[1].find("(100 times)"), std::string::npos);
}

TEST(DamagedSaveTest, AClockMovedByNoNumberOrPastTheLastDateStaysUsable) {
  GameHarness game;
  const engine::DateTime before = engine::Clock::Now();
  game.clock().AdvanceSeconds(std::numeric_limits<double>::quiet_NaN());
  EXPECT_EQ(engine::Clock::Now(), before);
  game.clock().AdvanceSeconds(1e300);
  // Playing on at the end of the calendar tries further steps past the last date, which must not
  // leave year 9999.
  game.RunSeconds(2);
  EXPECT_EQ(engine::Clock::UtcNow().Year(), 9999);
  game.clock().AdvanceSeconds(-1e300);
  game.RunSeconds(2);
  EXPECT_EQ(engine::Clock::UtcNow().Year(), 1);
}

}  // namespace
}  // namespace rw
