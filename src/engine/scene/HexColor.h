#pragma once

#include <optional>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

// The colour in "#RRGGBB" (opaque) or "#RRGGBBAA", hex digits in either case; nullopt for any
// other text.
std::optional<Color> ParseHexColor(std::string_view text);

}  // namespace engine
