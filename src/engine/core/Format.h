#pragma once

#include <array>
#include <concepts>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "engine/core/NumberFormat.h"

namespace engine {

// One argument of a composite format: a number, a flag or a text. Numbers honour .NET numeric
// format strings; flags give "True" or "False" and texts are shown as they are, whatever the
// format string. A char is a one-character text.
class FormatArg {
 public:
  template <std::integral T>
  requires(!std::same_as<T, bool> && !std::same_as<T, char>) FormatArg(T value)
      : value_(ToIntegerValue(value)) {}
  FormatArg(char value) : value_(std::string(1, value)) {}
  FormatArg(bool value) : value_(value) {}
  FormatArg(float value) : value_(value) {}
  FormatArg(double value) : value_(value) {}
  FormatArg(const char* value) : value_(std::string(value != nullptr ? value : "")) {}
  FormatArg(std::string_view value) : value_(std::string(value)) {}
  FormatArg(std::string value) : value_(std::move(value)) {}

  // Appends the argument's text under `format`; false when the format does not apply to it.
  bool AppendTo(std::string& out, std::string_view format) const;

 private:
  template <std::integral T>
  static IntegerValue ToIntegerValue(T value) {
    using Unsigned = std::make_unsigned_t<T>;
    IntegerValue result;
    result.bits = static_cast<Unsigned>(value);
    if constexpr (std::is_signed_v<T>) result.negative = value < 0;
    const auto wide =
        static_cast<uint64_t>(static_cast<std::conditional_t<std::is_signed_v<T>, int64_t, uint64_t>>(value));
    result.magnitude = result.negative ? 0 - wide : wide;
    return result;
  }

  std::variant<IntegerValue, float, double, bool, std::string> value_;
};

// .NET composite formatting: items "{index[,alignment][:format]}" replaced by the formatted
// arguments, padded with spaces to the alignment (right-aligned when positive, left-aligned when
// negative); "{{" and "}}" stand for braces. Returns false, with `out` unspecified, where .NET
// would throw a FormatException: an index past the arguments, an unbalanced brace, a malformed
// item or a format string that does not apply to its argument.
bool TryFormat(std::string_view pattern, std::span<const FormatArg> args, std::string& out);

// The formatted text; on failure logs an error and returns the pattern unchanged.
std::string FormatList(std::string_view pattern, std::span<const FormatArg> args);

template <typename... Args>
std::string Format(std::string_view pattern, const Args&... args) {
  const std::array<FormatArg, sizeof...(Args)> list{FormatArg(args)...};
  return FormatList(pattern, list);
}

}  // namespace engine
