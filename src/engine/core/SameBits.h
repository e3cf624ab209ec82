// Whether two plain values hold the same bits: a zero of the other sign or a NaN still reads as a
// change, which == would hide or invent.
#pragma once

#include <cstring>
#include <type_traits>

namespace engine {

template <class Value>
bool SameBits(const Value& a, const Value& b) {
  static_assert(std::is_trivially_copyable_v<Value>);
  return std::memcmp(&a, &b, sizeof(Value)) == 0;
}

}  // namespace engine
