#pragma once

#include <array>
#include <string_view>

namespace engine {

// Where content sits in a rectangle: text alignment and the placement of a layout group's children.
enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

// The members' names in value order, as templates give them.
inline constexpr std::array<std::string_view, 9> kTextAnchorNames{"UpperLeft",  "UpperCenter",  "UpperRight",
                                                                  "MiddleLeft", "MiddleCenter", "MiddleRight",
                                                                  "LowerLeft",  "LowerCenter",  "LowerRight"};

}  // namespace engine
