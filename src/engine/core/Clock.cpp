#include "engine/core/Clock.h"

#include <chrono>
#include <ctime>

namespace engine {
namespace {

std::shared_ptr<WallClock>& Installed() {
  static std::shared_ptr<WallClock> clock = std::make_shared<SystemClock>();
  return clock;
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
  return local.tm_gmtoff;
}

const WallClock& Clock::Current() { return *Installed(); }

void Clock::Set(std::shared_ptr<WallClock> clock) {
  Installed() = clock ? std::move(clock) : std::make_shared<SystemClock>();
}

int64_t Clock::LocalMicroseconds() {
  const WallClock& clock = Current();
  int64_t utc = clock.UtcMicroseconds();
  int64_t seconds = utc >= 0 ? utc / 1000000 : (utc - 999999) / 1000000;
  return utc + clock.LocalOffsetSeconds(seconds) * 1000000;
}

DateTime Clock::UtcNow() {
  return DateTime::FromTicks(DateTime::kUnixEpochTicks + UtcMicroseconds() * 10, DateTimeKind::Utc);
}

DateTime Clock::Now() {
  return DateTime::FromTicks(DateTime::kUnixEpochTicks + LocalMicroseconds() * 10, DateTimeKind::Local);
}

}  // namespace engine
