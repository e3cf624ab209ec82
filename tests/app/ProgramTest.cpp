#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/ProgramRun.h"
#include "harness/TempDataDir.h"

namespace rw::test {
namespace {

class HeadlessProgramTest : public ::testing::Test {
 protected:
  ProgramRun Run(std::vector<std::string> args) const {
    args.insert(args.end(), {"--data", RW_TEST_DATA_DIR, "--save-dir", saves_.path().string()});
    return RunProgram(args);
  }
  bool SavesEmpty() const { return std::filesystem::is_empty(saves_.path()); }

  engine::test::TempDataDir saves_;
};

TEST_F(HeadlessProgramTest, SecondsZeroStartsTheGameAndPlaysNoFurther) {
  ProgramRun run = Run({"--headless", "--seconds", "0"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  // The first frame started the game (world 1 is current) and the clock stood still after it.
  EXPECT_EQ(run.out, "[0 s] world 1  gold 200  income/s 0\n");
  EXPECT_TRUE(std::filesystem::exists(saves_.path() / "prefs.db"));
}

TEST_F(HeadlessProgramTest, HelpNamesTheDefaultAndSucceeds) {
  ProgramRun run = Run({"--help"});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_NE(run.out.find("600"), std::string::npos) << run.out;
  EXPECT_TRUE(SavesEmpty());
}

TEST_F(HeadlessProgramTest, AnUnknownFlagIsRefusedBeforeAnythingIsWritten) {
  ProgramRun run = Run({"--headless", "--sceonds", "5"});
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_NE(run.err.find("unknown argument \"--sceonds\""), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("usage:"), std::string::npos);
  EXPECT_TRUE(SavesEmpty());
}

}  // namespace
}  // namespace rw::test
