#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Image.h"
#include "engine/ui/Rect.h"

namespace engine::render {

// The part of its rectangle an image shows, as a polygon that is a fan around its first point, in
// the rectangle's own space: the whole rectangle, or for a Filled image the fraction fillAmount of
// it along the fill method. Horizontal fills grow from the left (origin 0) or the right (1),
// vertical ones from the bottom (0) or the top (1). Radial fills sweep around a corner (90: origin
// 0 bottom left, 1 top left, 2 top right, 3 bottom right), the middle of an edge (180: 0 bottom,
// 1 left, 2 top, 3 right) or the centre (360: starting at the bottom, right, top or left), clockwise
// or not. Empty when nothing shows.
std::vector<Vector2> FilledPolygon(const Image& image, const Rect& rect);

}  // namespace engine::render
