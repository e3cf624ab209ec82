/*
 * Reads a hex colour text pair by pair into float channels.
 */
#include "engine/scene/HexColor.h"

#include <charconv>
#include <cstdint>

namespace engine {

std::optional<Color> ParseHexColor(std::string_view text) {
  if (text.size() != 7 && text.size() != 9) return std::nullopt;
  if (text.front() != '#') return std::nullopt;
  float channels[4] = {1, 1, 1, 1};
  // "#FF8000" has 7 characters, so pairs are read at 1, 3 and 5 and the loop ends at 7, leaving
  // alpha at 1.
  for (std::size_t i = 0; 1 + 2 * i < text.size(); ++i) {
    const char* first = text.data() + 1 + 2 * i;
    uint8_t value = 0;
    // Both characters must be hex digits: "#1G0000" stops after the "1".
    auto [end, error] = std::from_chars(first, first + 2, value, 16);
    if (error != std::errc() || end != first + 2) return std::nullopt;
    channels[i] = static_cast<float>(value) / 255.0f;
  }
  return Color(channels[0], channels[1], channels[2], channels[3]);
}

}  // namespace engine
