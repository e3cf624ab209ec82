/*
 * Pins down the stored form of each kind of value that LocalSave writes, and what its getters
 * return when a key is missing, odd or damaged. A test writes through LocalSave and looks at the
 * raw entry through PlayerPrefs, or plants a raw entry and reads it through LocalSave. Each test
 * builds its GameHarness before it touches the store, and calls Restart on it where a value has to
 * outlive the running game.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/prefs/PlayerPrefs.h"
#include "framework/LocalSave.h"
#include "harness/GameHarness.h"
#include "meta/RemoveADType.h"

namespace rw {
namespace {

using engine::PlayerPrefs;
using test::GameHarness;

// The value read back has its own field because the stored text keeps at most 15 significant
// digits, so it can differ from the value written.
struct DoubleCase {
  double value;
  const char* stored;
  double readBack;
};

class LocalSaveDoubleTest : public ::testing::TestWithParam<DoubleCase> {};

TEST_P(LocalSaveDoubleTest, StoresEnUsTextAndReadsItBackAfterARestart) {
  const DoubleCase& c = GetParam();
  GameHarness game;
  LocalSave::SetDouble("value", c.value);
  EXPECT_EQ(PlayerPrefs::GetString("value"), c.stored);
  game.Restart();
  // The default is passed as text. No case expects 0, so a key lost in the restart cannot pass for
  // a value read back.
  double back = LocalSave::GetDouble("value", "0");
  // NaN is unequal to itself, so EXPECT_EQ would fail even on a correct result.
  if (std::isnan(c.readBack)) {
    EXPECT_TRUE(std::isnan(back));
  } else {
    EXPECT_EQ(back, c.readBack);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Encodings, LocalSaveDoubleTest,
    ::testing::Values(DoubleCase{200, "200", 200}, DoubleCase{0.1, "0.1", 0.1},
                      DoubleCase{-2.5, "-2.5", -2.5}, DoubleCase{1e20, "1E+20", 1e20},
                      DoubleCase{1.5e-7, "1.5E-07", 1.5e-7},
                      // More than 15 significant digits come back with 15, the last one rounded.
                      DoubleCase{1234567890.123456789, "1234567890.12346", 1234567890.12346},
                      DoubleCase{123456789012345678.0, "1.23456789012346E+17", 1.23456789012346e17},
                      DoubleCase{std::numeric_limits<double>::infinity(), "Infinity",
                                 std::numeric_limits<double>::infinity()},
                      DoubleCase{std::nan(""), "NaN", std::nan("")}));

TEST(LocalSaveTest, BoolsAreStoredAsOneOrZeroAndOnlyOneIsTrue) {
  GameHarness game;
  LocalSave::SetBool("flag", true);
  // The fallback -1 is neither of the two stored forms, so a key that was never written fails
  // here.
  EXPECT_EQ(PlayerPrefs::GetInt("flag", -1), 1);
  LocalSave::SetBool("flag", false);
  EXPECT_EQ(PlayerPrefs::GetInt("flag", -1), 0);
  PlayerPrefs::SetInt("written by another app", 2);
  // The default is true, yet the result is false: a key that exists with a number other than 1
  // does not fall back to the default.
  EXPECT_FALSE(LocalSave::GetBool("written by another app", true));
  EXPECT_TRUE(LocalSave::GetBool("missing", true));
  EXPECT_FALSE(LocalSave::GetBool("missing", false));
}

TEST(LocalSaveTest, EnumsAreStoredByMemberNameAndSurviveARestart) {
  GameHarness game;
  LocalSave::SetEnum("entitlement", RemoveADType::NoAds);
  EXPECT_EQ(PlayerPrefs::GetString("entitlement"), "NoAds");
  game.Restart();
  EXPECT_EQ(LocalSave::GetEnum("entitlement", RemoveADType::None), RemoveADType::NoAds);
  // The default can also be given as a member name. The enum type must then be spelled out, since
  // it cannot be deduced from a string.
  EXPECT_EQ(LocalSave::GetEnum<RemoveADType>("missing", std::string("Plus")), RemoveADType::Plus);
  // Text made of digits is taken as the number of a member: "4" reads as Plus.
  PlayerPrefs::SetString("numeric", "4");
  EXPECT_EQ(LocalSave::GetEnum("numeric", RemoveADType::None), RemoveADType::Plus);
}

TEST(LocalSaveTest, ListsAreStoredAsJsonWithATargetMember) {
  GameHarness game;
  LocalSave::SetList<int>("list", {3, 1, 2});
  EXPECT_EQ(PlayerPrefs::GetString("list"), R"({"target":[3,1,2]})");
  game.Restart();
  EXPECT_EQ(LocalSave::GetList<int>("list"), (std::vector<int>{3, 1, 2}));
  // An entry that exists but holds no text reads like a missing key, as an empty list.
  PlayerPrefs::SetString("empty", "");
  EXPECT_TRUE(LocalSave::GetList<int>("empty").empty());
  EXPECT_TRUE(LocalSave::GetList<std::string>("missing").empty());
}

struct DamagedCase {
  const char* name;
  std::function<void()> damage;
  std::function<void()> check;
};

TEST(LocalSaveTest, DamagedValuesAreLoggedAndReadAsTheDefault) {
  GameHarness game;
  // No part of a damaged text is used: "12,5 gold" gives the default 7 and not 12, and "[1,2"
  // gives an empty list and not one or two elements. 42 is well formed but belongs to no member,
  // so it counts as damage too.
  std::vector<DamagedCase> cases{
      {"double", [] { PlayerPrefs::SetString("d", "12,5 gold"); },
       [] { EXPECT_EQ(LocalSave::GetDouble("d", "7"), 7); }},
      {"enum", [] { PlayerPrefs::SetString("e", "Platinum"); },
       [] { EXPECT_EQ(LocalSave::GetEnum("e", RemoveADType::NoForceAds), RemoveADType::NoForceAds); }},
      {"enum number", [] { PlayerPrefs::SetString("n", "42"); },
       [] { EXPECT_EQ(LocalSave::GetEnum("n", RemoveADType::None), RemoveADType::None); }},
      {"long", [] { PlayerPrefs::SetString("l", "soon"); },
       [] { EXPECT_EQ(LocalSave::GetLong("l", "5"), 5); }},
      {"list", [] { PlayerPrefs::SetString("j", "[1,2"); },
       [] { EXPECT_TRUE(LocalSave::GetList<int>("j").empty()); }},
  };
  for (const DamagedCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this, records from the start of the game or from an earlier case would satisfy the
    // check at the end of the loop.
    game.log().Clear();
    c.damage();
    c.check();
    EXPECT_FALSE(game.log().Records().empty());
  }
}

TEST(LocalSaveTest, CommaDecimalLocaleStillWritesAPoint) {
  GameHarness game;
  const char* previous = std::setlocale(LC_ALL, nullptr);
  // Copied because a later setlocale call may overwrite the string that the query returned.
  std::string saved = previous ? previous : "C";
  // Platforms spell this locale differently, so the second name is tried when the first is
  // refused. A refused call leaves the locale unchanged, so the skip has nothing to restore.
  if (!std::setlocale(LC_ALL, "de_DE.UTF-8") && !std::setlocale(LC_ALL, "de_DE.utf8")) {
    GTEST_SKIP() << "no comma-decimal locale on this machine";
  }
  LocalSave::SetDouble("value", 1234.5);
  std::string stored = PlayerPrefs::GetString("value");
  double back = LocalSave::GetDouble("value", "0");
  // The locale belongs to the whole process, so it is put back before the results are checked.
  std::setlocale(LC_ALL, saved.c_str());
  EXPECT_EQ(stored, "1234.5");
  EXPECT_EQ(back, 1234.5);
}

}  // namespace
}  // namespace rw
