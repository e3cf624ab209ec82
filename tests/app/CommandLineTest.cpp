/*
 * Checks how an argument list, given without the program's name, turns into settings or a refusal.
 * ParseCommandLine returns a result that tests false when it refuses, and leaves the reason in the
 * caller's error string. Accepted lines are read field by field, including what a field holds when
 * its flag is absent. Answers for consent, age and ads take a second step: parsing only collects
 * them, and ApplyServiceOverrides then writes them to the process-wide ServiceSettings.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "engine/services/ServiceSettings.h"

namespace rw::app {
namespace {

TEST(CommandLineTest, ReadsEveryFlag) {
  std::string error;
  // A flag that takes a value consumes the argument after it, while switches such as --headless
  // stand alone. The size 720x1280 is split at the x into width and height. 90.5 has an exact
  // binary form, so the plain equality check on seconds holds.
  auto line = ParseCommandLine({"--headless", "--seconds", "90.5", "--save-dir", "saves", "--data", "shipped",
                                "--script", "play.txt", "--screenshot", "last.png", "--frame-times",
                                "--has-window", "--window", "720x1280", "--log-level", "info"},
                               error);
  ASSERT_TRUE(line) << error;
  EXPECT_TRUE(line->headless);
  EXPECT_TRUE(line->hasWindowQuery);
  EXPECT_FALSE(line->help);
  EXPECT_EQ(line->seconds, 90.5);
  EXPECT_EQ(line->saveDir, "saves");
  EXPECT_EQ(line->dataDir, "shipped");
  EXPECT_EQ(line->scriptFile, "play.txt");
  EXPECT_EQ(line->screenshotFile, "last.png");
  EXPECT_TRUE(line->frameTimes);
  EXPECT_EQ(line->windowWidth, 720);
  EXPECT_EQ(line->windowHeight, 1280);
  EXPECT_EQ(line->logLevel, engine::LogType::Info);
  // An empty list is a valid command line. A width of 0 means that no size was given, which can't
  // be confused with a request because 0x960 is refused.
  auto sized = ParseCommandLine({}, error);
  ASSERT_TRUE(sized);
  EXPECT_EQ(sized->windowWidth, 0);
  EXPECT_FALSE(sized->frameTimes);
}

TEST(CommandLineTest, LogLevelSetsTheConsoleFromWarningsByDefault) {
  const std::pair<const char*, engine::LogType> levels[] = {{"info", engine::LogType::Info},
                                                            {"warning", engine::LogType::Warning},
                                                            {"error", engine::LogType::Error}};
  // Each level gets a fresh error string and its own parse, and the name is printed on failure to
  // tell the rounds apart.
  for (const auto& [name, level] : levels) {
    std::string error;
    auto line = ParseCommandLine({"--log-level", name}, error);
    ASSERT_TRUE(line) << error;
    EXPECT_EQ(line->logLevel, level) << name;
  }
  std::string error;
  EXPECT_EQ(ParseCommandLine({}, error)->logLevel, engine::LogType::Warning);
}

// The field is an optional, so a run of 0 seconds asked for explicitly stays distinct from no flag
// at all. A plain number with 0 as its default would lose that difference.
TEST(CommandLineTest, SecondsAreTheDefaultOnlyWhenNotGiven) {
  std::string error;
  auto none = ParseCommandLine({"--headless"}, error);
  ASSERT_TRUE(none);
  EXPECT_FALSE(none->seconds.has_value());
  auto zero = ParseCommandLine({"--seconds", "0"}, error);
  ASSERT_TRUE(zero);
  EXPECT_EQ(zero->seconds, 0.0);
  EXPECT_NE(Usage().find("600"), std::string::npos);
}

// The help fits a terminal: every line of it ends within 100 columns.
TEST(CommandLineTest, TheHelpLinesFitATerminal) {
  const std::string usage = Usage();
  std::size_t start = 0;
  // Here start is the first character of the current line and end its newline, so end - start is
  // the length without the newline. After each line start moves to one past the newline.
  for (std::size_t end = usage.find('\n'); end != std::string::npos; end = usage.find('\n', start)) {
    EXPECT_LE(end - start, 100u) << usage.substr(start, end - start);
    start = end + 1;
  }
  // Holds only if the text ends with a newline. Otherwise a last line without one would have left
  // the loop unmeasured.
  EXPECT_EQ(start, usage.size());
}

TEST(CommandLineTest, PlatformAnswersAreLaidOverTheServiceSettingsInOrder) {
  std::string error;
  // Consent is given twice on purpose. Both entries are kept, which makes four pairs with age at
  // index 1, and applying them in order lets the later "required" replace "never".
  auto line = ParseCommandLine(
      {"--consent", "never", "--age", "minor", "--ads", "none", "--consent", "required"}, error);
  ASSERT_TRUE(line) << error;
  ASSERT_EQ(line->serviceOverrides.size(), 4u);
  EXPECT_EQ(line->serviceOverrides[1].first, "age_signals");
  // The settings are global, so they are cleared first to see only these overrides, and again at
  // the end to leave none behind for other tests.
  engine::ServiceSettings::Reset();
  ApplyServiceOverrides(*line);
  EXPECT_EQ(engine::ServiceSettings::String("consent", "answer", ""), "required");
  EXPECT_EQ(engine::ServiceSettings::String("age_signals", "answer", ""), "minor");
  EXPECT_EQ(engine::ServiceSettings::String("ads", "fill", ""), "none");
  engine::ServiceSettings::Reset();
}

// A request for help comes back as a parsed line with its help field set, so a caller can tell it
// from a refusal.
TEST(CommandLineTest, HelpIsAskedForNotAnError) {
  for (const char* flag : {"--help", "-h"}) {
    std::string error;
    auto line = ParseCommandLine({flag}, error);
    ASSERT_TRUE(line) << flag;
    EXPECT_TRUE(line->help) << flag;
  }
}

// Each expected text is looked for anywhere in the message. One row for a flag usually spells out
// the full sentence, and its other rows check only the quoted value at the end.
TEST(CommandLineTest, RefusesWhatMakesNoSense) {
  struct Case {
    std::vector<std::string> args;
    std::string error;
  };
  // Some values are well formed and still refused for their size: 1e300 and 1e15 are finite
  // numbers, and 20000x960 has the right shape. The x must be lower case, signs and fractions are
  // not accepted in a size, and names such as Info must match in case.
  const Case cases[] = {
      {{"--fast"}, "unknown argument \"--fast\""},
      {{"headless"}, "unknown argument \"headless\""},
      {{"--seconds"}, "--seconds needs a value"},
      {{"--save-dir"}, "--save-dir needs a value"},
      {{"--headless", "--script"}, "--script needs a value"},
      {{"--seconds", "ten"}, "--seconds takes a number of seconds, not \"ten\""},
      {{"--seconds", "-1"}, "not \"-1\""},
      {{"--seconds", "10s"}, "not \"10s\""},
      {{"--seconds", "NaN"}, "not \"NaN\""},
      {{"--seconds", "Infinity"}, "not \"Infinity\""},
      {{"--seconds", "1e300"}, "not \"1e300\""},
      {{"--seconds", "1e15"}, "not \"1e15\""},
      {{"--save-dir", ""}, "--save-dir needs a name, not an empty text"},
      {{"--data", ""}, "--data needs a name, not an empty text"},
      {{"--window"}, "--window needs a value"},
      {{"--window", "540"}, "--window takes WIDTHxHEIGHT in pixels, such as 540x960, not \"540\""},
      {{"--window", "540x"}, "not \"540x\""},
      {{"--window", "x960"}, "not \"x960\""},
      {{"--window", "0x960"}, "not \"0x960\""},
      {{"--window", "540x-960"}, "not \"540x-960\""},
      {{"--window", "+540x960"}, "not \"+540x960\""},
      {{"--window", "540.5x960"}, "not \"540.5x960\""},
      {{"--window", "540x960x2"}, "not \"540x960x2\""},
      {{"--window", "20000x960"}, "not \"20000x960\""},
      {{"--window", "540X960"}, "not \"540X960\""},
      {{"--log-level"}, "--log-level needs a value"},
      {{"--log-level", "debug"}, "--log-level takes info, warning or error, not \"debug\""},
      {{"--log-level", "Info"}, "not \"Info\""},
      {{"--consent"}, "--consent needs a value"},
      {{"--consent", "Required"}, "--consent takes required, not-required or never, not \"Required\""},
      {{"--age", "child"}, "--age takes adult, minor, unknown or never, not \"child\""},
      {{"--age", ""}, "not \"\""},
      {{"--ads", "empty"}, "--ads takes ready, none or fail, not \"empty\""},
  };
  for (const Case& c : cases) {
    // Declared inside the loop so that the message of an earlier case can't satisfy a later one.
    std::string error;
    EXPECT_FALSE(ParseCommandLine(c.args, error)) << c.args[0];
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace rw::app
