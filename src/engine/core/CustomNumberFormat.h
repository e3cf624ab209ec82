#pragma once

#include <string>
#include <string_view>

#include "engine/core/DecimalDigits.h"

namespace engine {

// Text of `number` under a .NET custom numeric format such as "#0.0", "#,##0", "0.##", "000",
// "0.00E+00" or "0;(0);zero": digit placeholders '0' and '#', '.', ',' (group separator, or
// scaling by 1000 right before the decimal point), '%', exponents, up to three ';' sections,
// quoted literals and '\' escapes. Every other character is copied. Any text is a valid custom format.
std::string FormatCustomNumber(DecimalDigits number, std::string_view format);

}  // namespace engine
