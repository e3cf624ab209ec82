#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// Number texts with the en-US rules of the game's original platform, whatever the process locale.

// General format with at most 15 significant digits: "0.1", "1E+20", "1E-05",
// "1.23456789012346E+17", "Infinity", "-Infinity", "NaN". Zero never shows a sign.
std::string DoubleToText(double value);
// As DoubleToText with at most 7 significant digits.
std::string FloatToText(float value);
std::string IntToText(int64_t value);

// Floating-point text: optional white space around, an optional leading '+' or '-', digits with
// ',' group separators allowed after the first digit of the integer part, an optional '.' and
// fraction, an optional exponent; or "Infinity" / "NaN" with an optional sign, in any letter case.
// At least one digit is needed. A value beyond the range of a double reads as an infinity, one
// too small for it as zero (so the text of the largest double, "1.79769313486232E+308", which is
// rounded up past that range, reads back as Infinity).
bool TryParseDouble(std::string_view text, double& value);
// Decimal integer text with optional white space around and an optional leading sign; fails on
// anything else and on overflow.
bool TryParseInt(std::string_view text, int& value);
bool TryParseInt64(std::string_view text, int64_t& value);

}  // namespace engine
