#pragma once

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/TimeSpan.h"

namespace engine {

enum class DateTimeKind { Unspecified, Utc, Local };

enum class DayOfWeek { Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

// A date and time of day in ticks of 100 ns since 0001-01-01 00:00 of the proleptic Gregorian
// calendar, up to the end of 9999-12-31, with a note of what it is relative to. Pure arithmetic:
// nothing here reads a clock or a time zone. Comparisons and differences look at the ticks only.
class DateTime {
 public:
  static constexpr int64_t kMaxTicks = 3155378975999999999;
  static constexpr int64_t kUnixEpochTicks = 621355968000000000;

  DateTime() = default;
  // A date outside the calendar (month 13, 30 February, hour 24, ...) is logged as an error and
  // gives 0001-01-01 00:00.
  DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0,
           DateTimeKind kind = DateTimeKind::Unspecified);

  // Ticks outside the calendar are logged as an error and clamped to its ends.
  static DateTime FromTicks(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
  static DateTime FromUnixMilliseconds(int64_t milliseconds, DateTimeKind kind);
  static DateTime SpecifyKind(DateTime value, DateTimeKind kind) { return FromTicks(value.ticks_, kind); }

  static bool IsLeapYear(int year);
  static int DaysInMonth(int year, int month);

  int64_t Ticks() const { return ticks_; }
  DateTimeKind Kind() const { return kind_; }
  // Milliseconds since 1970-01-01 00:00 of the same kind, rounded down.
  int64_t UnixMilliseconds() const;

  int Year() const;
  int Month() const;
  int Day() const;
  int Hour() const { return static_cast<int>(ticks_ / TimeSpan::kTicksPerHour % 24); }
  int Minute() const { return static_cast<int>(ticks_ / TimeSpan::kTicksPerMinute % 60); }
  int Second() const { return static_cast<int>(ticks_ / TimeSpan::kTicksPerSecond % 60); }
  int Millisecond() const { return static_cast<int>(ticks_ / TimeSpan::kTicksPerMillisecond % 1000); }
  engine::DayOfWeek DayOfWeek() const;
  // Midnight of the same day, same kind.
  DateTime Date() const { return FromTicks(ticks_ - ticks_ % TimeSpan::kTicksPerDay, kind_); }

  // Rounded to the nearest tick; a result outside the calendar is logged as an error and clamped.
  DateTime AddDays(double days) const;
  DateTime AddSeconds(double seconds) const;
  DateTime AddMilliseconds(double milliseconds) const;
  DateTime AddTicks(int64_t ticks) const;

  TimeSpan operator-(const DateTime& other) const { return {ticks_ - other.ticks_}; }
  bool operator==(const DateTime& other) const { return ticks_ == other.ticks_; }
  std::strong_ordering operator<=>(const DateTime& other) const { return ticks_ <=> other.ticks_; }

  // The en-US default text "M/d/yyyy h:mm:ss tt": "12/18/2026 12:00:00 AM", "2/1/2026 1:05:09 PM".
  std::string ToString() const;

  // Reads the en-US default text and its near forms: "M/d/yyyy", "M/d/yyyy h:mm[:ss] AM|PM",
  // "M/d/yyyy H:mm[:ss]" and ISO "yyyy-MM-dd[THH:mm[:ss]]", seconds optionally with a fraction of
  // up to 7 digits, white space around. Anything else, and dates outside the calendar, fail.
  // The result is of unspecified kind.
  static bool TryParse(std::string_view text, DateTime& value);

 private:
  DateTime(int64_t ticks, DateTimeKind kind) : ticks_(ticks), kind_(kind) {}
  DateTime AddUnits(double value, double ticksPerUnit) const;

  int64_t ticks_ = 0;
  DateTimeKind kind_ = DateTimeKind::Unspecified;
};

}  // namespace engine
