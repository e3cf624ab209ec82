// The SDK bundle's log: levels, the line format and the global switch.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "sdk/core/QVLog.h"

namespace {

using Quenvar::Bundles::QVLog;
using Quenvar::Bundles::QVLogLevel;

class QVLogTest : public ::testing::Test {
 protected:
  // Level and switch are global to the process, so each test hands them back at DEBUG with logging
  // on.
  void TearDown() override { QVLog::Initialize(QVLogLevel::DEBUG); }
  engine::CapturingLogSink log_;
};

struct LevelCase {
  // A plain number, cast to QVLogLevel in the test, so that the table can also hold -1, which
  // silences even errors.
  int level;
  bool info, warning, error;
};

TEST_F(QVLogTest, EachLevelLetsThroughItsKindAndTheMoreSevereOnes) {
  const LevelCase cases[] = {
      {2, true, true, true}, {1, false, true, true}, {0, false, false, true}, {-1, false, false, false}};
  for (const LevelCase& c : cases) {
    SCOPED_TRACE(c.level);
    // Drops the lines of the previous level, which would otherwise satisfy the checks.
    log_.Clear();
    QVLog::Initialize(static_cast<QVLogLevel>(c.level));
    QVLog::Log("T", "info");
    QVLog::LogW("T", "warning");
    QVLog::LogE("T", "error");
    EXPECT_EQ(log_.Contains(engine::LogType::Info, "info"), c.info);
    EXPECT_EQ(log_.Contains(engine::LogType::Warning, "warning"), c.warning);
    EXPECT_EQ(log_.Contains(engine::LogType::Error, "error"), c.error);
  }
}

// The tag goes into the line as given, spaces included, and the line starts with a space.
TEST_F(QVLogTest, LinesCarryTheBundleNameAndTagBeforeTheMessage) {
  QVLog::Log("AdsHandler", "x");
  QVLog::LogE("Event Error", "y");
  ASSERT_EQ(log_.Records().size(), 2u);
  EXPECT_EQ(log_.Records()[0].message, " QVSDKBundle/AdsHandler: x");
  EXPECT_EQ(log_.Records()[0].type, engine::LogType::Info);
  EXPECT_EQ(log_.Records()[1].message, " QVSDKBundle/Event Error: y");
  EXPECT_EQ(log_.Records()[1].type, engine::LogType::Error);
}

TEST_F(QVLogTest, TheGlobalSwitchSilencesTheWholeAppUntilLogsAreEnabledAgain) {
  QVLog::DisableLogs();
  EXPECT_FALSE(QVLog::IsLogsEnabled());
  QVLog::LogE("T", "bundle");
  // Written past QVLog, straight to the engine's log: the switch stops that too.
  engine::Log::Error("game");
  EXPECT_TRUE(log_.Records().empty());

  // Setting a level also turns the global switch back on.
  QVLog::Initialize(QVLogLevel::WARNING);
  EXPECT_TRUE(QVLog::IsLogsEnabled());
  engine::Log::Error("game");
  EXPECT_TRUE(log_.Contains("game"));
}

}  // namespace
