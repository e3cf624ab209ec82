#pragma once

#include <cstdint>
#include <optional>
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

// The 15 significant digits of a double from 1 up to 10^15 as one whole number, for the texts
// shown every frame: the same digits as DecimalDigits::FromDouble(value, 15), with no text made.
// The value is digits * 10^(exponent - 14), digits from 10^14 up to 10^15 (the rounding may carry
// into a 16th digit) and exponent that of the leading digit of the value itself.
struct WholeDigits {
  static constexpr int kCount = 15;
  static constexpr uint64_t kTens[] = {1,
                                       10,
                                       100,
                                       1000,
                                       10000,
                                       100000,
                                       1000000,
                                       10000000,
                                       100000000,
                                       1000000000,
                                       10000000000,
                                       100000000000,
                                       1000000000000,
                                       10000000000000,
                                       100000000000000,
                                       1000000000000000};

  uint64_t digits = 0;
  int exponent = 0;

  // The digits of |value|; none outside [1, 10^15) and for NaN.
  static std::optional<WholeDigits> Of(double value);
};

}  // namespace engine
