/*
 * Converts numbers to text and back without using the process locale. DoubleToText works from
 * whole-number digits where it can and otherwise falls back on the standard library, while floats
 * and non-finite values go through the formatter. The parsers trim white space first;
 * TryParseDouble checks the text itself, rebuilds it in plain form and leaves the conversion to
 * std::from_chars, and TryParseInt narrows the result of TryParseInt64. A parser writes its output
 * only when it succeeds.
 */
#include "engine/core/NumberText.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

#include "engine/core/DecimalDigits.h"
#include "engine/core/NumberFormat.h"

namespace engine {
namespace {

// Exponents are read up to this size; anything beyond is far past the range of a double.
constexpr int kExponentLimit = 100000000;

bool IsWhite(char ch) { return ch == ' ' || (ch >= '\t' && ch <= '\r'); }
bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }

std::string_view TrimWhite(std::string_view text) {
  while (!text.empty() && IsWhite(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsWhite(text.back())) text.remove_suffix(1);
  return text;
}

bool EqualsIgnoreCase(std::string_view text, std::string_view word) {
  if (text.size() != word.size()) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char ch = text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] - 'A' + 'a') : text[i];
    const char expected = word[i] >= 'A' && word[i] <= 'Z' ? static_cast<char>(word[i] - 'A' + 'a') : word[i];
    if (ch != expected) return false;
  }
  return true;
}

// Takes the sign off itself, because TryParseDouble passes the text from its start. A sign on
// "nan" is accepted and has no effect.
bool TryParseSymbol(std::string_view text, double& value) {
  bool negative = false;
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
    negative = text[0] == '-';
    text.remove_prefix(1);
  }
  if (EqualsIgnoreCase(text, "infinity")) {
    value = negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    return true;
  }
  if (EqualsIgnoreCase(text, "nan")) {
    value = std::numeric_limits<double>::quiet_NaN();
    return true;
  }
  return false;
}

}  // namespace

namespace {

std::string WholeDigitsText(const WholeDigits& whole, bool negative) {
  // The exponent must lie between 0 and 14 to give a valid index into kTens. For 12.5 it is 1: 13
  // decimals split 125000000000000 into 12 and 5000000000000, and dropping twelve zeros leaves one
  // decimal, 5.
  const int decimals = WholeDigits::kCount - 1 - whole.exponent;
  const uint64_t unit = WholeDigits::kTens[decimals];
  char buffer[40];
  char* end = buffer;
  if (negative) *end++ = '-';
  end = std::to_chars(end, buffer + sizeof(buffer), whole.digits / unit).ptr;
  uint64_t fraction = whole.digits % unit;
  if (fraction != 0) {
    int shown = decimals;
    while (fraction % 10 == 0) {
      fraction /= 10;
      --shown;
    }
    *end++ = '.';
    char* const digitsEnd = end + shown;
    // Filling from the right keeps the leading zeros of the fraction, so 1.05 does not turn into
    // 1.5.
    for (char* p = digitsEnd; p != end; fraction /= 10) *--p = static_cast<char>('0' + fraction % 10);
    end = digitsEnd;
  }
  return std::string(buffer, end);
}

}  // namespace

std::string DoubleToText(double value) {
  std::string text;
  // Negative zero also equals 0, so it loses its sign here.
  if (value == 0) return "0";
  if (!std::isfinite(value)) {
    FormatDouble(value, "", text);
    return text;
  }
  if (std::optional<WholeDigits> whole = WholeDigits::Of(value)) {
    // Rounding can carry to 10^15, one digit too many, as 99.99999999999999 does at 15 digits.
    // Dividing by ten and raising the exponent from 1 to 2 gives 100. If the exponent reaches 15,
    // the value is left to the scientific form further down.
    if (whole->digits == WholeDigits::kTens[WholeDigits::kCount]) {
      whole->digits /= 10;
      ++whole->exponent;
    }
    // Below 10^15 the general format writes the digits with the point after the whole part and
    // drops the trailing zeros.
    if (whole->exponent < WholeDigits::kCount) return WholeDigitsText(*whole, value < 0);
  }
  // The C general format with 15 digits is the same text with a lower-case exponent mark: the same
  // correctly rounded digits, trailing zeros dropped, scientific from 10^15 and below 10^-4, and an
  // exponent of at least two digits after its sign.
  char buffer[32];
  char* const end = std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::general, 15).ptr;
  for (char* p = buffer; p != end; ++p) {
    if (*p == 'e') *p = 'E';
  }
  text.assign(buffer, end);
  return text;
}

std::string FloatToText(float value) {
  std::string text;
  // Formatting as a float matters: widened to a double, 0.1f would show as 0.100000001490116.
  FormatFloat(value, "", text);
  return text;
}

std::string IntToText(int64_t value) {
  char text[24];
  return std::string(text, std::to_chars(text, text + sizeof(text), value).ptr);
}

bool TryParseDouble(std::string_view text, double& value) {
  text = TrimWhite(text);
  // The number is rebuilt without group separators as "[-]digits[.digits]e<exponent>".
  std::string number;
  size_t pos = 0;
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
    // A plus sign is left out because std::from_chars does not accept one.
    if (text[pos] == '-') number += '-';
    ++pos;
  }
  bool anyDigit = false;
  bool pointSeen = false;
  // The digits before the exponent lie in [10^(leadingPlace - 1), 10^leadingPlace).
  int leadingPlace = 0;
  bool nonZeroSeen = false;
  for (; pos < text.size(); ++pos) {
    const char ch = text[pos];
    if (IsDigit(ch)) {
      anyDigit = true;
      if (ch != '0') nonZeroSeen = true;
      // Whole digits count from the first non-zero one, so "0012" gives 2. Zeros between the point
      // and the first non-zero digit lower the place: "0.001" ends at -2, for the range from 0.001
      // up to 0.01.
      if (nonZeroSeen && !pointSeen) ++leadingPlace;
      if (!nonZeroSeen && pointSeen) --leadingPlace;
      number += ch;
    } else if (ch == '.' && !pointSeen) {
      pointSeen = true;
      number += ch;
    } else if (ch == ',' && anyDigit && !pointSeen) {
      continue;
    } else {
      break;
    }
  }
  if (!anyDigit) return TryParseSymbol(text, value);

  int exponent = 0;
  if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
    // A separate position leaves an 'e' without digits unread, so "5e" fails the end check below.
    size_t expPos = pos + 1;
    bool negativeExponent = false;
    if (expPos < text.size() && (text[expPos] == '+' || text[expPos] == '-')) {
      negativeExponent = text[expPos] == '-';
      ++expPos;
    }
    if (expPos < text.size() && IsDigit(text[expPos])) {
      for (; expPos < text.size() && IsDigit(text[expPos]); ++expPos) {
        // Further digits are still consumed, but the value stays below 10^9 and cannot overflow an
        // int.
        if (exponent < kExponentLimit) exponent = exponent * 10 + (text[expPos] - '0');
      }
      if (negativeExponent) exponent = -exponent;
      pos = expPos;
    }
  }
  if (pos != text.size()) return false;

  number += 'e';
  number += IntToText(exponent);
  double parsed = 0;
  const auto result = std::from_chars(number.data(), number.data() + number.size(), parsed);
  // The error does not tell too large from too small, so the place of the first digit decides:
  // "1e400" gives 1 + 400 and infinity, "1e-400" gives 1 - 400 and zero.
  if (result.ec == std::errc::result_out_of_range) {
    // Beyond the range of a double: an infinity for large values, zero for tiny ones.
    const bool large = static_cast<int64_t>(leadingPlace) + exponent > 0;
    parsed = large ? std::numeric_limits<double>::infinity() : 0.0;
    if (number[0] == '-') parsed = -parsed;
  } else if (result.ec != std::errc() || result.ptr != number.data() + number.size()) {
    return false;
  }
  value = parsed;
  return true;
}

bool TryParseInt64(std::string_view text, int64_t& value) {
  text = TrimWhite(text);
  bool negative = false;
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
    negative = text[0] == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) return false;
  uint64_t magnitude = 0;
  const uint64_t limit = negative ? uint64_t{1} << 63 : (uint64_t{1} << 63) - 1;
  for (const char ch : text) {
    if (!IsDigit(ch)) return false;
    const auto digit = static_cast<uint64_t>(ch - '0');
    // Checked before multiplying, so the magnitude never passes the limit: after
    // 922337203685477580 a positive number may take a 7 but not an 8, and a negative one may take
    // the 8.
    if (magnitude > (limit - digit) / 10) return false;
    magnitude = magnitude * 10 + digit;
  }
  // Negating while unsigned also covers 2^63, which has no positive int64_t.
  value = negative ? static_cast<int64_t>(0 - magnitude) : static_cast<int64_t>(magnitude);
  return true;
}

bool TryParseInt(std::string_view text, int& value) {
  int64_t wide = 0;
  if (!TryParseInt64(text, wide)) return false;
  if (wide < std::numeric_limits<int>::min() || wide > std::numeric_limits<int>::max()) return false;
  value = static_cast<int>(wide);
  return true;
}

}  // namespace engine
