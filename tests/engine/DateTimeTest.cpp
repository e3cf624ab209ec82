/*
 * Dates and time spans are checked as text, as components and as tick counts, where a tick is 100
 * nanoseconds. Expected values come from tables, from a walk over the whole calendar, and from
 * writing dates out and parsing them back. Failures take two forms: parsing returns false, while
 * impossible dates, overflowing arithmetic and bad formats log an error and give a fallback value.
 * Tests of the second kind count the captured records, so one message per failure is part of what
 * they check.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// The six numbers both build the date and are the expected components, so each row also checks the
// round trip through ticks.
struct DateCase {
  int year, month, day, hour, minute, second;
  const char* text;
  DayOfWeek dayOfWeek;
};

// The text uses a 12-hour clock: hour 0 prints as 12 AM, hour 12 as 12 PM and hour 13 as 1 PM.
// Month, day and hour have no leading zero, while the year is padded to four digits.
TEST(DateTimeTest, DefaultTextAndComponents) {
  const std::vector<DateCase> cases = {
      {2026, 12, 18, 0, 0, 0, "12/18/2026 12:00:00 AM", DayOfWeek::Friday},
      {2026, 2, 1, 13, 5, 9, "2/1/2026 1:05:09 PM", DayOfWeek::Sunday},
      {2026, 6, 30, 12, 0, 0, "6/30/2026 12:00:00 PM", DayOfWeek::Tuesday},
      {2026, 6, 30, 11, 59, 59, "6/30/2026 11:59:59 AM", DayOfWeek::Tuesday},
      {2026, 6, 30, 23, 59, 59, "6/30/2026 11:59:59 PM", DayOfWeek::Tuesday},
      {2024, 2, 29, 0, 30, 0, "2/29/2024 12:30:00 AM", DayOfWeek::Thursday},
      {2000, 1, 1, 0, 0, 0, "1/1/2000 12:00:00 AM", DayOfWeek::Saturday},
      {1970, 1, 1, 0, 0, 0, "1/1/1970 12:00:00 AM", DayOfWeek::Thursday},
      {1, 1, 1, 0, 0, 0, "1/1/0001 12:00:00 AM", DayOfWeek::Monday},
      {9999, 12, 31, 23, 59, 59, "12/31/9999 11:59:59 PM", DayOfWeek::Friday},
  };
  for (const auto& c : cases) {
    const DateTime date(c.year, c.month, c.day, c.hour, c.minute, c.second);
    EXPECT_EQ(date.ToString(), c.text);
    EXPECT_EQ(date.Year(), c.year) << c.text;
    EXPECT_EQ(date.Month(), c.month) << c.text;
    EXPECT_EQ(date.Day(), c.day) << c.text;
    EXPECT_EQ(date.Hour(), c.hour) << c.text;
    EXPECT_EQ(date.Minute(), c.minute) << c.text;
    EXPECT_EQ(date.Second(), c.second) << c.text;
    EXPECT_EQ(date.DayOfWeek(), c.dayOfWeek) << c.text;
  }
  EXPECT_EQ(DateTime(2026, 1, 1, 0, 0, 0, 999).Millisecond(), 999);
}

// Walks every day of the calendar: the date parts and the ticks must agree, days must follow
// each other with the weekday advancing, and months must have their lengths (leap days included).
TEST(DateTimeTest, EveryDayOfTheCalendarIsConsistent) {
  DateTime date(1, 1, 1);
  int leapDays = 0;
  for (;;) {
    const int year = date.Year();
    const int month = date.Month();
    const int day = date.Day();
    // Rebuilding the date from its parts must give the same ticks. ASSERT ends the walk at the
    // first mismatch, since a broken day would otherwise fail over and over.
    ASSERT_EQ(DateTime(year, month, day), date) << date.ToString();
    if (month == 2 && day == 29) {
      ASSERT_TRUE(DateTime::IsLeapYear(year)) << year;
      ++leapDays;
    }
    // Leaves before the step, because a day after the last one is out of the calendar and would be
    // clamped.
    if (date == DateTime(9999, 12, 31)) break;
    const DateTime next = date.AddDays(1);
    ASSERT_EQ(static_cast<int>(next.DayOfWeek()), (static_cast<int>(date.DayOfWeek()) + 1) % 7);
    if (day == DateTime::DaysInMonth(year, month)) {
      ASSERT_EQ(next.Day(), 1) << date.ToString();
      // Wraps the year end: 12 % 12 + 1 = 1, while 11 gives 12.
      ASSERT_EQ(next.Month(), month % 12 + 1) << date.ToString();
    } else {
      ASSERT_EQ(next.Day(), day + 1) << date.ToString();
    }
    date = next;
  }
  // 2499 years divisible by 4, minus 99 centuries, plus 24 divisible by 400.
  EXPECT_EQ(leapDays, 2424);
  EXPECT_FALSE(DateTime::IsLeapYear(1900));
  EXPECT_TRUE(DateTime::IsLeapYear(2000));
  EXPECT_EQ(DateTime::DaysInMonth(2100, 2), 28);
  // Years past the calendar still follow the rule.
  EXPECT_TRUE(DateTime::IsLeapYear(40000));
  EXPECT_FALSE(DateTime::IsLeapYear(40100));
  EXPECT_EQ(DateTime::DaysInMonth(40000, 2), 29);
  // A month that does not exist has no days, and asking for it is not an error.
  EXPECT_EQ(DateTime::DaysInMonth(2024, 13), 0);
}

TEST(DateTimeTest, DefaultTextReadsBackOverManyDates) {
  // The default text carries no fraction of a second, so the dates here are whole seconds;
  // anything finer would not read back equal.
  std::vector<DateTime> dates = {DateTime(1, 1, 1),
                                 DateTime(9999, 12, 31, 23, 59, 59),
                                 DateTime(1900, 2, 28, 12),
                                 DateTime(2000, 2, 29, 23, 59, 59),
                                 DateTime(2024, 2, 29, 0, 0, 1),
                                 DateTime(2100, 3, 1, 11, 59, 59)};
  // Every day from 1999 to 2031 at a time of day that keeps changing.
  DateTime day(1999, 12, 25);
  // 7919 seconds are 2:11:59, so hour, minute and second all shift from one day to the next. The
  // number shares no factor with 86400, so no time of day repeats within this loop.
  for (int i = 0; i < 11700; ++i, day = day.AddDays(1)) dates.push_back(day.AddSeconds((i * 7919) % 86400));
  for (const DateTime& date : dates) {
    DateTime read;
    ASSERT_TRUE(DateTime::TryParse(date.ToString(), read)) << date.ToString();
    ASSERT_EQ(read, date) << date.ToString();
  }
}

// Accepted besides the default text are surrounding spaces, leading zeros, lower-case pm, a
// missing space before it, missing seconds, a 24-hour time without AM or PM, and the year-first
// form with T or a space.
TEST(DateTimeTest, ParsesTheNearForms) {
  struct Case {
    const char* text;
    DateTime expected;
  };
  const std::vector<Case> cases = {
      {"12/18/2026 12:00:00 AM", DateTime(2026, 12, 18)},
      {" 2/1/2026 1:05:09 pm ", DateTime(2026, 2, 1, 13, 5, 9)},
      {"02/01/2026 01:05:09 PM", DateTime(2026, 2, 1, 13, 5, 9)},
      {"12/18/2026 12:30:00 PM", DateTime(2026, 12, 18, 12, 30)},
      {"12/18/2026 0:30:00 AM", DateTime(2026, 12, 18, 0, 30)},
      {"12/18/2026 1:05 PM", DateTime(2026, 12, 18, 13, 5)},
      {"12/18/2026 1:05:09PM", DateTime(2026, 12, 18, 13, 5, 9)},
      {"12/18/2026", DateTime(2026, 12, 18)},
      {"12/18/2026 13:05", DateTime(2026, 12, 18, 13, 5)},
      {"12/18/2026 13:05:09", DateTime(2026, 12, 18, 13, 5, 9)},
      {"2/29/2024", DateTime(2024, 2, 29)},
      {"2026-12-18", DateTime(2026, 12, 18)},
      {"2026-12-18T13:05:09", DateTime(2026, 12, 18, 13, 5, 9)},
      {"2026-12-18 13:05", DateTime(2026, 12, 18, 13, 5)},
      {"2026-12-18T13:05:09.5", DateTime(2026, 12, 18, 13, 5, 9, 500)},
      {"2000-02-29T00:00:00", DateTime(2000, 2, 29)},
  };
  for (const auto& c : cases) {
    DateTime read;
    ASSERT_TRUE(DateTime::TryParse(c.text, read)) << c.text;
    EXPECT_EQ(read, c.expected) << c.text;
    // None of the accepted texts names a time zone, so the kind stays unspecified.
    EXPECT_EQ(read.Kind(), DateTimeKind::Unspecified);
  }

  // The rows cover days the calendar lacks, years that are not four digits or are zero, wrong
  // separators, fields out of range and leftover text. The year-first form is stricter about the
  // hour: 1:00 is refused there although the slash form takes 1:05. Eight fraction digits are one
  // more than a tick can hold.
  const std::vector<const char*> rejected = {
      "",
      "   ",
      "abc",
      "13/1/2026",
      "0/1/2026",
      "2/30/2026",
      "2/29/2025",
      "2/29/1900",
      "12/32/2026",
      "12/18/26",
      "12/18/10000",
      "12/18/0000",
      "12-18-2026",
      "18.12.2026",
      "12/18/2026 24:00:00",
      "12/18/2026 12:60:00",
      "12/18/2026 12:00:60",
      "12/18/2026 13:00:00 PM",
      "12/18/2026 12:00:00 XM",
      "12/18/2026 12:00:00 AM extra",
      "12/18/2026 12",
      "12/18/202612:00:00",
      "2026-13-01",
      "2026-02-30",
      "2026-12-18T",
      "2026-12-18T1:00",
      "2026-12-18T13:05:09.12345678",
      "2026-12-18Z",
  };
  for (const char* text : rejected) {
    DateTime read;
    EXPECT_FALSE(DateTime::TryParse(text, read)) << text;
  }
}

TEST(DateTimeTest, ArithmeticKeepsTheKind) {
  const DateTime noon(2026, 12, 31, 12, 0, 0, 0, DateTimeKind::Local);
  EXPECT_EQ(noon.Date(), DateTime(2026, 12, 31));
  // Cutting off the time of day keeps the kind, as the Add methods do.
  EXPECT_EQ(noon.Date().Kind(), DateTimeKind::Local);
  EXPECT_EQ(noon.AddDays(1).ToString(), "1/1/2027 12:00:00 PM");
  EXPECT_EQ(noon.AddDays(1).Kind(), DateTimeKind::Local);
  // Fractions of a day count: half a day back from noon is midnight of the same date.
  EXPECT_EQ(noon.AddDays(-0.5).ToString(), "12/31/2026 12:00:00 AM");
  EXPECT_EQ(DateTime(2026, 3, 1).AddSeconds(-1).ToString(), "2/28/2026 11:59:59 PM");
  // 1.5 ms is 15000 ticks, so the fraction is not lost to whole milliseconds.
  EXPECT_EQ(noon.AddMilliseconds(1.5).Ticks() - noon.Ticks(), 15000);
  // One tick before noon is 11:59:59.9999999, and the second is cut to 59, not rounded up.
  EXPECT_EQ(noon.AddTicks(-1).Second(), 59);

  const TimeSpan span = DateTime(2027, 1, 1) - noon;
  EXPECT_EQ(span.ticks, 12 * TimeSpan::kTicksPerHour);
  EXPECT_EQ(span.TotalDays(), 0.5);
  // The difference is signed: the earlier date minus the later one gives minus twelve hours.
  EXPECT_EQ((noon - DateTime(2027, 1, 1)).TotalSeconds(), -43200.0);

  // Comparisons look at the time only, not at the kind.
  EXPECT_EQ(noon, DateTime::SpecifyKind(noon, DateTimeKind::Utc));
  EXPECT_LT(noon, noon.AddTicks(1));
  EXPECT_GT(noon, noon.Date());
}

TEST(DateTimeTest, UnixMilliseconds) {
  const DateTime epoch = DateTime::FromUnixMilliseconds(0, DateTimeKind::Utc);
  EXPECT_EQ(epoch, DateTime(1970, 1, 1));
  EXPECT_EQ(epoch.Kind(), DateTimeKind::Utc);
  EXPECT_EQ(DateTime(1970, 1, 1, 0, 0, 1, 600).UnixMilliseconds(), 1600);
  EXPECT_EQ((DateTime(1970, 1, 1, 0, 0, 1, 600) - epoch).TotalSeconds(), 1.6);
  EXPECT_EQ(DateTime(1969, 12, 31, 23, 59, 59, 999).UnixMilliseconds(), -1);
  // A single tick before the epoch gives -1, so the division rounds down; truncating toward zero
  // would give 0, the same as the epoch itself.
  EXPECT_EQ(DateTime::FromTicks(DateTime::kUnixEpochTicks - 1).UnixMilliseconds(), -1);
  const DateTime later = DateTime::FromUnixMilliseconds(1797552000123, DateTimeKind::Local);
  EXPECT_EQ(later.ToString(), "12/18/2026 12:00:00 AM");
  EXPECT_EQ(later.Millisecond(), 123);
  // The Local kind is a label here: neither direction shifts the value by a zone offset.
  EXPECT_EQ(later.UnixMilliseconds(), 1797552000123);
}

// Two fallbacks are told apart. Parts that form no date give tick 0, while arithmetic that leaves
// the calendar stops at the nearer end.
TEST(DateTimeTest, OutOfCalendarIsLoggedAndClamped) {
  CapturingLogSink log;
  EXPECT_EQ(DateTime(2026, 13, 1).Ticks(), 0);
  EXPECT_EQ(DateTime(2026, 2, 29).Ticks(), 0);
  EXPECT_EQ(DateTime(2026, 1, 1, 24, 0, 0).Ticks(), 0);
  EXPECT_EQ(log.Records().size(), 3u);

  // Starts the second count from zero, so the 5 below covers just the arithmetic.
  log.Clear();
  EXPECT_EQ(DateTime(9999, 12, 31).AddDays(2).Ticks(), DateTime::kMaxTicks);
  EXPECT_EQ(DateTime(1, 1, 1).AddSeconds(-1).Ticks(), 0);
  EXPECT_EQ(DateTime(2026, 1, 1).AddDays(1e300).Ticks(), DateTime::kMaxTicks);
  // Adding NaN leaves the date as it was, but still logs an error.
  EXPECT_EQ(DateTime(2026, 1, 1).AddDays(std::nan("")), DateTime(2026, 1, 1));
  EXPECT_EQ(DateTime::FromUnixMilliseconds(INT64_MAX, DateTimeKind::Utc).Ticks(), DateTime::kMaxTicks);
  EXPECT_EQ(log.Records().size(), 5u);
  for (const auto& record : log.Records()) EXPECT_EQ(record.type, LogType::Error);
}

TEST(TimeSpanTest, Text) {
  struct Case {
    int64_t ticks;
    const char* format;
    const char* expected;
  };
  constexpr int64_t kSecond = TimeSpan::kTicksPerSecond;
  // One day, 2 hours, 3 minutes and 4.5 seconds: a different number in each field, so a mixed-up
  // field shows in the text.
  constexpr int64_t kDayAndSome = TimeSpan::kTicksPerDay + 2 * TimeSpan::kTicksPerHour +
                                  3 * TimeSpan::kTicksPerMinute + 4 * kSecond + kSecond / 2;
  // Custom formats print just the parts they name, so "hh\:mm\:ss" drops both the day and the
  // minus sign, and a tick short of a day shows as 23:59:59 without rounding. Lower-case f keeps
  // trailing zeros and upper-case F drops them, which leaves "0:04." when nothing remains. The "c"
  // form and the empty format keep day, sign and all seven digits.
  const std::vector<Case> cases = {
      {30 * kSecond, "hh\\:mm\\:ss", "00:00:30"},
      {TimeSpan::kTicksPerDay - 2 * kSecond, "hh\\:mm\\:ss", "23:59:58"},
      {TimeSpan::kTicksPerDay - 1, "hh\\:mm\\:ss", "23:59:59"},
      {kDayAndSome, "hh\\:mm\\:ss", "02:03:04"},
      {-30 * kSecond, "hh\\:mm\\:ss", "00:00:30"},
      {0, "hh\\:mm\\:ss", "00:00:00"},
      {0, "c", "00:00:00"},
      {0, "", "00:00:00"},
      {kDayAndSome, "c", "1.02:03:04.5000000"},
      {kDayAndSome, "", "1.02:03:04.5000000"},
      {-3 * kSecond / 2, "c", "-00:00:01.5000000"},
      {kDayAndSome, "g", "1:2:03:04.5"},
      {4 * kSecond, "g", "0:00:04"},
      {kDayAndSome, "G", "1:02:03:04.5000000"},
      {kDayAndSome, "d\\.hh\\:mm", "1.02:03"},
      {kDayAndSome, "dd' days 'h'h'", "01 days 2h"},
      {kDayAndSome, "%h", "2"},
      {kDayAndSome, "ss\\.fff", "04.500"},
      {kDayAndSome, "ss\\.FFF", "04.5"},
      {4 * kSecond, "m\\:ss\\.FF", "0:04."},
  };
  // The format is streamed on failure because several rows share the same span.
  for (const auto& c : cases) EXPECT_EQ(TimeSpan{c.ticks}.ToString(c.format), c.expected) << c.format;
}

TEST(TimeSpanTest, BadFormatIsLoggedAndGivesTheConstantText) {
  CapturingLogSink log;
  // Each entry breaks one rule: an unescaped colon, too many repeats, an unknown letter, a lone
  // letter without %, an open quote, a backslash with nothing after it, more than seven fraction
  // digits, and a bare %.
  for (const char* format : {"hh:mm:ss", "hhh", "x", "h", "'open", "ss\\", "ffffffff", "%"}) {
    EXPECT_EQ(TimeSpan{30 * TimeSpan::kTicksPerSecond}.ToString(format), "00:00:30") << format;
  }
  EXPECT_EQ(log.Records().size(), 8u);
}

TEST(TimeSpanTest, ConversionsAndComponents) {
  EXPECT_EQ(TimeSpan::FromSeconds(1.5).ticks, 15000000);
  // 0.00026 ms is 2.6 ticks, which rounds to 3; the negative value rounds away from zero in the
  // same way.
  EXPECT_EQ(TimeSpan::FromMilliseconds(0.00026).ticks, 3);
  EXPECT_EQ(TimeSpan::FromMilliseconds(-0.00026).ticks, -3);
  EXPECT_EQ(TimeSpan::FromDays(1).TotalSeconds(), 86400.0);
  EXPECT_EQ(TimeSpan::FromDays(0.5).TotalMilliseconds(), 43200000.0);
  EXPECT_EQ(TimeSpan::FromSeconds(90).TotalDays(), 90.0 / 86400.0);
  // Exact division, so that a half second stays a tie.
  EXPECT_EQ(TimeSpan{25000000}.TotalSeconds(), 2.5);
  EXPECT_EQ(TimeSpan{16000000}.TotalSeconds(), 1.6);

  // The parts of a negative span are all negative or zero and add up to the whole: -93784 s is -1
  // day, -2 h, -3 min and -4 s, not -2 days plus a remainder.
  const TimeSpan negative = TimeSpan::FromSeconds(-(86400.0 + 2 * 3600 + 3 * 60 + 4));
  EXPECT_EQ(negative.Days(), -1);
  EXPECT_EQ(negative.Hours(), -2);
  EXPECT_EQ(negative.Minutes(), -3);
  EXPECT_EQ(negative.Seconds(), -4);
  EXPECT_LT(negative, TimeSpan{});

  CapturingLogSink log;
  EXPECT_EQ(TimeSpan::FromSeconds(std::nan("")).ticks, 0);
  // Values too large for 64-bit ticks stop at the limit on their own side, and NaN becomes zero.
  // Each of the three logs once.
  EXPECT_EQ(TimeSpan::FromDays(1e300).ticks, INT64_MAX);
  EXPECT_EQ(TimeSpan::FromDays(-1e300).ticks, INT64_MIN);
  EXPECT_EQ(log.Records().size(), 3u);
}

}  // namespace
}  // namespace engine
