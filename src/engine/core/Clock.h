#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/DateTime.h"

namespace engine {

// The wall clock: UTC now and the local time-zone offset. The game reads dates only through
// it, so tests can move time at will.
class WallClock {
 public:
  virtual ~WallClock() = default;
  // Microseconds since 1970-01-01 00:00:00 UTC.
  virtual int64_t UtcMicroseconds() const = 0;
  // Seconds to add to a UTC instant to get local time at that instant.
  virtual int64_t LocalOffsetSeconds(int64_t utcSeconds) const = 0;
};

// The operating system's clock; local time follows TZ through the C library.
class SystemClock final : public WallClock {
 public:
  int64_t UtcMicroseconds() const override;
  int64_t LocalOffsetSeconds(int64_t utcSeconds) const override;
};

// A clock that stands still until moved; the time-zone offset is fixed.
class FakeClock final : public WallClock {
 public:
  explicit FakeClock(int64_t utcMicroseconds = 0, int64_t offsetSeconds = 0)
      : now_(utcMicroseconds), offset_(offsetSeconds) {}

  int64_t UtcMicroseconds() const override { return now_; }
  int64_t LocalOffsetSeconds(int64_t) const override { return offset_; }

  void SetUtcMicroseconds(int64_t micros) { now_ = micros; }
  // Moves the clock; a step that is no number is ignored and one past the dates a clock can show
  // stops at their end.
  void AdvanceSeconds(double seconds);
  void SetOffsetSeconds(int64_t offset) { offset_ = offset; }

 private:
  int64_t now_;
  int64_t offset_;
};

class Clock {
 public:
  static const WallClock& Current();
  // Installs a clock (nullptr restores the system clock).
  static void Set(std::shared_ptr<WallClock> clock);

  static int64_t UtcMicroseconds() { return Current().UtcMicroseconds(); }
  static int64_t LocalMicroseconds();
  static DateTime UtcNow();
  static DateTime Now();
};

}  // namespace engine
