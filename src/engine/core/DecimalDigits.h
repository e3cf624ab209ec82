#pragma once

#include <cstdint>
#include <string>

namespace engine {

// A number as significant decimal digits and the position of the decimal point: the value is
// 0.d1d2d3... times 10^scale. Every numeric text format works on this form, so that rounding
// happens on decimal digits (half away from zero) and not on the binary value.
struct DecimalDigits {
  std::string digits;  // no leading or trailing '0'; empty for zero
  int scale = 0;
  bool negative = false;

  // The finite `value` correctly rounded to `significantDigits` digits.
  static DecimalDigits FromDouble(double value, int significantDigits);
  static DecimalDigits FromInteger(uint64_t magnitude, bool negative);

  bool IsZero() const { return digits.empty(); }

  // Keeps the first `count` digits (none when `count` <= 0), rounding half away from zero.
  // A number that rounds to zero loses its sign.
  void Round(int count);
};

}  // namespace engine
