/*
 * Checks the analytics event log from the SDK entry points down to the JSON lines on disk. Events
 * sent through the bundle are compared both with the log's in-memory list and with the file parsed
 * back line by line. The log is shared static state, so the fixture clears it before each test and
 * detaches its file afterwards; the exact counts below depend on that.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/SingletonStorage.h"
#include "engine/services/EventLog.h"
#include "harness/TempDataDir.h"
#include "sdk/analytics/AnalyticsManager.h"
#include "sdk/core/SDKBundle.h"

namespace rw {
namespace {

using nlohmann::json;
using Quenvar::Bundles::SDKBundle;

class AnalyticsEventLogTest : public ::testing::Test {
 protected:
  // The game-analytics service runs, so design events reach the log at once.
  void SetUp() override {
    engine::SingletonRegistry::ResetAll();
    Quenvar::Analytics::AnalyticsManager::InstantiateGameAnalytics();
    engine::EventLog::Clear();
    dir_ = temp_.path();
  }
  void TearDown() override { engine::EventLog::SetFile({}); }

  // What the file holds once the frame has ended.
  std::vector<json> FileLines(const std::filesystem::path& file) {
    // Flushing comes first because the lines are expected on disk only after it. A malformed line
    // makes the parse throw, which fails the test.
    engine::EventLog::Flush();
    std::vector<json> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(json::parse(line));
    return lines;
  }

  engine::test::TempDataDir temp_;
  std::filesystem::path dir_;
};

TEST_F(AnalyticsEventLogTest, EveryEntryPointWritesOneJsonLine) {
  const auto file = dir_ / "events.jsonl";
  engine::EventLog::SetFile(file);
  SDKBundle::TrackCustomEvent("Unlock_Dam", {3, 2});
  SDKBundle::TrackCustomEvent("Purchase", json::object_t{{"sku", "gold_1"}});
  SDKBundle::GameLevelEvent(1, 3);

  // Values are joined to the event name with colons, and an object contributes its key and then
  // its value.
  const std::vector<json> expected{
      {{"service", "game_analytics"}, {"event", "design"}, {"id", "Unlock_Dam:3:2"}},
      {{"service", "game_analytics"}, {"event", "design"}, {"id", "Purchase:sku:gold_1"}},
      {{"service", "game_analytics"}, {"event", "design"}, {"id", "level:1:3"}}};
  EXPECT_EQ(engine::EventLog::Events(), expected);
  EXPECT_EQ(FileLines(file), expected);

  // A second run appends to the same file; events after the file is unset stay in memory only.
  engine::EventLog::SetFile(file);
  SDKBundle::TrackCustomEvent("Unlock_Dynamo", {3, 1});
  engine::EventLog::SetFile({});
  SDKBundle::TrackCustomEvent("Unlock_Boat", {3, 1});
  // Three lines from before plus Unlock_Dynamo make four; memory also holds Unlock_Boat, so
  // setting or unsetting a file does not clear the list.
  EXPECT_EQ(FileLines(file).size(), 4u);
  EXPECT_EQ(engine::EventLog::Events().size(), 5u);
}

TEST_F(AnalyticsEventLogTest, TooManyValuesAreLoggedAndStillReported) {
  engine::CapturingLogSink log;
  SDKBundle::TrackCustomEvent("x", {1, 2, 3, 4, 5});
  EXPECT_TRUE(log.Contains(engine::LogType::Error,
                           " QVSDKBundle/Event Error: More than  4 events count, please use other methods!"));
  EXPECT_EQ(engine::EventLog::Events().at(0).at("id"), "x:1:2:3:4:5");
  // Four values are still within the limit, so the error count stays at the one from the
  // five-value call.
  SDKBundle::TrackCustomEvent("y", {1, 2, 3, 4});
  EXPECT_EQ(log.Count("More than"), 1);
}

TEST_F(AnalyticsEventLogTest, NumbersJsonCannotHoldAndUnwritableFilesDoNotStopTheGame) {
  engine::CapturingLogSink log;
  const auto file = dir_ / "events.jsonl";
  engine::EventLog::SetFile(file);
  engine::EventLog::Record(
      {{"properties", {{"a", std::numeric_limits<double>::infinity()}, {"b", std::nan("")}}}});
  // JSON has no infinity or NaN, so both come back from the file as null.
  EXPECT_EQ(FileLines(file).at(0).at("properties"), (json{{"a", nullptr}, {"b", nullptr}}));

  // The parent directory does not exist, so opening fails with a logged error.
  engine::EventLog::SetFile(dir_ / "missing" / "events.jsonl");
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "EventLog: cannot open"));
  SDKBundle::TrackCustomEvent("Unlock_Dam", {1, 1});
  // The recorded properties entry and Unlock_Dam: events are still kept in memory without a usable
  // file.
  EXPECT_EQ(engine::EventLog::Events().size(), 2u);
}

}  // namespace
}  // namespace rw
