/*
 * Turns integers and floating-point values into text under a numeric format string. The Format
 * functions split the format into a letter and a precision, reduce the value to decimal digits
 * plus a scale, and hand these to AppendStandard for letter formats or to FormatCustomNumber for
 * the rest. Plain and hexadecimal integers, and many doubles under F with few decimals, take
 * shorter paths that skip the digit string. Text is appended to the caller's string, and a
 * rejected format leaves that string as it was.
 */
#include "engine/core/NumberFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <type_traits>
#include <utility>

#include "engine/core/CustomNumberFormat.h"
#include "engine/core/DecimalDigits.h"

namespace engine {
namespace {

constexpr int kDoubleDigits = 15;
constexpr int kDoubleRoundTripDigits = 17;
constexpr int kFloatDigits = 7;
constexpr int kFloatRoundTripDigits = 9;
constexpr int kDefaultDecimals = 2;
constexpr int kDefaultExponentDecimals = 6;
constexpr int kIntegerGeneralDigits = 20;

// A standard format letter and its precision (-1 when absent); letter '\0' for a custom format.
struct Specifier {
  char letter = 'G';
  int precision = -1;
};

bool IsAsciiLetter(char ch) { return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z'); }
bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }
char ToUpper(char ch) { return ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 'a' + 'A') : ch; }

// Splits "F2" into 'F' and 2, and a lone "F" into 'F' and -1. Anything left after two precision
// digits makes the whole format a custom one, so "F123" and "0.00" both come back with '\0'.
Specifier ParseSpecifier(std::string_view format) {
  if (format.empty()) return {};
  if (!IsAsciiLetter(format[0])) return {'\0', -1};
  size_t pos = 1;
  int precision = -1;
  if (pos < format.size() && IsDigit(format[pos])) {
    precision = format[pos++] - '0';
    if (pos < format.size() && IsDigit(format[pos])) precision = precision * 10 + (format[pos++] - '0');
  }
  if (pos != format.size()) return {'\0', -1};
  return {format[0], precision};
}

// Past the stored digits this supplies zeros, so digits "12" with scale 4 can be written as 1200
// without padding them first.
char NextDigit(const DecimalDigits& number, size_t& next) {
  return next < number.digits.size() ? number.digits[next++] : '0';
}

void AppendGrouped(std::string& out, std::string_view integerDigits) {
  for (size_t i = 0; i < integerDigits.size(); ++i) {
    if (i > 0 && (integerDigits.size() - i) % 3 == 0) out += ',';
    out += integerDigits[i];
  }
}

// The scale is the number of digits before the point: "12345" with scale 3 and two decimals gives
// 123.45. The digits must already be rounded, because those beyond `decimals` are simply left out.
void AppendFixed(std::string& out, const DecimalDigits& number, int decimals, bool grouped) {
  size_t next = 0;
  int digPos = number.scale;
  if (digPos > 0 && grouped) {
    std::string integerDigits;
    for (; digPos > 0; --digPos) integerDigits += NextDigit(number, next);
    AppendGrouped(out, integerDigits);
  } else if (digPos > 0) {
    for (; digPos > 0; --digPos) out += NextDigit(number, next);
  } else {
    out += '0';
  }
  if (decimals <= 0) return;
  out += '.';
  // A negative scale means zeros between the point and the first digit. Digits "5" with scale -2
  // and three decimals get two zeros and then the 5, giving 0.005.
  if (digPos < 0) {
    const int zeros = std::min(-digPos, decimals);
    out.append(zeros, '0');
    decimals -= zeros;
  }
  for (; decimals > 0; --decimals) out += NextDigit(number, next);
}

void AppendScientific(std::string& out, const DecimalDigits& number, int digits, char symbol) {
  size_t next = 0;
  out += NextDigit(number, next);
  if (digits != 1) out += '.';
  while (--digits > 0) out += NextDigit(number, next);
  // One digit stands before the point, so the exponent is one less than the scale; zero gets
  // exponent 0 whatever its scale.
  AppendExponent(out, number.IsZero() ? 0 : number.scale - 1, symbol, 3, true);
}

void AppendGeneral(std::string& out, const DecimalDigits& number, int maxDigits, char symbol) {
  int digPos = number.scale;
  // Scale -3 is still written out, as in 0.0001, while 0.00001 has scale -4 and becomes 1E-05. At
  // the top, a value with more whole digits than `maxDigits` turns scientific.
  const bool scientific = digPos > maxDigits || digPos < -3;
  if (scientific) digPos = 1;
  size_t next = 0;
  if (digPos > 0) {
    for (; digPos > 0; --digPos) out += NextDigit(number, next);
  } else {
    out += '0';
  }
  if (next < number.digits.size() || digPos < 0) {
    out += '.';
    for (; digPos < 0; ++digPos) out += '0';
    out.append(number.digits, next);
  }
  if (scientific) AppendExponent(out, number.scale - 1, symbol, 2, true);
}

// The standard formats shared by integers and floating point, applied to their digits.
bool AppendStandard(std::string& out, DecimalDigits number, Specifier specifier, int generalDigits) {
  const char exponentSymbol = specifier.letter >= 'a' ? 'e' : 'E';
  int precision = specifier.precision;
  switch (ToUpper(specifier.letter)) {
    case 'F':
    case 'N': {
      if (precision < 0) precision = kDefaultDecimals;
      // Rounding takes a count of digits to keep, so the places before the point are added:
      // 123.456 under F2 keeps 3 + 2 digits and gives 123.46.
      number.Round(number.scale + precision);
      if (number.negative) out += '-';
      AppendFixed(out, number, precision, ToUpper(specifier.letter) == 'N');
      return true;
    }
    case 'E':
      if (precision < 0) precision = kDefaultExponentDecimals;
      // E counts decimals only, and the digit before the point makes one more: 12345 under E2
      // keeps three digits and gives 1.23E+004.
      ++precision;
      number.Round(precision);
      if (number.negative) out += '-';
      AppendScientific(out, number, precision, exponentSymbol);
      return true;
    case 'G':
      if (precision < 1) precision = generalDigits;
      number.Round(precision);
      if (number.negative) out += '-';
      AppendGeneral(out, number, precision, exponentSymbol);
      return true;
    case 'P':
      if (precision < 0) precision = kDefaultDecimals;
      // Moving the point two places multiplies by 100 without touching the digits, so 0.5 becomes
      // 50.00 %. It has to come before rounding, which depends on the scale.
      number.scale += 2;
      number.Round(number.scale + precision);
      if (number.negative) out += '-';
      AppendFixed(out, number, precision, true);
      out += " %";
      return true;
    default:
      return false;
  }
}

// The fixed text of a double from 1 up to 10^15 with at most two decimals, worked out from its 15
// significant digits as one whole number rather than as text: rounded on the decimals with ties
// away from zero. The amounts of the game are shown this way all the time. False for any other
// value or precision.
bool AppendShortFixed(std::string& out, double value, int decimals) {
  if (decimals < 0 || decimals > 2) return false;
  const std::optional<WholeDigits> whole = WholeDigits::Of(value);
  if (!whole) return false;
  // The value is digits * 10^(exponent - 14); keep `decimals` decimals of it.
  const int dropped = WholeDigits::kCount - 1 - whole->exponent - decimals;
  uint64_t kept = 0;
  // Zero belongs in this branch: with a unit of 1 the half unit below would be 0, and every value
  // would be rounded up by one.
  if (dropped <= 0) {
    kept = whole->digits * WholeDigits::kTens[-dropped];
  } else {
    const uint64_t unit = WholeDigits::kTens[dropped];
    // For 1234.565 with two decimals, 123456500000000 is divided by 10^9: the quotient 123456 has
    // exactly half a unit over, so `kept` becomes 123457 and the text 1234.57.
    kept = whole->digits / unit + (whole->digits % unit >= unit / 2 ? 1 : 0);
  }
  if (value < 0) out += '-';
  const uint64_t decimalUnit = WholeDigits::kTens[decimals];
  char text[24];
  out.append(text, std::to_chars(text, text + sizeof(text), kept / decimalUnit).ptr);
  if (decimals == 0) return true;
  out += '.';
  const uint64_t decimalDigits = kept % decimalUnit;
  // Without this zero, 5.07 with `kept` at 507 would come out as 5.7.
  if (decimals == 2 && decimalDigits < 10) out += '0';
  out.append(text, std::to_chars(text, text + sizeof(text), decimalDigits).ptr);
  return true;
}

// A `minDigits` of -1, the mark for an absent precision, adds no zeros.
void AppendUnsigned(std::string& out, uint64_t value, int base, bool upper, int minDigits) {
  char text[24];
  const auto end = std::to_chars(text, text + sizeof(text), value, base).ptr;
  const auto length = static_cast<int>(end - text);
  if (minDigits > length) out.append(minDigits - length, '0');
  for (const char* p = text; p != end; ++p) out += upper ? ToUpper(*p) : *p;
}

bool AppendNonFinite(std::string& out, double value) {
  if (std::isnan(value)) {
    out += "NaN";
    return true;
  }
  if (std::isinf(value)) {
    out += value < 0 ? "-Infinity" : "Infinity";
    return true;
  }
  return false;
}

// Floating-point text: `digits` significant digits normally, `roundTripDigits` for the long
// general and exponent forms and for R when the short digits do not read back as the value.
template <typename T>
bool AppendFloating(std::string& out, T value, std::string_view format, int digits, int roundTripDigits) {
  if (AppendNonFinite(out, value)) return true;
  const Specifier specifier = ParseSpecifier(format);
  const char letter = ToUpper(specifier.letter);
  if (letter == 'R') {
    DecimalDigits number = DecimalDigits::FromDouble(value, digits);
    std::string shortText = number.negative ? "-" : "";
    AppendGeneral(shortText, number, digits, 'E');
    T readBack{};
    std::from_chars(shortText.data(), shortText.data() + shortText.size(), readBack);
    // The short text was read back at the value's own type. 0.1 passes with 15 digits, while the
    // double 0.30000000000000004 would read back as 0.3 and so goes on to 17.
    if (readBack == value) {
      out += shortText;
      return true;
    }
    number = DecimalDigits::FromDouble(value, roundTripDigits);
    if (number.negative) out += '-';
    AppendGeneral(out, number, roundTripDigits, 'E');
    return true;
  }
  // Floats stay out of this path because it works from 15 digits, more than a float is meant to
  // show.
  if constexpr (std::is_same_v<T, double>) {
    if (letter == 'F' &&
        AppendShortFixed(out, value, specifier.precision < 0 ? kDefaultDecimals : specifier.precision))
      return true;
  }
  int significant = digits;
  // E writes one digit more than its precision, so for a double E14 still fits in 15 digits and
  // E15 does not; G counts every digit and changes at G16.
  if ((letter == 'E' && specifier.precision > digits - 1) ||
      (letter == 'G' && specifier.precision > digits)) {
    significant = roundTripDigits;
  }
  DecimalDigits number = DecimalDigits::FromDouble(value, significant);
  if (specifier.letter == '\0') {
    out += FormatCustomNumber(std::move(number), format);
    return true;
  }
  return AppendStandard(out, std::move(number), specifier, significant);
}

}  // namespace

void AppendExponent(std::string& out, int exponent, char symbol, int minDigits, bool positiveSign) {
  out += symbol;
  if (exponent < 0) {
    out += '-';
  } else if (positiveSign) {
    out += '+';
  }
  AppendUnsigned(out, static_cast<uint64_t>(std::abs(static_cast<int64_t>(exponent))), 10, true, minDigits);
}

bool FormatInteger(const IntegerValue& value, std::string_view format, std::string& out) {
  const Specifier specifier = ParseSpecifier(format);
  const char letter = ToUpper(specifier.letter);
  if ((letter == 'G' && specifier.precision < 1) || letter == 'D') {
    // The sign is written ahead of the padding, so -42 under D5 is -00042.
    if (value.negative) out += '-';
    AppendUnsigned(out, value.magnitude, 10, true, specifier.precision);
    return true;
  }
  if (letter == 'X') {
    AppendUnsigned(out, value.bits, 16, specifier.letter == 'X', specifier.precision);
    return true;
  }
  const DecimalDigits number = DecimalDigits::FromInteger(value.magnitude, value.negative);
  if (specifier.letter == '\0') {
    out += FormatCustomNumber(number, format);
    return true;
  }
  return AppendStandard(out, number, specifier, kIntegerGeneralDigits);
}

bool FormatDouble(double value, std::string_view format, std::string& out) {
  return AppendFloating(out, value, format, kDoubleDigits, kDoubleRoundTripDigits);
}

bool FormatFloat(float value, std::string_view format, std::string& out) {
  return AppendFloating(out, value, format, kFloatDigits, kFloatRoundTripDigits);
}

}  // namespace engine
