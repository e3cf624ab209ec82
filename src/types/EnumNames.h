#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/IgnoreCase.h"
#include "engine/core/NumberText.h"

namespace rw {

template <class E>
struct EnumMember {
  E value;
  std::string_view name;
};

// Member names of an enum, for saves and tables that hold enums by name. Each enum that is saved
// or read from a table specialises this with `static constexpr EnumMember<E> members[]`.
template <class E>
struct EnumTraits;

template <class E>
std::string EnumName(E value) {
  for (const auto& member : EnumTraits<E>::members) {
    if (member.value == value) return std::string(member.name);
  }
  return engine::IntToText(static_cast<long long>(static_cast<std::underlying_type_t<E>>(value)));
}

// The member with exactly this name; a number that names a member is accepted too.
template <class E>
std::optional<E> EnumParse(std::string_view text) {
  for (const auto& member : EnumTraits<E>::members) {
    if (member.name == text) return member.value;
  }
  int64_t number = 0;
  if (engine::TryParseInt64(text, number)) {
    for (const auto& member : EnumTraits<E>::members) {
      if (static_cast<int64_t>(member.value) == number) return member.value;
    }
  }
  return std::nullopt;
}

// As EnumParse, in any letter case.
template <class E>
std::optional<E> EnumParseIgnoreCase(std::string_view text) {
  for (const auto& member : EnumTraits<E>::members) {
    if (engine::EqualsIgnoreCase(member.name, text)) return member.value;
  }
  return EnumParse<E>(text);
}

}  // namespace rw
