// The SDK clock in the running game: minute events, living days across a UTC midnight, the
// first-open instant and the active play time with its saves.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Clock.h"
#include "engine/prefs/PlayerPrefs.h"
#include "harness/GameHarness.h"
#include "sdk/core/QVSDKTime.h"

namespace rw::test {
namespace {

using engine::PlayerPrefs;
using nlohmann::json;
using Quenvar::Bundles::QVSDKTime;

// 2026-12-18 23:59:30 UTC: half a minute before midnight.
constexpr int64_t kBeforeMidnight = 1797638370;

// Most tests boot the game over a prepared store, play for a while, and read the clock, its stored
// keys and the events it sent.
class QVSDKTimeTest : public ::testing::Test {
 protected:
  // The bundle's start-up made the clock when the game booted, and its first frame has run.
  QVSDKTime& StartClock() { return QVSDKTime::Instance(); }
  // A counted minute of play, with a frame to spare for the float sum of frame times.
  void PlayMinute() { game_->RunSeconds(60.1); }

  // The old harness goes first: a plain assignment would build the new one while the old one still
  // lived.
  void Boot(GameHarness::Options options = {}) {
    game_.reset();
    game_ = std::make_unique<GameHarness>(options);
  }
  // Boots over a store that already holds what `seed` writes, as an earlier install left it;
  // bootedAt_ is the instant the clock was made.
  void BootOver(const std::function<void()>& seed, GameHarness::Options options = {}) {
    // Builds the harness without starting the game, so that the seed is in the store before the
    // clock first reads it.
    options.boot = false;
    Boot(options);
    PlayerPrefs::Open(game_->storeFile());
    seed();
    PlayerPrefs::Save();
    // Closed again, as the game opens the store itself when it boots.
    PlayerPrefs::Close();
    // Game time stands still between here and the boot, so tests can compare this instant exactly
    // with the clock's first-open time.
    bootedAt_ = engine::Clock::UtcNow();
    game_->Boot();
  }

  // Each entry is the argument list of one event: json{1} is the array [1], not the number 1.
  std::vector<json> Minutes(const char* name) { return game_->played().EventsNamed(name); }
  // Counts the ten-minute events, which go to the second attribution service and so are not found
  // through Minutes().
  int TenMinuteEvents() {
    int count = 0;
    for (const json& event : game_->played().sdkEvents()) {
      if (event.value("service", "") == "attribution_second" && event.value("event", "") == "custom" &&
          event.value("name", "") == "minutes_10")
        ++count;
    }
    return count;
  }

  std::unique_ptr<GameHarness> game_;
  engine::DateTime bootedAt_;
};

TEST_F(QVSDKTimeTest, TheFirstStartEverSendsMinuteZeroAndStoresTheFirstDate) {
  BootOver([] {});
  QVSDKTime& time = StartClock();
  EXPECT_EQ(Minutes("minutes_thousand"), std::vector<json>{json{0}});
  EXPECT_EQ(Minutes("minutes"), std::vector<json>{json{0}});
  // Only the date is kept, as its midnight. The exact instant is stored apart and checked below.
  EXPECT_EQ(PlayerPrefs::GetString(QVSDKTime::FIRST_TIME_KEY), "12/18/2026 12:00:00 AM");
  // The default of -1 tells a stored 0 from a missing key.
  EXPECT_EQ(PlayerPrefs::GetInt(QVSDKTime::COUNT_MINUTE_KEY, -1), 0);
  EXPECT_EQ(PlayerPrefs::GetInt(QVSDKTime::COUNT_DAY_KEY, -1), 0);
  EXPECT_EQ(time.LivingDays(), 0);
  EXPECT_EQ(time.PreciseFirstOpenUtc(), bootedAt_);

  PlayMinute();
  EXPECT_EQ(Minutes("minutes").back(), json{1});
  EXPECT_EQ(time.CountMinutes(), 1);
}

// The stored minute count and day before one more minute is played, and which of the three events
// that minute must send.
struct MinuteCase {
  int before;
  int dayKey;
  bool thousand, minutes, tens;
};

TEST_F(QVSDKTimeTest, EachCountedMinuteSendsTheEventsOfItsNumberAndDay) {
  const MinuteCase cases[] = {
      {48, 0, true, true, false},    // minute 49: the last "minutes" of the first day
      {49, 0, true, false, true},    // minute 50: no "minutes" past 49
      {50, 0, true, false, false},   // minute 51
      {19, 0, true, true, true},     // minute 20: a multiple of ten
      {9, 1, true, false, true},     // minute 10 of a later day
      {298, 0, true, false, false},  // minute 299: the last "minutes_thousand"
      {299, 0, false, false, true},  // minute 300
  };
  for (const MinuteCase& c : cases) {
    SCOPED_TRACE(c.before + 1);
    BootOver([&] {
      PlayerPrefs::SetInt(QVSDKTime::COUNT_MINUTE_KEY, c.before);
      PlayerPrefs::SetInt(QVSDKTime::COUNT_DAY_KEY, c.dayKey);
      // The date on which the harness starts, so by the calendar it is the first day in every
      // case. In the case with day 1 the stored day alone holds "minutes" back.
      PlayerPrefs::SetString(QVSDKTime::FIRST_TIME_KEY, "12/18/2026 12:00:00 AM");
    });
    // Removes what the boot itself sent, leaving the events of the one minute.
    game_->played().Clear();
    PlayMinute();
    json minute{c.before + 1};
    EXPECT_EQ(Minutes("minutes_thousand"), c.thousand ? std::vector<json>{minute} : std::vector<json>{});
    EXPECT_EQ(Minutes("minutes"), c.minutes ? std::vector<json>{minute} : std::vector<json>{});
    EXPECT_EQ(TenMinuteEvents(), c.tens ? 1 : 0);
    EXPECT_EQ(PlayerPrefs::GetInt(QVSDKTime::COUNT_MINUTE_KEY), c.before + 1);
  }
}

TEST_F(QVSDKTimeTest, AFirstDayRunGoingPastMidnightRecordsTheNewDayAtItsNextMinute) {
  GameHarness::Options options;
  // The first minute ends about 30 s past midnight.
  options.startUtcSeconds = kBeforeMidnight;
  Boot(options);
  QVSDKTime& time = StartClock();
  PlayMinute();
  EXPECT_EQ(time.LivingDays(), 1);
  // Minute 1 is still sent although the date has changed: the stored day was 0 when it was
  // counted, and becomes 1 with it.
  EXPECT_EQ(Minutes("minutes"), (std::vector<json>{json{0}, json{1}}));
  EXPECT_EQ(PlayerPrefs::GetInt(QVSDKTime::COUNT_DAY_KEY), 1);

  PlayMinute();
  // The stored day is now 1, so minute 2 sends only "minutes_thousand".
  EXPECT_EQ(Minutes("minutes").size(), 2u);
  EXPECT_EQ(Minutes("minutes_thousand").back(), json{2});

  game_->Restart();
  StartClock();
  PlayMinute();
  EXPECT_EQ(Minutes("minutes").size(), 2u);
  EXPECT_EQ(QVSDKTime::Instance().CountMinutes(), 3);
}

TEST_F(QVSDKTimeTest, ARunOnALaterDayRecordsItsDayAtOnceAndSendsNoMinutes) {
  BootOver([] {
    PlayerPrefs::SetInt(QVSDKTime::COUNT_MINUTE_KEY, 5);
    PlayerPrefs::SetString(QVSDKTime::FIRST_TIME_KEY, "12/15/2026 12:00:00 AM");
  });
  QVSDKTime& time = StartClock();
  // From the 15th to the 18th is three days, stored before any minute has been counted.
  EXPECT_EQ(PlayerPrefs::GetInt(QVSDKTime::COUNT_DAY_KEY), 3);
  EXPECT_EQ(time.FirstTime(), engine::DateTime(2026, 12, 15));
  PlayMinute();
  EXPECT_TRUE(Minutes("minutes").empty());
  // Minute 6 is the only one: a store that already holds a count sends no minute 0.
  EXPECT_EQ(Minutes("minutes_thousand"), std::vector<json>{json{6}});
}

TEST_F(QVSDKTimeTest, AnOlderInstallGetsItsPreciseValuesFromWhatItStored) {
  BootOver([] {
    PlayerPrefs::SetInt(QVSDKTime::COUNT_MINUTE_KEY, 12);
    PlayerPrefs::SetString(QVSDKTime::FIRST_TIME_KEY, "12/15/2026 12:00:00 AM");
  });
  QVSDKTime& time = StartClock();
  // 720 s from the minutes, and the first frame of play since.
  EXPECT_NEAR(time.ActivePlaySeconds(), 720.0 + GameDriver::kFrameTime, 1e-6);
  // The old store knows only the date, and the first-open instant becomes the midnight that ends
  // that day.
  EXPECT_EQ(time.PreciseFirstOpenUtc(), engine::DateTime(2026, 12, 16));
  EXPECT_EQ(PlayerPrefs::GetString(QVSDKTime::PRECISE_FIRST_OPEN_UTC_TICKS_KEY),
            std::to_string(engine::DateTime(2026, 12, 16).Ticks()));
  // Written when the clock was made, so the frame played since is in memory only.
  EXPECT_EQ(PlayerPrefs::GetString(QVSDKTime::ACTIVE_PLAY_SECONDS_KEY), "720");
}

TEST_F(QVSDKTimeTest, DamagedPreciseValuesAreMadeAfresh) {
  // Negative values, text that is no number, and values out of range: twenty nines do not fit in
  // 64 bits, and "inf" is not finite.
  const std::pair<const char*, const char*> cases[] = {
      {"-5", "-1"}, {"soon", "NaN"}, {"99999999999999999999", "inf"}};
  for (const auto& [ticks, seconds] : cases) {
    SCOPED_TRACE(ticks);
    BootOver([&] {
      PlayerPrefs::SetString(QVSDKTime::PRECISE_FIRST_OPEN_UTC_TICKS_KEY, ticks);
      PlayerPrefs::SetString(QVSDKTime::ACTIVE_PLAY_SECONDS_KEY, seconds);
    });
    QVSDKTime& time = StartClock();
    // There is no older date or minute count to derive from here, so the values start at the boot
    // instant and at zero.
    EXPECT_EQ(time.PreciseFirstOpenUtc(), bootedAt_);
    EXPECT_EQ(PlayerPrefs::GetString(QVSDKTime::ACTIVE_PLAY_SECONDS_KEY), "0");
    EXPECT_NEAR(time.ActivePlaySeconds(), GameDriver::kFrameTime, 1e-6);
  }
}

// A stored play time, the seconds played on top of it, and whether a save must have happened by
// then.
struct ActiveCase {
  const char* what;
  const char* stored;
  double playSeconds;
  bool flushed;
};

TEST_F(QVSDKTimeTest, ActivePlayTimeIsSavedAtItsBoundariesAndEveryFiveMinutes) {
  // 1790 + 15 passes 1800 and saves at once. 100 + 299 = 399 passes no boundary and stays just
  // under five minutes, while 301 s goes beyond them.
  const ActiveCase cases[] = {
      {"crossing 1800 s", "1790", 15, true},
      {"299 s without a boundary", "100", 299, false},
      {"300 s without a boundary", "100", 301, true},
  };
  for (const ActiveCase& c : cases) {
    SCOPED_TRACE(c.what);
    BootOver([&] {
      PlayerPrefs::SetString(QVSDKTime::ACTIVE_PLAY_SECONDS_KEY, c.stored);
      PlayerPrefs::SetInt(QVSDKTime::COUNT_MINUTE_KEY, 0);
    });
    game_->RunSeconds(c.playSeconds);
    // A kill loses whatever was not saved, so the stored value shows whether a save came during
    // play.
    game_->KillAndBoot();
    double kept = std::stod(PlayerPrefs::GetString(QVSDKTime::ACTIVE_PLAY_SECONDS_KEY));
    if (c.flushed) {
      // The save falls somewhere within the play, so only growth is checked, not the amount.
      EXPECT_GT(kept, std::stod(c.stored));
    } else {
      EXPECT_EQ(kept, std::stod(c.stored));
    }
  }
}

TEST_F(QVSDKTimeTest, ActivePlayStopsInTheBackgroundAndSkipsTheFrameAfterReturning) {
  Boot();
  QVSDKTime& time = StartClock();
  const double frame = GameDriver::kFrameTime;
  double before = time.ActivePlaySeconds();
  game_->Pause(5);
  game_->Step();
  // The first frame after the return is not counted; the next one is, in full.
  EXPECT_DOUBLE_EQ(time.ActivePlaySeconds(), before);
  game_->Step();
  EXPECT_NEAR(time.ActivePlaySeconds(), before + frame, 1e-9);

  before = time.ActivePlaySeconds();
  game_->Focus(false);
  // Frames go on running without focus, yet none of them counts as active play.
  game_->Step(10);
  game_->Focus(true);
  game_->Step();
  EXPECT_DOUBLE_EQ(time.ActivePlaySeconds(), before);
}

TEST_F(QVSDKTimeTest, TheClockKeysSurviveARestart) {
  Boot();
  QVSDKTime& first = StartClock();
  game_->RunSeconds(130);
  engine::DateTime openedAt = first.PreciseFirstOpenUtc();
  double played = first.ActivePlaySeconds();

  game_->Restart();
  QVSDKTime& again = StartClock();
  // 130 s holds two full minutes; the remaining 10 s complete none.
  EXPECT_EQ(again.CountMinutes(), 2);
  EXPECT_EQ(again.FirstTime(), engine::DateTime(2026, 12, 18));
  EXPECT_EQ(again.PreciseFirstOpenUtc(), openedAt);
  // The new run may already have added a frame of its own.
  EXPECT_GE(again.ActivePlaySeconds(), played);
  // Minutes 0, 1 and 2, with no second minute 0 from the restart.
  EXPECT_TRUE(Minutes("minutes_thousand").size() == 3u);
}

}  // namespace
}  // namespace rw::test
