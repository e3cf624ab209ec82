/*
 * Checks the log file's line format, when lines reach the disk, how an earlier run is kept and how
 * a failure to open is reported, along with changes to the sinks during delivery. An open LogFile
 * receives what is sent to the global Log until it is destroyed, and the tests read the file back
 * as text. A fixed clock gives every line the same stamp.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/LogFile.h"
#include "harness/TempDataDir.h"

namespace engine {
namespace {

// Binary mode keeps the line ends as written. A file that cannot be opened also reads as empty
// text, so tests check open() first.
std::string Contents(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class LogFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // 2026-12-18 09:05:03.250 UTC, shown at UTC+1.
    Clock::Set(std::make_shared<FakeClock>(1797584703250000, 3600));
    Log::SetConsoleEnabled(false);
  }
  void TearDown() override {
    Log::SetConsoleEnabled(true);
    // The clock is process-wide, so the fixed time must not stay behind for other tests.
    Clock::Set(nullptr);
  }

  std::filesystem::path File() const { return dir_.path() / "riverworks.log"; }

  test::TempDataDir dir_;
};

TEST_F(LogFileTest, WritesEveryLevelStampedWithLocalTime) {
  {
    LogFile file(File());
    ASSERT_TRUE(file.open()) << file.error();
    Log::Info("LoadTable:<world> end !!! cnt:7");
    Log::Warning("切换世界");
    Log::Error("missing template");
    Log::Exception("bad row");
  }
  Log::Info("after the file is closed");
  EXPECT_EQ(Contents(File()),
            "2026-12-18 10:05:03.250 [info] LoadTable:<world> end !!! cnt:7\n"
            "2026-12-18 10:05:03.250 [warning] 切换世界\n"
            "2026-12-18 10:05:03.250 [error] missing template\n"
            "2026-12-18 10:05:03.250 [exception] bad row\n");
}

TEST_F(LogFileTest, InformationWaitsForTheFlushAndAWarningTakesItAlongAtOnce) {
  LogFile file(File());
  ASSERT_TRUE(file.open()) << file.error();
  Log::Info("first");
  Log::Info("second");
  EXPECT_EQ(Contents(File()), "");
  LogFile::FlushAll();
  EXPECT_EQ(Contents(File()),
            "2026-12-18 10:05:03.250 [info] first\n2026-12-18 10:05:03.250 [info] second\n");
  Log::Info("third");
  // The warning flushes the waiting information with it, and the lines keep the order in which
  // they were logged.
  Log::Warning("fourth");
  EXPECT_EQ(Contents(File()),
            "2026-12-18 10:05:03.250 [info] first\n2026-12-18 10:05:03.250 [info] second\n"
            "2026-12-18 10:05:03.250 [info] third\n2026-12-18 10:05:03.250 [warning] fourth\n");
}

TEST_F(LogFileTest, ASinkMayRemoveItselfOrAddAnotherWhileARecordIsDelivered) {
  std::vector<std::string> heard;
  int added = 0;
  int self = 0;
  self = Log::AddSink([&](const LogRecord& record) {
    heard.push_back("once:" + record.message);
    // The callback captures self by reference because the number is known only after AddSink
    // returns. It removes the sink while that sink is running.
    Log::RemoveSink(self);
    added = Log::AddSink([&](const LogRecord& later) { heard.push_back("added:" + later.message); });
  });
  Log::Info("a");
  Log::Info("b");
  Log::RemoveSink(added);
  Log::Info("c");
  // The added sink does not hear "a", the record during which it was added, and nobody is left to
  // hear "c".
  EXPECT_EQ(heard, (std::vector<std::string>{"once:a", "added:b"}));
}

TEST_F(LogFileTest, EachStartKeepsOnlyThePreviousRun) {
  for (const char* run : {"first", "second", "third"}) {
    // Opening moves the existing log to the name ending in .1 and replaces the one there, so the
    // third start drops the first run.
    LogFile file(File());
    ASSERT_TRUE(file.open()) << file.error();
    Log::Info(run);
  }
  EXPECT_EQ(Contents(File()), "2026-12-18 10:05:03.250 [info] third\n");
  std::filesystem::path previous = File();
  // The operator += appends to the file name itself, whereas /= would add a path component.
  previous += ".1";
  EXPECT_EQ(Contents(previous), "2026-12-18 10:05:03.250 [info] second\n");
  EXPECT_FALSE(std::filesystem::exists(dir_.path() / "riverworks.log.2"));
}

TEST_F(LogFileTest, SaysWhyItCannotWrite) {
  LogFile missingFolder(dir_.path() / "missing" / "riverworks.log");
  EXPECT_FALSE(missingFolder.open());
  EXPECT_NE(missingFolder.error().find("cannot write"), std::string::npos) << missingFolder.error();

  // The previous run's log cannot be kept: the new one is not started over it.
  dir_.Write("riverworks.log", "earlier run\n");
  // A folder that is not empty occupies the name for the kept log, so the earlier log cannot be
  // moved there.
  std::filesystem::create_directories(dir_.path() / "riverworks.log.1" / "taken");
  LogFile blocked(File());
  EXPECT_FALSE(blocked.open());
  EXPECT_NE(blocked.error().find("cannot keep"), std::string::npos) << blocked.error();
  EXPECT_EQ(Contents(File()), "earlier run\n");
}

}  // namespace
}  // namespace engine
