// Income boosts in the running game: bought units run on the wall clock, stack by lengthening their
// kind, add up to the multiple of every floor gain, survive a restart and a pause, and end with the
// time away counted; a damaged saved end is logged and stands for no boost.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/NumberText.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/TimeMgr.h"
#include "harness/GameHarness.h"
#include "meta/BoostMgr.h"
#include "world/WorldTestSupport.h"

namespace rw {
namespace {

using engine::LogType;
using engine::PlayerPrefs;
using test::GameHarness;

BoostMgr& Boosts() { return BoostMgr::Instance(); }
int64_t Now() { return TimeMgr::GetTimeStamp(true); }

// Row 1 is the x2 boost of 4 hours a unit, row 2 the x4 of 2 hours.
constexpr int kX2Row = 1;
constexpr int kX4Row = 2;

TEST(BoostMgrTest, UsedUnitsMultiplyTheIncomeAddUpAcrossKindsAndLengthenTheirOwnKind) {
  GameHarness game;
  const double plain = test::EarnFrom(0, 10, 0);
  EXPECT_EQ(Boosts().GetTotalMul(), 1);
  EXPECT_EQ(Boosts().GetBoostMulDes(), "");

  game.ClearMessages();
  Boosts().AddBoost(kX2Row, true);
  EXPECT_EQ(game.CountOf(SendType::TotalBoostMulChange), 1);
  EXPECT_EQ(Boosts().GetInfo(kX2Row)->BoostBackpack(), 0);
  EXPECT_TRUE(test::Near(test::Worlds().SecondIncome(), plain * 2));
  Boosts().AddBoost(kX4Row, true);
  EXPECT_EQ(Boosts().GetTotalMul(), 6);
  EXPECT_EQ(Boosts().GetBoostMulDes(), "x6");
  EXPECT_TRUE(test::Near(test::Worlds().SecondIncome(), plain * 6));

  // A second x2 unit lengthens the running period; its start stays.
  const BoostTimer& x2 = *Boosts().GetTimer(BoostType::Boost_x2);
  const int64_t start = x2.LastTime();
  game.ClearMessages();
  game.RunSeconds(30);
  // Both kinds started in play report their time left as they run.
  std::set<BoostType> reported;
  for (const auto& report : game.MessagesOf(SendType::BoostTime))
    reported.insert(ArgAt<BoostType>(report.args, 0));
  EXPECT_EQ(reported, (std::set<BoostType>{BoostType::Boost_x2, BoostType::Boost_x4}));
  Boosts().AddBoost(kX2Row, true);
  EXPECT_EQ(x2.TotalTime(), start + 2 * 14400);
  EXPECT_EQ(x2.LastTime(), start);
  EXPECT_EQ(Boosts().GetTotalMul(), 6);

  // Spending more than the stock changes nothing.
  game.log().Clear();
  Boosts().GetInfo(kX4Row)->Use(1);
  EXPECT_TRUE(game.log().Contains(LogType::Error, "Not much boost_2"));
  EXPECT_EQ(Boosts().GetTimer(BoostType::Boost_x4)->TotalTime(), start + 7200);
}

TEST(BoostMgrTest, ABoostRunsOnTheWallClockThroughARestartAndAPauseAndEndsWithTheTimeAway) {
  GameHarness game;
  test::EarnFrom(0, 10, 0);
  Boosts().AddBoost(kX4Row, true);
  const int64_t end = Now() + 7200;

  game.Restart();
  EXPECT_EQ(Boosts().GetTotalMul(), 4);
  EXPECT_EQ(Boosts().GetTimer(BoostType::Boost_x4)->TotalTime(), end);

  // Each second of play reports the time left.
  game.ClearMessages();
  game.RunSeconds(3.5);
  const auto reports = game.MessagesOf(SendType::BoostTime);
  ASSERT_EQ(reports.size(), 3u);
  EXPECT_EQ(ArgAt<BoostType>(reports.back().args, 0), BoostType::Boost_x4);
  EXPECT_EQ(ArgAt<int64_t>(reports.front().args, 1) - ArgAt<int64_t>(reports.back().args, 1), 2);
  EXPECT_LE(end - Now(), ArgAt<int64_t>(reports.back().args, 1));

  // Two hours away: the first count after the return ends it and the income falls back.
  game.ClearMessages();
  game.Pause(7200);
  game.RunSeconds(1.5);
  EXPECT_EQ(Boosts().GetTotalMul(), 1);
  EXPECT_EQ(game.CountOf(SendType::TotalBoostMulChange), 1);

  // One that ended while the game was closed is off from the start.
  Boosts().AddBoost(kX2Row, true);
  game.KillInBackground(14401);
  EXPECT_EQ(Boosts().GetTotalMul(), 1);
  EXPECT_FALSE(Boosts().GetTimer(BoostType::Boost_x2)->inUse);
}

TEST(BoostMgrTest, ADamagedSavedEndIsLoggedAndTheBoostIsNotRunning) {
  const struct {
    std::string stored;
    std::string logged;
  } cases[] = {
      {"soon", "BoostTotalTime_Boost_x10 holds \"soon\""},
      {"9223372036854775807", "far in the future"},
      {engine::IntToText(1797588000 + 400LL * 24 * 3600), "far in the future"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    GameHarness game;
    PlayerPrefs::SetString("BoostTotalTime_Boost_x10", c.stored);
    PlayerPrefs::Save();
    game.log().Clear();
    game.KillAndBoot();
    EXPECT_TRUE(game.log().Contains(LogType::Error, c.logged));
    EXPECT_FALSE(Boosts().GetTimer(BoostType::Boost_x10)->inUse);
    EXPECT_EQ(Boosts().GetTotalMul(), 1);
    // Nothing is written back until a unit is used; then the kind runs from now.
    EXPECT_EQ(PlayerPrefs::GetString("BoostTotalTime_Boost_x10", ""), c.stored);
    Boosts().AddTime(BoostType::Boost_x10, 60);
    EXPECT_EQ(Boosts().GetTimer(BoostType::Boost_x10)->TotalTime(), Now() + 60);
    EXPECT_EQ(Boosts().GetTotalMul(), 10);
  }
}

TEST(BoostMgrTest, TheFirstStartOfTheInstallReportsThePrestigeTrackStartOnce) {
  GameHarness game;
  EXPECT_EQ(game.played().EventsNamed("Achievement_Reward"),
            (std::vector<nlohmann::json>{{"Reset_Reward_Level", 0}}));
  game.played().Clear();
  game.Restart();
  EXPECT_TRUE(game.played().EventsNamed("Achievement_Reward").empty());
}

}  // namespace
}  // namespace rw
