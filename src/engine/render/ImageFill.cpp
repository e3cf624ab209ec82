/*
 * Cuts an image's rectangle down to the polygon its fill amount leaves visible. Straight fills
 * shrink a copy of the rectangle, while radial ones pick a centre, a start angle and a signed
 * sweep, then cast a ray to the border at both ends and gather the corners between. Angles are in
 * degrees, counter-clockwise from the positive x axis with y up.
 */
#include "engine/render/ImageFill.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace engine::render {
namespace {

std::vector<Vector2> Corners(const Rect& r) {
  return {{r.xMin(), r.yMin()}, {r.xMax(), r.yMin()}, {r.xMax(), r.yMax()}, {r.xMin(), r.yMax()}};
}

Vector2 Direction(float degrees) { return {std::cos(degrees * kDeg2Rad), std::sin(degrees * kDeg2Rad)}; }

// Where a ray from `from` (inside the rectangle or on its edge) leaves the rectangle.
Vector2 Exit(const Rect& r, Vector2 from, Vector2 direction) {
  constexpr float kFar = std::numeric_limits<float>::max();
  // A component near zero counts as parallel to those edges. The cosine of 90 degrees rounds to a
  // tiny nonzero value, and from a point on the left edge a slightly negative x would give
  // distance 0 and collapse the ray.
  float tx = direction.x > 1e-6f    ? (r.xMax() - from.x) / direction.x
             : direction.x < -1e-6f ? (r.xMin() - from.x) / direction.x
                                    : kFar;
  float ty = direction.y > 1e-6f    ? (r.yMax() - from.y) / direction.y
             : direction.y < -1e-6f ? (r.yMin() - from.y) / direction.y
                                    : kFar;
  return from + direction * std::max(0.0f, std::min(tx, ty));
}

// The sector of the rectangle seen from `centre` between `start` and `start + sweep` degrees
// (counter-clockwise for a positive sweep): the centre, then the boundary in sweep order.
std::vector<Vector2> Sector(const Rect& r, Vector2 centre, float start, float sweep) {
  std::vector<Vector2> polygon{centre, Exit(r, centre, Direction(start))};
  // The corners inside the sweep, by how far along the sweep they lie.
  std::vector<std::pair<float, Vector2>> along;
  for (Vector2 corner : Corners(r)) {
    Vector2 d = corner - centre;
    // In a Radial90 fill the centre is itself a corner, which has no angle from there and already
    // opens the polygon.
    if (d.magnitude() < 1e-6f) continue;
    float angle = std::atan2(d.y, d.x) * kRad2Deg;
    // Sweeping clockwise from 270 in a square, the bottom left corner at -135 gives 405, which
    // wraps to 45.
    float offset = std::fmod((angle - start) * (sweep < 0 ? -1.0f : 1.0f), 360.0f);
    if (offset < 0) offset += 360;
    // A corner on the first or last ray is left out because Exit already supplies that point.
    if (offset > 1e-4f && offset < std::fabs(sweep) - 1e-4f) along.emplace_back(offset, corner);
  }
  std::sort(along.begin(), along.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [offset, corner] : along) polygon.push_back(corner);
  polygon.push_back(Exit(r, centre, Direction(start + sweep)));
  return polygon;
}

std::vector<Vector2> Radial(const Image& image, const Rect& r, float amount) {
  // Wraps the origin into 0 to 3 to index the tables: 5 becomes 1 and -1 becomes 3.
  int origin = ((image.fillOrigin % 4) + 4) % 4;
  float turn = image.fillClockwise ? -1.0f : 1.0f;
  Vector2 centre;
  float low = 0, range = 0;  // the counter-clockwise span the fill covers when full
  switch (image.fillMethod) {
    case FillMethod::Radial90: {
      static constexpr std::array<float, 4> kLow{0, 270, 180, 90};
      std::array<Vector2, 4> corners{r.min(), Vector2{r.xMin(), r.yMax()}, r.max(),
                                     Vector2{r.xMax(), r.yMin()}};
      centre = corners[static_cast<std::size_t>(origin)];
      low = kLow[static_cast<std::size_t>(origin)];
      range = 90;
      break;
    }
    case FillMethod::Radial180: {
      static constexpr std::array<float, 4> kLow{0, 270, 180, 90};
      Vector2 c = r.center();
      std::array<Vector2, 4> edges{Vector2{c.x, r.yMin()}, Vector2{r.xMin(), c.y}, Vector2{c.x, r.yMax()},
                                   Vector2{r.xMax(), c.y}};
      centre = edges[static_cast<std::size_t>(origin)];
      low = kLow[static_cast<std::size_t>(origin)];
      range = 180;
      break;
    }
    default: {
      static constexpr std::array<float, 4> kStart{270, 0, 90, 180};
      centre = r.center();
      float start = kStart[static_cast<std::size_t>(origin)];
      return Sector(r, centre, start, turn * 360 * amount);
    }
  }
  // A clockwise fill starts at the high end of the span.
  float start = image.fillClockwise ? low + range : low;
  // Half of a clockwise quarter at the bottom left starts at 90 and sweeps -45, ending at 45.
  return Sector(r, centre, start, turn * range * amount);
}

}  // namespace

std::vector<Vector2> FilledPolygon(const Image& image, const Rect& rect) {
  if (image.type != ImageType::Filled || image.fillAmount() >= 1) return Corners(rect);
  float amount = image.fillAmount();
  if (amount <= 0) return {};
  Rect r = rect;
  switch (image.fillMethod) {
    case FillMethod::Horizontal:
      // Keeps the right edge in place: a width of 200 ending at 210, filled to 0.25, starts at 160
      // and is 50 wide.
      if (image.fillOrigin == 1) r.x = rect.xMax() - rect.width * amount;
      r.width = rect.width * amount;
      return Corners(r);
    case FillMethod::Vertical:
      if (image.fillOrigin == 1) r.y = rect.yMax() - rect.height * amount;
      r.height = rect.height * amount;
      return Corners(r);
    default:
      return Radial(image, rect, amount);
  }
}

}  // namespace engine::render
