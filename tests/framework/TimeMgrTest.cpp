/*
 * Checks how TimeMgr notices a new day, counts play minutes, flushes the store and rounds time
 * stamps, with the harness in charge of the clock. The date of the last known day is kept in
 * LAST_DATE_TIME; comparing it with the local date, at boot or while running, decides whether
 * AfterOneDay is sent. The tests plant a date, then call Restart() to repeat the comparison with
 * stored data, or let the simulated seconds run across midnight. Messages are cleared just before
 * the part under test, so that those of earlier steps do not count.
 */
#include <gtest/gtest.h>

#include "engine/prefs/PlayerPrefs.h"
#include "framework/LocalSave.h"
#include "framework/TimeMgr.h"
#include "harness/GameHarness.h"
#include "types/MissionType.h"
#include "world/DamInfo.h"
#include "world/WorldMgr.h"

namespace rw {
namespace {

using engine::PlayerPrefs;
using test::GameHarness;

// 2026-12-18 23:59:30 UTC.
constexpr int64_t kHalfMinuteToMidnight = 1797638370;

// The start is given in UTC whatever the offset, so a caller who wants a certain local hour has to
// subtract the offset first.
GameHarness::Options At(int64_t utcSeconds, int64_t offsetSeconds = 0) {
  GameHarness::Options options;
  options.startUtcSeconds = utcSeconds;
  options.utcOffsetSeconds = offsetSeconds;
  return options;
}

TEST(TimeMgrTest, FirstStartRecordsTodayWithoutADayChange) {
  GameHarness game;
  // The date is stored as the midnight that began the day, without the time of day, so comparisons
  // go by whole days.
  EXPECT_EQ(PlayerPrefs::GetString("LAST_DATE_TIME"), "12/18/2026 12:00:00 AM");
  EXPECT_EQ(PlayerPrefs::GetInt("IS_NEW_PLAYER", -1), 0);
  EXPECT_EQ(game.CountOf(SendType::AfterOneDay), 0);
}

TEST(TimeMgrTest, ALaunchDaysLaterAnnouncesOneDayChangeAndStoresToday) {
  GameHarness game;
  // Three days lie between this date and the 18th, yet one message is expected, not three.
  LocalSave::SetString("LAST_DATE_TIME", "12/15/2026 12:00:00 AM");
  LocalSave::SetInt("Reward_Plus_Spin", 4);
  game.ClearMessages();
  game.Restart();
  // The order matters: the spin count is reset and announced before AfterOneDay, so listeners to
  // the day change find it at 0.
  EXPECT_EQ(game.Sequence({SendType::RewadPlusCountChange, SendType::AfterOneDay}),
            (std::vector<SendType>{SendType::RewadPlusCountChange, SendType::AfterOneDay}));
  EXPECT_TRUE(game.log().Contains("ResetDay"));
  EXPECT_EQ(LocalSave::GetInt("Reward_Plus_Spin", -1), 0);
  EXPECT_EQ(PlayerPrefs::GetString("LAST_DATE_TIME"), "12/18/2026 12:00:00 AM");

  game.ClearMessages();
  game.Restart();
  EXPECT_EQ(game.CountOf(SendType::AfterOneDay), 0);  // detected once
}

TEST(TimeMgrTest, AClockSetBackAnnouncesNothing) {
  GameHarness game;
  LocalSave::SetString("LAST_DATE_TIME", "12/25/2026 12:00:00 AM");
  game.ClearMessages();
  game.Restart();
  EXPECT_EQ(game.CountOf(SendType::AfterOneDay), 0);
  // The later date stays in place instead of being replaced by today's.
  EXPECT_EQ(PlayerPrefs::GetString("LAST_DATE_TIME"), "12/25/2026 12:00:00 AM");
}

TEST(TimeMgrTest, ADamagedDateIsLoggedAndCountsFromToday) {
  GameHarness game;
  LocalSave::SetString("LAST_DATE_TIME", "the day before yesterday");
  game.ClearMessages();
  game.Restart();
  EXPECT_TRUE(game.log().Contains("LAST_DATE_TIME"));
  EXPECT_EQ(game.CountOf(SendType::AfterOneDay), 0);
  // The unreadable date is treated as today, so the countdown runs to the coming midnight;
  // 13:59:59 left puts the clock just past 10:00.
  EXPECT_EQ(TimeMgr::Instance().GetNexDayIntervalDes(), "13:59:59");
}

TEST(TimeMgrTest, CountdownCrossesMidnightWithOneDayChange) {
  GameHarness game(At(kHalfMinuteToMidnight));
  // Puts the clock exactly on the half minute, whatever time the boot took. The clock counts in
  // microseconds, hence the factor.
  game.clock().SetUtcMicroseconds(kHalfMinuteToMidnight * 1000000);
  EXPECT_EQ(TimeMgr::Instance().GetNexDayIntervalDes(), "00:00:30");

  // The new player buys the first floor with the starting gold: the world earns.
  WorldMgr::Instance().curWorld->damInfo->infoList.at(0)->TryUnlock();
  game.ClearMessages();
  // Midnight comes after 30 s; the remaining 4 s leave room for the two countdown messages read
  // below.
  game.RunSeconds(34);
  EXPECT_EQ(game.CountOf(SendType::AfterOneDay), 1);
  EXPECT_EQ(PlayerPrefs::GetString("LAST_DATE_TIME"), "12/19/2026 12:00:00 AM");

  // The countdown sent with the day change says the day is over; the next one counts again.
  std::vector<std::string> afterDayChange;
  bool dayChanged = false;
  // Messages are walked in the order they were sent, so countdowns from before the day change are
  // skipped.
  for (const auto& message : game.messages()) {
    if (message.type == SendType::AfterOneDay) dayChanged = true;
    if (dayChanged && message.type == SendType::RefreshRewardPlusTime) {
      afterDayChange.push_back(ArgAt<std::string>(message.args, 0));
    }
  }
  ASSERT_GE(afterDayChange.size(), 2u);
  EXPECT_EQ(afterDayChange[0], "00:00:00");
  // Two values are accepted because the message may fall on either side of a full second.
  EXPECT_TRUE(afterDayChange[1] == "23:59:58" || afterDayChange[1] == "23:59:59") << afterDayChange[1];
}

TEST(TimeMgrTest, DaysChangeAtLocalMidnight) {
  // 23:59:30 in a zone nine hours ahead of UTC is 14:59:30 UTC.
  GameHarness game(At(kHalfMinuteToMidnight - 9 * 3600, 9 * 3600));
  game.clock().SetUtcMicroseconds((kHalfMinuteToMidnight - 9 * 3600) * 1000000);
  EXPECT_EQ(TimeMgr::Instance().GetNexDayIntervalDes(), "00:00:30");
  game.RunSeconds(40);
  // The clock now reads 15:00:10 UTC on the 18th, but 00:00:10 on the 19th locally; the local date
  // decides.
  EXPECT_TRUE(TimeMgr::Instance().CheckDayInterval());
  EXPECT_EQ(PlayerPrefs::GetString("LAST_DATE_TIME"), "12/19/2026 12:00:00 AM");
}

TEST(TimeMgrTest, PlayMinutesCountOnlyWithIncome) {
  GameHarness game;
  // Two full minutes pass here without an open floor, and neither is counted.
  game.RunSeconds(130);
  EXPECT_EQ(TimeMgr::Instance().CountMinute(), 0);
  EXPECT_EQ(game.CountOf(SendType::RefreshRewardPlusTime), 0);

  WorldMgr::Instance().curWorld->damInfo->infoList.at(0)->TryUnlock();
  game.ClearMessages();
  // Two whole minutes with 5 s to spare, enough for two messages and too short for a third.
  game.RunSeconds(125);
  EXPECT_EQ(TimeMgr::Instance().CountMinute(), 2);
  auto minutes = game.MessagesOf(SendType::MissionValueAdd);
  ASSERT_EQ(minutes.size(), 2u);
  EXPECT_EQ(ArgAt<MissionType>(minutes[0].args, 0), MissionType::PlayTime);
  // The message carries the increase of one minute, not the total so far.
  EXPECT_EQ(ArgAt<double>(minutes[0].args, 1), 1.0);
  EXPECT_EQ(ArgAt<int>(minutes[0].args, 2), 0);
  game.Restart();
  EXPECT_EQ(TimeMgr::Instance().CountMinute(), 2);
}

TEST(TimeMgrTest, TheStoreIsFlushedEverySixtySecondsEvenWithoutIncome) {
  GameHarness game;
  // The SDK bundle's start-up flushes the store once as it stores its first values.
  game.RunSeconds(5);
  LocalSave::SetString("probe", "before the flush");
  // Together with the first 5 s this is 35 s, short of the 60 s flush, so the kill loses the
  // value.
  game.RunSeconds(30);
  game.KillAndBoot();
  EXPECT_FALSE(LocalSave::HasKey("probe"));

  LocalSave::SetString("probe", "flushed");
  // 61 s cover a whole interval, so a flush falls into them wherever the timer stood when the
  // value was set.
  game.RunSeconds(61);
  game.KillAndBoot();
  EXPECT_EQ(LocalSave::GetString("probe"), "flushed");
}

TEST(TimeMgrTest, TimeStampsRoundToTheNearestWithTiesToEven) {
  struct Case {
    int64_t micros;
    int64_t seconds;
    int64_t millis;
  };
  // Seconds and milliseconds are each rounded from the microseconds. 2.5 s gives 2 and 3.5 s gives
  // 4, where rounding halves up would give 3 and 4; 2500 microseconds likewise give 2 ms, not 3.
  for (Case c : {Case{1600000, 2, 1600}, Case{2500000, 2, 2500}, Case{3500000, 4, 3500}, Case{1400, 0, 1},
                 Case{2500, 0, 2}}) {
    GameHarness game(At(0));
    game.clock().SetUtcMicroseconds(c.micros);
    EXPECT_EQ(TimeMgr::GetTimeStamp(true), c.seconds) << c.micros;
    EXPECT_EQ(TimeMgr::GetTimeStamp(false), c.millis) << c.micros;
  }
}

}  // namespace
}  // namespace rw
