#pragma once

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// A signed duration in ticks of 100 ns.
struct TimeSpan {
  static constexpr int64_t kTicksPerMillisecond = 10000;
  static constexpr int64_t kTicksPerSecond = kTicksPerMillisecond * 1000;
  static constexpr int64_t kTicksPerMinute = kTicksPerSecond * 60;
  static constexpr int64_t kTicksPerHour = kTicksPerMinute * 60;
  static constexpr int64_t kTicksPerDay = kTicksPerHour * 24;

  int64_t ticks = 0;

  // Rounded to the nearest tick. NaN or a duration beyond the tick range is logged as an error
  // and gives zero or the nearest end of the range.
  static TimeSpan FromDays(double days);
  static TimeSpan FromSeconds(double seconds);
  static TimeSpan FromMilliseconds(double milliseconds);

  double TotalDays() const { return static_cast<double>(ticks) / kTicksPerDay; }
  double TotalSeconds() const { return static_cast<double>(ticks) / kTicksPerSecond; }
  double TotalMilliseconds() const { return static_cast<double>(ticks) / kTicksPerMillisecond; }

  // Components, negative for a negative span.
  int Days() const { return static_cast<int>(ticks / kTicksPerDay); }
  int Hours() const { return static_cast<int>(ticks / kTicksPerHour % 24); }
  int Minutes() const { return static_cast<int>(ticks / kTicksPerMinute % 60); }
  int Seconds() const { return static_cast<int>(ticks / kTicksPerSecond % 60); }

  // .NET duration text (en-US): "c", "t", "T" or empty for "[-][d.]hh:mm:ss[.fffffff]",
  // "g" for "[-][d:]h:mm:ss[.FFFFFFF]", "G" for "[-]d:hh:mm:ss.fffffff", or a custom format of
  // d..dddddddd, h/hh, m/mm, s/ss, f..fffffff, F..FFFFFFF, quoted literals and '\' escapes
  // (such as "hh\:mm\:ss"; custom formats show no sign). A bad format is logged as an error and
  // gives the "c" text.
  std::string ToString(std::string_view format = {}) const;

  auto operator<=>(const TimeSpan&) const = default;
};

}  // namespace engine
