#include "engine/core/DecimalDigits.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace engine {
namespace {

void StripTrailingZeros(std::string& digits) {
  while (!digits.empty() && digits.back() == '0') digits.pop_back();
}

}  // namespace

DecimalDigits DecimalDigits::FromDouble(double value, int significantDigits) {
  DecimalDigits number;
  if (value == 0.0) return number;
  number.negative = std::signbit(value);
  // Scientific text "d.ddd...e+XX" holds exactly the wanted digits, correctly rounded.
  char text[64];
  const auto end = std::to_chars(text, text + sizeof(text), std::fabs(value), std::chars_format::scientific,
                                 significantDigits - 1)
                       .ptr;
  const char* mark = std::find(text, end, 'e');
  // The digits without the point and the trailing zeros, taken in one piece.
  char digits[sizeof(text)];
  char* last = digits;
  for (const char* p = text; p != mark; ++p) {
    if (*p != '.') *last++ = *p;
  }
  while (last != digits && last[-1] == '0') --last;
  number.digits.assign(digits, last);
  int exponent = 0;
  const char* expText = mark + 1;
  if (*expText == '+') ++expText;
  std::from_chars(expText, end, exponent);
  number.scale = exponent + 1;
  return number;
}

DecimalDigits DecimalDigits::FromInteger(uint64_t magnitude, bool negative) {
  DecimalDigits number;
  if (magnitude == 0) return number;
  char text[24];
  const auto end = std::to_chars(text, text + sizeof(text), magnitude).ptr;
  number.digits.assign(text, end);
  number.scale = static_cast<int>(number.digits.size());
  number.negative = negative;
  StripTrailingZeros(number.digits);
  return number;
}

void DecimalDigits::Round(int count) {
  int kept = 0;
  const int size = static_cast<int>(digits.size());
  while (kept < count && kept < size) ++kept;
  if (kept == count && kept < size && digits[kept] >= '5') {
    while (kept > 0 && digits[kept - 1] == '9') --kept;
    if (kept > 0) {
      ++digits[kept - 1];
    } else {
      ++scale;
      digits[0] = '1';
      kept = 1;
    }
  } else {
    while (kept > 0 && digits[kept - 1] == '0') --kept;
  }
  digits.resize(kept);
  if (kept == 0) {
    scale = 0;
    negative = false;
  }
}

// The exact binary value is magnitude = mantissa / 2^shift; times 10^(14 - exponent) it is below
// 2^100, so the digits and the rounding (ties to even, as the correctly rounded text has them) are
// found in 128-bit whole numbers.
std::optional<WholeDigits> WholeDigits::Of(double value) {
  const double magnitude = std::fabs(value);
  if (!(magnitude >= 1) || magnitude >= static_cast<double>(kTens[kCount])) return std::nullopt;
  WholeDigits whole;
  while (magnitude >= static_cast<double>(kTens[whole.exponent + 1])) ++whole.exponent;
  int binaryExponent = 0;
  const double fraction = std::frexp(magnitude, &binaryExponent);
  const auto mantissa = static_cast<uint64_t>(std::ldexp(fraction, 53));
  const int shift = 53 - binaryExponent;
  using Wide = unsigned __int128;
  const Wide scaled = Wide{mantissa} * kTens[kCount - 1 - whole.exponent];
  whole.digits = static_cast<uint64_t>(scaled >> shift);
  const Wide rest = scaled & ((Wide{1} << shift) - 1);
  const Wide half = Wide{1} << (shift - 1);
  if (rest > half || (rest == half && (whole.digits & 1) != 0)) ++whole.digits;
  return whole;
}

}  // namespace engine
