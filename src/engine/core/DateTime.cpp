/*
 * Converts between calendar fields, texts and a single count of ticks, leaving the calendar rules
 * to std::chrono. Fields are range-checked before they become ticks, and results are checked or
 * clamped before they are stored, so a stored count stays between 0 and kMaxTicks. The accessors
 * and the text output rely on that: they divide without handling negative counts. Parsing collects
 * raw fields through a forward-only reader and judges them as a date only after the whole text has
 * matched one form. Arithmetic keeps the kind but never converts between kinds.
 */
#include "engine/core/DateTime.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <optional>

#include "engine/core/Log.h"
#include "engine/core/NumberText.h"

namespace engine {
namespace {

using std::chrono::sys_days;
using std::chrono::year_month_day;

// Day 0 of the ticks.
constexpr sys_days kFirstDay{std::chrono::year{1} / std::chrono::January / 1};

// Gives midnight at the start of the date; the time of day is added separately.
constexpr int64_t DateToTicks(year_month_day date) {
  return (sys_days{date} - kFirstDay).count() * TimeSpan::kTicksPerDay;
}

// These tie the constants in the header to the calendar: the last valid tick is the one just
// before year 10000 begins.
static_assert(DateToTicks(std::chrono::year{1970} / 1 / 1) == DateTime::kUnixEpochTicks);
static_assert(DateToTicks(std::chrono::year{10000} / 1 / 1) == DateTime::kMaxTicks + 1);

// Year, month and day as plain numbers: a date as written, or as shown.
struct DateFields {
  int year;
  int month;
  int day;
};

DateFields SplitDate(int64_t ticks) {
  // The division drops the time of day. Ticks are never negative here, so it rounds down to the
  // start of the day.
  const year_month_day date{kFirstDay + std::chrono::days{ticks / TimeSpan::kTicksPerDay}};
  return {static_cast<int>(date.year()), static_cast<int>(static_cast<unsigned>(date.month())),
          static_cast<int>(static_cast<unsigned>(date.day()))};
}

// The checks come first: std::chrono leaves a year, month or day outside its own range unspecified.
std::optional<year_month_day> CalendarDate(DateFields fields) {
  const auto [year, month, day] = fields;
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > 31) return std::nullopt;
  const year_month_day date{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                            std::chrono::day{static_cast<unsigned>(day)}};
  // Catches days that pass the plain range check but not the month's length, such as 30 February
  // or 29 February 2023.
  return date.ok() ? std::optional(date) : std::nullopt;
}

bool IsValidTime(int hour, int minute, int second, int millisecond) {
  // Hour 24 and a leap second written as 60 are both refused.
  return hour >= 0 && hour < 24 && minute >= 0 && minute < 60 && second >= 0 && second < 60 &&
         millisecond >= 0 && millisecond < 1000;
}

int64_t TimeToTicks(int hour, int minute, int second) {
  return hour * TimeSpan::kTicksPerHour + minute * TimeSpan::kTicksPerMinute +
         second * TimeSpan::kTicksPerSecond;
}

void AppendPadded(std::string& out, int value, int minDigits) {
  char text[16];
  const auto end = std::to_chars(text, text + sizeof(text), value).ptr;
  const auto length = static_cast<int>(end - text);
  // Pads but never cuts: 5 with two digits gives "05", while 2026 stays whole. Values are expected
  // to be non-negative, as zeros would land before a minus sign.
  if (minDigits > length) out.append(minDigits - length, '0');
  out.append(text, end);
}

// Reads the date-time texts left to right.
class DateReader {
 public:
  // The reader keeps only a view, so the text must outlive it. A failed read may leave the
  // position advanced; trying another form needs a new reader.
  explicit DateReader(std::string_view text) : text_(text) {}

  bool AtEnd() const { return pos_ >= text_.size(); }
  bool Skip(char ch) {
    if (AtEnd() || text_[pos_] != ch) return false;
    ++pos_;
    return true;
  }
  // Skips white space; true when there was some.
  bool SkipWhite() {
    const size_t start = pos_;
    while (!AtEnd() && (text_[pos_] == ' ' || (text_[pos_] >= '\t' && text_[pos_] <= '\r'))) ++pos_;
    return pos_ > start;
  }
  // A number of `minDigits` to `maxDigits` digits.
  bool Number(int minDigits, int maxDigits, int& value) {
    int count = 0;
    value = 0;
    while (count < maxDigits && !AtEnd() && text_[pos_] >= '0' && text_[pos_] <= '9') {
      value = value * 10 + (text_[pos_++] - '0');
      ++count;
    }
    // A longer run of digits fails instead of being split: "20265" is not a four-digit year
    // followed by a 5. The cap on digits also keeps the value from overflowing.
    return count >= minDigits && (AtEnd() || text_[pos_] < '0' || text_[pos_] > '9');
  }
  // A fraction of a second after '.', as ticks.
  bool Fraction(int64_t& ticks) {
    int64_t scale = TimeSpan::kTicksPerSecond;
    int count = 0;
    ticks = 0;
    while (!AtEnd() && text_[pos_] >= '0' && text_[pos_] <= '9') {
      // An eighth digit would be finer than one tick and fails. For ".25" the sum is 2 * 1000000 +
      // 5 * 100000 = 2500000 ticks.
      if (++count > 7) return false;
      scale /= 10;
      ticks += (text_[pos_++] - '0') * scale;
    }
    return count > 0;
  }
  // "AM" or "PM" in any letter case.
  bool Meridiem(bool& pm) {
    if (pos_ + 2 > text_.size()) return false;
    // Setting bit 0x20 turns an ASCII capital into its small letter. The position moves only after
    // both letters match.
    const auto first = static_cast<char>(text_[pos_] | 0x20);
    const auto second = static_cast<char>(text_[pos_ + 1] | 0x20);
    if ((first != 'a' && first != 'p') || second != 'm') return false;
    pm = first == 'p';
    pos_ += 2;
    return true;
  }

 private:
  std::string_view text_;
  size_t pos_ = 0;
};

// "H:mm[:ss[.fffffff]]" with one- or two-digit fields (exactly two when `twoDigits`).
bool ReadTime(DateReader& reader, bool twoDigits, int& hour, int& minute, int& second, int64_t& fraction) {
  const int minDigits = twoDigits ? 2 : 1;
  second = 0;
  fraction = 0;
  if (!reader.Number(minDigits, 2, hour) || !reader.Skip(':') || !reader.Number(minDigits, 2, minute))
    return false;
  // Seconds are optional, but a ':' or '.' once consumed must be followed by digits.
  if (!reader.Skip(':')) return true;
  if (!reader.Number(minDigits, 2, second)) return false;
  return !reader.Skip('.') || reader.Fraction(fraction);
}

bool ReadIso(DateReader& reader, DateFields& date, int& hour, int& minute, int& second, int64_t& fraction) {
  if (!reader.Number(4, 4, date.year) || !reader.Skip('-') || !reader.Number(2, 2, date.month) ||
      !reader.Skip('-') || !reader.Number(2, 2, date.day)) {
    return false;
  }
  // 'T' demands a time, while white space may simply be the end of the text. Other leftovers are
  // rejected by the caller's end check.
  if (reader.Skip('T')) return ReadTime(reader, true, hour, minute, second, fraction);
  return !reader.SkipWhite() || reader.AtEnd() || ReadTime(reader, true, hour, minute, second, fraction);
}

bool ReadUs(DateReader& reader, DateFields& date, int& hour, int& minute, int& second, int64_t& fraction) {
  if (!reader.Number(1, 2, date.month) || !reader.Skip('/') || !reader.Number(1, 2, date.day) ||
      !reader.Skip('/') || !reader.Number(4, 4, date.year)) {
    return false;
  }
  if (!reader.SkipWhite() || reader.AtEnd()) return true;
  if (!ReadTime(reader, false, hour, minute, second, fraction)) return false;
  reader.SkipWhite();
  if (reader.AtEnd()) return true;
  bool pm = false;
  // The 12-hour clock starts at 12, so 12 becomes 0 before PM adds 12: 12:30 AM is hour 0, 12:30
  // PM is 12 and 1:05 PM is 13. Without AM or PM the hour is taken as a 24-hour one.
  if (!reader.Meridiem(pm) || hour > 12) return false;
  if (hour == 12) hour = 0;
  if (pm) hour += 12;
  return true;
}

}  // namespace

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   DateTimeKind kind)
    : kind_(kind) {
  const std::optional<year_month_day> date = CalendarDate({year, month, day});
  if (!date || !IsValidTime(hour, minute, second, millisecond)) {
    Log::Error("DateTime not valid: " + IntToText(year) + "-" + IntToText(month) + "-" + IntToText(day) +
               " " + IntToText(hour) + ":" + IntToText(minute) + ":" + IntToText(second) + "." +
               IntToText(millisecond));
    // ticks_ keeps its default of 0 here, while the requested kind is still set.
    return;
  }
  ticks_ =
      DateToTicks(*date) + TimeToTicks(hour, minute, second) + millisecond * TimeSpan::kTicksPerMillisecond;
}

DateTime DateTime::FromTicks(int64_t ticks, DateTimeKind kind) {
  if (ticks < 0 || ticks > kMaxTicks) {
    Log::Error("DateTime ticks out of range: " + IntToText(ticks));
    // The private constructor does no checks, so the range must be settled before it is called.
    return {ticks < 0 ? 0 : kMaxTicks, kind};
  }
  return {ticks, kind};
}

DateTime DateTime::FromUnixMilliseconds(int64_t milliseconds, DateTimeKind kind) {
  constexpr int64_t kMinMilliseconds = -kUnixEpochTicks / TimeSpan::kTicksPerMillisecond;
  constexpr int64_t kMaxMilliseconds = (kMaxTicks - kUnixEpochTicks) / TimeSpan::kTicksPerMillisecond;
  // Comparing in milliseconds first keeps the multiplication below from overflowing.
  if (milliseconds < kMinMilliseconds || milliseconds > kMaxMilliseconds) {
    Log::Error("DateTime Unix milliseconds out of range: " + IntToText(milliseconds));
    return {milliseconds < kMinMilliseconds ? 0 : kMaxTicks, kind};
  }
  return {kUnixEpochTicks + milliseconds * TimeSpan::kTicksPerMillisecond, kind};
}

// Leap years repeat every 400 years, which keeps any int within the range of std::chrono::year.
bool DateTime::IsLeapYear(int year) { return std::chrono::year{year % 400}.is_leap(); }

int DateTime::DaysInMonth(int year, int month) {
  if (month < 1 || month > 12) return 0;
  // Month lengths repeat with the same 400-year cycle: 1900 becomes 300 and has 28 days in
  // February, 2000 becomes 0 and has 29.
  const auto last =
      std::chrono::year{year % 400} / std::chrono::month{static_cast<unsigned>(month)} / std::chrono::last;
  return static_cast<int>(static_cast<unsigned>(last.day()));
}

int64_t DateTime::UnixMilliseconds() const {
  // Each side is divided before subtracting, so dates before 1970 also round down: one tick before
  // the epoch gives -1, where dividing the difference would give 0.
  return ticks_ / TimeSpan::kTicksPerMillisecond - kUnixEpochTicks / TimeSpan::kTicksPerMillisecond;
}

int DateTime::Year() const { return SplitDate(ticks_).year; }
int DateTime::Month() const { return SplitDate(ticks_).month; }
int DateTime::Day() const { return SplitDate(ticks_).day; }

engine::DayOfWeek DateTime::DayOfWeek() const {
  const std::chrono::weekday weekday{kFirstDay + std::chrono::days{ticks_ / TimeSpan::kTicksPerDay}};
  // The cast works because c_encoding counts from Sunday as 0, the order of the enum. Reordering
  // the enum would break it.
  return static_cast<engine::DayOfWeek>(weekday.c_encoding());
}

DateTime DateTime::AddUnits(double value, double ticksPerUnit) const {
  const double delta = std::round(value * ticksPerUnit);
  if (std::isnan(delta)) {
    Log::Error("DateTime add of NaN");
    return *this;
  }
  // Infinities and huge steps must stop here, because casting a double outside the int64_t range
  // is undefined. Passing a value just outside the calendar makes FromTicks log and clamp.
  if (std::fabs(delta) > static_cast<double>(kMaxTicks))
    return FromTicks(delta < 0 ? -1 : kMaxTicks + 1, kind_);
  return AddTicks(static_cast<int64_t>(delta));
}

DateTime DateTime::AddDays(double days) const { return AddUnits(days, TimeSpan::kTicksPerDay); }
DateTime DateTime::AddSeconds(double seconds) const { return AddUnits(seconds, TimeSpan::kTicksPerSecond); }
DateTime DateTime::AddMilliseconds(double milliseconds) const {
  return AddUnits(milliseconds, TimeSpan::kTicksPerMillisecond);
}

DateTime DateTime::AddTicks(int64_t ticks) const {
  // Both sides are within ±kMaxTicks, so the checks cannot overflow.
  if (ticks > kMaxTicks - ticks_ || ticks < -ticks_) return FromTicks(ticks < 0 ? -1 : kMaxTicks + 1, kind_);
  return {ticks_ + ticks, kind_};
}

std::string DateTime::ToString() const {
  // Fractions of a second and the kind are not written, so parsing this text back does not restore
  // them.
  const DateFields date = SplitDate(ticks_);
  const int hour = Hour();
  std::string out;
  AppendPadded(out, date.month, 1);
  out += '/';
  AppendPadded(out, date.day, 1);
  out += '/';
  AppendPadded(out, date.year, 4);
  out += ' ';
  // Hours 0 and 12 both show as 12, and 13 shows as 1.
  AppendPadded(out, hour % 12 == 0 ? 12 : hour % 12, 1);
  out += ':';
  AppendPadded(out, Minute(), 2);
  out += ':';
  AppendPadded(out, Second(), 2);
  out += hour < 12 ? " AM" : " PM";
  return out;
}

bool DateTime::TryParse(std::string_view text, DateTime& value) {
  DateFields fields{};
  int hour = 0;
  int minute = 0;
  int second = 0;
  int64_t fraction = 0;
  // Each attempt gets a fresh reader and a cleared time, so nothing from a failed ISO attempt
  // leaks into the US one. The date fields need no reset, as a successful form writes all three.
  const auto readWhole = [&](auto readForm) {
    DateReader reader(text);
    reader.SkipWhite();
    hour = minute = second = 0;
    fraction = 0;
    if (!readForm(reader, fields, hour, minute, second, fraction)) return false;
    reader.SkipWhite();
    return reader.AtEnd();
  };
  if (!readWhole(ReadIso) && !readWhole(ReadUs)) return false;
  const std::optional<year_month_day> date = CalendarDate(fields);
  if (!date || !IsValidTime(hour, minute, second, 0)) return false;
  // value is written only on success. The fraction is below one second, so even the last moment of
  // 9999 stays within kMaxTicks.
  value =
      DateTime(DateToTicks(*date) + TimeToTicks(hour, minute, second) + fraction, DateTimeKind::Unspecified);
  return true;
}

}  // namespace engine
