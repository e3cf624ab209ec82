/*
 * Supplies the current date and time from a replaceable clock, the system's by default. Clocks
 * report microseconds since the Unix epoch and a local offset; Clock combines them and TicksOf
 * turns the result into DateTime ticks. Values outside the DateTime range are held to its ends.
 */
#include "engine/core/Clock.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>

namespace engine {
namespace {

std::shared_ptr<WallClock>& Installed() {
  static std::shared_ptr<WallClock> clock = std::make_shared<SystemClock>();
  return clock;
}

// The ticks of an instant in microseconds since the Unix epoch, held to the dates a DateTime can show.
int64_t TicksOf(int64_t micros) {
  constexpr int64_t kFirst = -DateTime::kUnixEpochTicks / 10;
  constexpr int64_t kLast = (DateTime::kMaxTicks - DateTime::kUnixEpochTicks) / 10;
  // A tick is 100 ns, so ten make a microsecond. Clamping comes before the multiplication, which
  // could otherwise overflow.
  return DateTime::kUnixEpochTicks + std::clamp(micros, kFirst, kLast) * 10;
}

}  // namespace

int64_t SystemClock::UtcMicroseconds() const {
  using namespace std::chrono;
  return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

int64_t SystemClock::LocalOffsetSeconds(int64_t utcSeconds) const {
  std::time_t t = static_cast<std::time_t>(utcSeconds);
  std::tm local{};
  localtime_r(&t, &local);
  // Seconds east of UTC at that instant, daylight saving included.
  return local.tm_gmtoff;
}

void FakeClock::AdvanceSeconds(double seconds) {
  // NaN would pass through the clamp, and converting it to an integer is undefined.
  if (std::isnan(seconds)) return;
  // Microseconds from the Unix epoch to the first and the last instant a date can hold.
  constexpr double kFirst = -static_cast<double>(DateTime::kUnixEpochTicks) / 10;
  constexpr double kLast = static_cast<double>(DateTime::kMaxTicks - DateTime::kUnixEpochTicks) / 10;
  // Clamped while still a double, so a huge or infinite step lands on the first or last date
  // instead of overflowing the conversion.
  const double target = std::clamp(static_cast<double>(now_) + seconds * 1e6, kFirst, kLast);
  now_ = static_cast<int64_t>(target);
}

const WallClock& Clock::Current() { return *Installed(); }

void Clock::Set(std::shared_ptr<WallClock> clock) {
  // Null brings the system clock back.
  Installed() = clock ? std::move(clock) : std::make_shared<SystemClock>();
}

int64_t Clock::LocalMicroseconds() {
  const WallClock& clock = Current();
  int64_t utc = clock.UtcMicroseconds();
  // Rounds down before the epoch too: -1 microsecond belongs to second -1, where plain division
  // would give 0.
  int64_t seconds = utc >= 0 ? utc / 1000000 : (utc - 999999) / 1000000;
  int64_t offset = 0;
  int64_t local = 0;
  // An offset too large to apply is ignored and UTC stands in for local time.
  if (__builtin_mul_overflow(clock.LocalOffsetSeconds(seconds), int64_t{1000000}, &offset) ||
      __builtin_add_overflow(utc, offset, &local)) {
    return utc;
  }
  return local;
}

DateTime Clock::UtcNow() { return DateTime::FromTicks(TicksOf(UtcMicroseconds()), DateTimeKind::Utc); }

DateTime Clock::Now() { return DateTime::FromTicks(TicksOf(LocalMicroseconds()), DateTimeKind::Local); }

}  // namespace engine
