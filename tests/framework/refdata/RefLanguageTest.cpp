/*
 * Checks how texts are looked up and formatted in a running game whose language table has a few
 * extra rows. A test picks the language through LanguageMgr, then asks RefLanguage for a plain
 * text or for one with its arguments filled in. The current language and the row cache are shared
 * state, so a result depends on the last SwitchLanguage call.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "framework/LanguageMgr.h"
#include "framework/refdata/D2TableMgr.h"
#include "framework/refdata/LogLines.h"
#include "framework/refdata/RefLanguage.h"
#include "harness/GameHarness.h"

namespace rw {
namespace {

using test::GameHarness;
using test::LogLines;

// Language numbers as SwitchLanguage takes them; with these two the DE and ES columns answer.
constexpr int German = 15;
constexpr int Spanish = 34;

// The running game with a few texts of its own added to the language table.
class RefLanguageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    D2TableMgr::LoadByTable(
        RefLanguage::cacheMap(),
        D2TableMgr::LoadTableByText("language",
                                    "texts\n"
                                    "Key\tCN\tDE\tES\tFR\tID\tIT\tJA\tKO\tPT\tRU\tTH\tTR\tVI\tZH_TW\n"
                                    "test.play\t开始\tSpielen\tJugar\n"
                                    "test.untranslated\t\t\n"
                                    "test.lines\t\tEins\\nZwei\\\\n\n"
                                    "test.reward\t\t{0} Gold in {1} s\t{1} s: {0}\n"
                                    "test.broken\t\tnur {1}\t{0:\n"
                                    "test.braces\t\t{nicht} {0}\n",
                                    2, 3));
    game_.log().Clear();
  }

  GameHarness game_;
};

TEST_F(RefLanguageTest, GetValueAnswersInTheCurrentLanguage) {
  EXPECT_EQ(RefLanguage::GetValue("test.play"), "test.play");  // English shows the key
  LanguageMgr::Instance().SwitchLanguage(German);
  EXPECT_EQ(RefLanguage::GetValue("test.play"), "Spielen");
  LanguageMgr::Instance().SwitchLanguage(LanguageMgr::ChineseSimplified);
  EXPECT_EQ(RefLanguage::GetValue("test.play"), "开始");
  LanguageMgr::Instance().SwitchLanguage(LanguageMgr::Chinese);  // no script: the key column
  EXPECT_EQ(RefLanguage::GetValue("test.play", true), "test.play");
}

// An empty cell, an unknown key and a key in another case all end the same way: the key itself
// comes back and no error is logged.
TEST_F(RefLanguageTest, GetValueFallsBackToTheKeyWithoutALog) {
  LanguageMgr::Instance().SwitchLanguage(German);
  EXPECT_EQ(RefLanguage::GetValue("test.untranslated"), "test.untranslated");
  EXPECT_EQ(RefLanguage::GetValue("test.nothing here"), "test.nothing here");
  EXPECT_EQ(RefLanguage::GetValue("TEST.PLAY"), "TEST.PLAY");  // keys match exactly
  EXPECT_EQ(RefLanguage::GetValue(""), "");
  EXPECT_EQ(LogLines(game_.log()), std::vector<std::string>{});
}

TEST_F(RefLanguageTest, ABackslashAndNBecomeALineBreak) {
  LanguageMgr::Instance().SwitchLanguage(German);
  // The cell holds "Eins\nZwei\\n" with literal backslashes. Each backslash directly followed by n
  // turns into a line feed, so of the two backslashes after Zwei the first one stays.
  EXPECT_EQ(RefLanguage::GetValue("test.lines"), "Eins\nZwei\\\n");
}

// Placeholders pick arguments by number, so a translation may reorder them without a change at the
// call: German begins with {0}, the 250, and Spanish with {1}, the 2.5.
TEST_F(RefLanguageTest, GetValueParamFormatsItsArgumentsInTheTextsOrder) {
  LanguageMgr::Instance().SwitchLanguage(German);
  EXPECT_EQ(RefLanguage::GetValueParam("test.reward", 250, 30), "250 Gold in 30 s");
  LanguageMgr::Instance().SwitchLanguage(Spanish);
  EXPECT_EQ(RefLanguage::GetValueParam("test.reward", "1.5K", 2.5), "2.5 s: 1.5K");
  // Without arguments the text comes back as it is, braces and all.
  EXPECT_EQ(RefLanguage::GetValueParam("test.reward"), "{1} s: {0}");
  // A missing key is its own format.
  EXPECT_EQ(RefLanguage::GetValueParam("Lv.{0}", 7), "Lv.7");
  EXPECT_EQ(LogLines(game_.log()), std::vector<std::string>{});
}

// One argument fills only {0}. "nur {1}" asks for a second one and "{nicht}" is no number, so both
// texts are shown raw, and the logged error contains the key.
TEST_F(RefLanguageTest, GetValueParamShowsATextThatDoesNotFitItsArgumentsUnformatted) {
  LanguageMgr::Instance().SwitchLanguage(German);
  struct Case {
    const char* key;
    const char* shown;
  };
  for (const Case& c : {Case{"test.broken", "nur {1}"}, Case{"test.braces", "{nicht} {0}"}}) {
    SCOPED_TRACE(c.key);
    game_.log().Clear();
    EXPECT_EQ(RefLanguage::GetValueParam(c.key, 5), c.shown);
    EXPECT_TRUE(game_.log().Contains(engine::LogType::Error, c.key));
  }
  // The Spanish text opens a placeholder and never closes it, which also brings the raw text back.
  LanguageMgr::Instance().SwitchLanguage(Spanish);
  EXPECT_EQ(RefLanguage::GetValueParam("test.broken", 5), "{0:");
}

}  // namespace
}  // namespace rw
