#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// An integer of any width: its sign and magnitude, and its two's-complement bits at its own
// width (what hexadecimal text shows: -1 as a 16-bit value is "FFFF").
struct IntegerValue {
  uint64_t magnitude = 0;
  bool negative = false;
  uint64_t bits = 0;
};

// Number text under a .NET numeric format string in the en-US culture, whatever the process
// locale. Standard formats are a letter with an optional precision of up to two digits: D, X
// (integers only), F, N, E, G, P, and R (floating point only); any other text that is not a
// letter with digits is a custom format. An empty format is "G". Returns false where .NET rejects
// the format (an unknown letter, D or X on a floating-point value, R on an integer).
//
// Floating-point values are first taken to 15 significant digits (7 for float), or 17 (9) for
// G16 and above, E15 and above and R when needed for the round trip; the format then rounds that
// decimal text half away from zero. Infinities and NaN give "Infinity", "-Infinity" and "NaN"
// under any format.
bool FormatInteger(const IntegerValue& value, std::string_view format, std::string& out);
bool FormatDouble(double value, std::string_view format, std::string& out);
bool FormatFloat(float value, std::string_view format, std::string& out);

// Appends an exponent: `symbol` ('E' or 'e'), a sign ('-', or '+' when `positiveSign`), and at
// least `minDigits` digits.
void AppendExponent(std::string& out, int exponent, char symbol, int minDigits, bool positiveSign);

}  // namespace engine
