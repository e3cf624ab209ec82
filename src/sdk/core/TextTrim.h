// Blank trimming of the SDK bundle's settings texts.
#pragma once

#include <string>
#include <string_view>

namespace Quenvar::Bundles {

// `text` without the blanks (spaces, tabs, line ends) around it.
inline std::string Trim(std::string_view text) {
  constexpr std::string_view kBlanks = " \t\r\n\v\f";
  std::size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  std::size_t last = text.find_last_not_of(kBlanks);
  return std::string(text.substr(first, last - first + 1));
}

}  // namespace Quenvar::Bundles
