// The MD5 digest of a byte string, from the system's nettle library.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace engine {

using Md5Digest = std::array<uint8_t, 16>;

Md5Digest Md5(std::string_view bytes);

}  // namespace engine
