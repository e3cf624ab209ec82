/*
 * Checks how script text turns into commands, or into one error that names the offending line.
 * Reading is all or nothing: a single bad line anywhere leaves the caller without commands and
 * with a message. Most tests feed text from memory through a small helper, while the last one
 * reads real paths, where the message also names the file.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/Script.h"
#include "harness/TempDataDir.h"

namespace rw::app {
namespace {

using Kind = ScriptCommand::Kind;

// The error text comes back through the reference, and the commands are returned only if every
// line is accepted.
std::optional<std::vector<ScriptCommand>> Read(const std::string& text, std::string& error) {
  std::istringstream script(text);
  return ReadScript(script, error);
}

TEST(ScriptTest, ReadsEveryCommandWithItsLine) {
  std::string error;
  auto script = Read(
      "# warm up\n"
      "run 1,000.5\n"
      "\n"
      "tap MainWindow/BG/money pile  \r\n"
      "drag 10 20.5 -30 40 0.25\n"
      "  wheel -2\n"
      "pause 0\n"
      "restart\n"
      "quit\n",
      error);
  ASSERT_TRUE(script) << error;
  // Stops the test here on a wrong count, because the indexing below would run past the end.
  ASSERT_EQ(script->size(), 7u);
  const std::vector<ScriptCommand>& c = *script;
  EXPECT_EQ(c[0].kind, Kind::Run);
  EXPECT_EQ(c[0].line, 2);
  EXPECT_EQ(c[0].numbers, std::vector<double>{1000.5});
  EXPECT_EQ(c[1].kind, Kind::Tap);
  EXPECT_EQ(c[1].line, 4);
  EXPECT_EQ(c[1].path, "MainWindow/BG/money pile");
  EXPECT_EQ(c[2].kind, Kind::Drag);
  EXPECT_EQ(c[2].numbers, (std::vector<double>{10, 20.5, -30, 40, 0.25}));
  EXPECT_EQ(c[3].kind, Kind::Wheel);
  EXPECT_EQ(c[3].numbers, std::vector<double>{-2});
  EXPECT_EQ(c[4].kind, Kind::Pause);
  EXPECT_EQ(c[4].numbers, std::vector<double>{0});
  EXPECT_EQ(c[5].kind, Kind::Restart);
  EXPECT_EQ(c[6].kind, Kind::Quit);
  EXPECT_EQ(c[6].line, 9);
}

TEST(ScriptTest, RefusesALineThatIsNotACommandNamingIt) {
  struct Case {
    std::string script;
    std::string error;
  };
  // Command names are case-sensitive, and a wrong count of numbers is refused in both directions.
  // Times may not be negative, including the last number of a drag, whereas coordinates and wheel
  // notches may be. Entries without "script line" check only the end of the message.
  const Case cases[] = {
      {"jump 3", "script line 1: unknown command \"jump\""},
      {"Run 3", "script line 1: unknown command \"Run\""},
      {"run 1\n\n# rest\nrun x", "script line 4: \"run x\" should read run SECONDS"},
      {"run", "script line 1: \"run\" should read run SECONDS"},
      {"run -1", "should read run SECONDS"},
      {"run 5 6", "should read run SECONDS"},
      {"run 5s", "should read run SECONDS"},
      {"run Infinity", "should read run SECONDS"},
      {"pause", "should read pause SECONDS"},
      {"pause NaN", "should read pause SECONDS"},
      {"pause -100", "script line 1: \"pause -100\" should read pause SECONDS"},
      {"run 1\nrun NaN", "script line 2: \"run NaN\" should read run SECONDS"},
      {"run 1e300", "should read run SECONDS"},
      {"\xEF\xBB\xBFrun 1\nrun -5", "script line 2: \"run -5\" should read run SECONDS"},
      {"drag 1 2 3 4", "should read drag X1 Y1 X2 Y2 SECONDS"},
      {"drag 1 2 3 4 5 6", "should read drag X1 Y1 X2 Y2 SECONDS"},
      {"drag 1 2 3 4 -1", "should read drag X1 Y1 X2 Y2 SECONDS"},
      {"drag 1 two 3 4 1", "should read drag X1 Y1 X2 Y2 SECONDS"},
      {"wheel", "should read wheel NOTCHES"},
      {"wheel -Infinity", "should read wheel NOTCHES"},
      {"tap", "should read tap PATH"},
      {"tap   \t", "should read tap PATH"},
      {"restart now", "script line 1: \"restart now\" should read restart"},
      {"run 1\nquit please", "script line 2: \"quit please\" should read quit"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(Read(c.script, error)) << c.script;
    EXPECT_NE(error.find(c.error), std::string::npos) << c.script << " -> " << error;
  }
}

TEST(ScriptTest, ChecksTheLinesAfterAQuitToo) {
  std::string error;
  EXPECT_FALSE(Read("quit\nrnu 5\n", error));
  EXPECT_NE(error.find("script line 2"), std::string::npos) << error;
}

TEST(ScriptTest, AFileThatCannotBeReadIsNamed) {
  engine::test::TempDataDir dir;
  std::string error;
  EXPECT_FALSE(ReadScriptFile(dir.path() / "missing.txt", error));
  EXPECT_EQ(error, "cannot read " + (dir.path() / "missing.txt").string());
  EXPECT_FALSE(ReadScriptFile(dir.path(), error));
  // Equality also shows that the message replaces the earlier one in the reused string instead of
  // being added to it.
  EXPECT_EQ(error, "cannot read " + dir.path().string());

  dir.Write("play.txt", "run 1\nwheel\n");
  EXPECT_FALSE(ReadScriptFile(dir.path() / "play.txt", error));
  EXPECT_NE(error.find("play.txt, script line 2"), std::string::npos) << error;
}

}  // namespace
}  // namespace rw::app
