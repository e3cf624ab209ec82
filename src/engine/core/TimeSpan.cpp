/*
 * Builds time spans from floating-point amounts and writes them as text. The From methods share
 * FromUnits, which rounds to whole ticks and clamps what does not fit. ToString splits the ticks
 * into a sign and non-negative parts, then fills one of three fixed layouts or walks a custom
 * format. A format that fails is logged and answered with the constant layout, so the caller gets
 * a text in either case.
 */
#include "engine/core/TimeSpan.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/NumberText.h"

namespace engine {
namespace {

constexpr int kFractionDigits = 7;

TimeSpan FromUnits(double value, double ticksPerUnit, std::string_view unit) {
  const double ticks = std::round(value * ticksPerUnit);
  // NaN has to be caught first: it compares false with both limits and would reach the integer
  // cast, which is undefined for it.
  if (std::isnan(ticks)) {
    Log::Error("TimeSpan from NaN " + std::string(unit));
    return {};
  }
  // 2^63 is exactly representable; every double below it converts without overflow.
  constexpr double kLimit = 9223372036854775808.0;
  // The lower test is strict because -2^63 itself fits. Infinities also end here and become the
  // largest or smallest span.
  if (ticks >= kLimit || ticks < -kLimit) {
    Log::Error("TimeSpan out of range: " + DoubleToText(value) + " " + std::string(unit));
    return {ticks > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min()};
  }
  return {static_cast<int64_t>(ticks)};
}

void AppendPadded(std::string& out, int64_t value, int minDigits) {
  char text[24];
  const auto end = std::to_chars(text, text + sizeof(text), value).ptr;
  const auto length = static_cast<int>(end - text);
  if (minDigits > length) out.append(minDigits - length, '0');
  out.append(text, end);
}

// The parts of a span, all non-negative, and its sign.
struct SpanParts {
  bool negative;
  int64_t days;
  int64_t hours;
  int64_t minutes;
  int64_t seconds;
  int64_t fraction;  // ticks within the second
};

SpanParts Split(int64_t ticks) {
  // Dividing before changing the sign keeps the lowest int64_t value from overflowing, since the
  // quotient and remainder are small enough to negate.
  int64_t days = ticks / TimeSpan::kTicksPerDay;
  int64_t time = ticks % TimeSpan::kTicksPerDay;
  if (ticks < 0) {
    days = -days;
    time = -time;
  }
  return {ticks < 0,
          days,
          time / TimeSpan::kTicksPerHour % 24,
          time / TimeSpan::kTicksPerMinute % 60,
          time / TimeSpan::kTicksPerSecond % 60,
          time % TimeSpan::kTicksPerSecond};
}

int64_t PowerOfTen(int exponent) {
  int64_t value = 1;
  while (exponent-- > 0) value *= 10;
  return value;
}

// The fraction in `digits` places with trailing zeros dropped (nothing when it is zero).
void AppendTrimmedFraction(std::string& out, int64_t fraction, int digits) {
  // Digits beyond the requested places are cut, not rounded. A fraction of 50000 in seven places
  // loses four zeros and keeps three places, so padding gives 005.
  int64_t value = fraction / PowerOfTen(kFractionDigits - digits);
  while (digits > 0 && value % 10 == 0) {
    value /= 10;
    --digits;
  }
  if (digits > 0) AppendPadded(out, value, digits);
}

// One day, 2:03:04 and a fraction of 5000000 ticks reads 1.02:03:04.5000000 here, 1:2:03:04.5 in
// ShortText and 1:02:03:04.5000000 in LongText.
std::string ConstantText(const SpanParts& p) {
  std::string out = p.negative ? "-" : "";
  if (p.days != 0) {
    AppendPadded(out, p.days, 1);
    out += '.';
  }
  AppendPadded(out, p.hours, 2);
  out += ':';
  AppendPadded(out, p.minutes, 2);
  out += ':';
  AppendPadded(out, p.seconds, 2);
  if (p.fraction != 0) {
    out += '.';
    AppendPadded(out, p.fraction, kFractionDigits);
  }
  return out;
}

std::string ShortText(const SpanParts& p) {
  std::string out = p.negative ? "-" : "";
  if (p.days != 0) {
    AppendPadded(out, p.days, 1);
    out += ':';
  }
  AppendPadded(out, p.hours, 1);
  out += ':';
  AppendPadded(out, p.minutes, 2);
  out += ':';
  AppendPadded(out, p.seconds, 2);
  if (p.fraction != 0) {
    out += '.';
    AppendTrimmedFraction(out, p.fraction, kFractionDigits);
  }
  return out;
}

std::string LongText(const SpanParts& p) {
  std::string out = p.negative ? "-" : "";
  AppendPadded(out, p.days, 1);
  out += ':';
  AppendPadded(out, p.hours, 2);
  out += ':';
  AppendPadded(out, p.minutes, 2);
  out += ':';
  AppendPadded(out, p.seconds, 2);
  out += '.';
  AppendPadded(out, p.fraction, kFractionDigits);
  return out;
}

// With `pos` inside the format the run is at least one character long, so AppendCustom moves
// forward on each pass.
size_t RepeatCount(std::string_view format, size_t pos) {
  size_t end = pos;
  while (end < format.size() && format[end] == format[pos]) ++end;
  return end - pos;
}

// Literals must be quoted or escaped, so h\:mm works and h:mm fails. The sign is not written, and
// on failure `out` may already hold part of the text, which the caller has to drop.
bool AppendCustom(std::string& out, const SpanParts& p, std::string_view format) {
  size_t pos = 0;
  while (pos < format.size()) {
    const char ch = format[pos];
    const auto count = static_cast<int>(RepeatCount(format, pos));
    switch (ch) {
      case 'd':
        if (count > 8) return false;
        AppendPadded(out, p.days, count);
        pos += count;
        break;
      case 'h':
      case 'm':
      case 's':
        if (count > 2) return false;
        AppendPadded(out, ch == 'h' ? p.hours : ch == 'm' ? p.minutes : p.seconds, count);
        pos += count;
        break;
      case 'f':
        if (count > kFractionDigits) return false;
        // Cuts rather than rounds: a fraction of 1290000 under ff is divided by 10^5 and gives 12.
        AppendPadded(out, p.fraction / PowerOfTen(kFractionDigits - count), count);
        pos += count;
        break;
      case 'F':
        if (count > kFractionDigits) return false;
        AppendTrimmedFraction(out, p.fraction, count);
        pos += count;
        break;
      case '\'':
      case '"': {
        // Text between the quotes is copied as it is, backslashes included.
        const size_t close = format.find(ch, pos + 1);
        if (close == std::string_view::npos) return false;
        out.append(format.substr(pos + 1, close - pos - 1));
        pos = close + 1;
        break;
      }
      case '%':
        // "%h" is the one-letter format "h" written inside a longer text.
        if (pos + 1 >= format.size() || format[pos + 1] == '%') return false;
        ++pos;
        // Only one character is passed on, so a second equal letter after it starts a new run, and
        // a quote or backslash there fails for lack of a partner.
        if (!AppendCustom(out, p, format.substr(pos, 1))) return false;
        ++pos;
        break;
      case '\\':
        if (pos + 1 >= format.size()) return false;
        out += format[pos + 1];
        pos += 2;
        break;
      default:
        return false;
    }
  }
  return true;
}

}  // namespace

TimeSpan TimeSpan::FromDays(double days) { return FromUnits(days, kTicksPerDay, "days"); }

TimeSpan TimeSpan::FromSeconds(double seconds) { return FromUnits(seconds, kTicksPerSecond, "seconds"); }

TimeSpan TimeSpan::FromMilliseconds(double milliseconds) {
  return FromUnits(milliseconds, kTicksPerMillisecond, "milliseconds");
}

std::string TimeSpan::ToString(std::string_view format) const {
  const SpanParts parts = Split(ticks);
  if (format.empty() || format == "c" || format == "t" || format == "T") return ConstantText(parts);
  if (format == "g") return ShortText(parts);
  if (format == "G") return LongText(parts);
  // A single letter other than the above is an unknown standard format, not a custom one.
  std::string out;
  // A one-letter custom format has to be written as %h, and text from a failed attempt is
  // discarded with `out`.
  if (format.size() > 1 && AppendCustom(out, parts, format)) return out;
  Log::Error("TimeSpan format not valid: \"" + std::string(format) + "\"");
  return ConstantText(parts);
}

}  // namespace engine
