#include "engine/spline/Spline.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <utility>

namespace engine {

namespace {

// The heading is measured over this much of the path on either side of the point.
constexpr float kHeadingSpan = 0.01f;
// How far from the origin the points of a straight path may lie for its heading to be known
// without measuring it.
constexpr float kStraightReach = 256;

float& Coordinate(Vector3& v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }
float Coordinate(const Vector3& v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }

// The heading of a linear path that runs straight along one axis, the same everywhere; none for any
// other path. Its points share the other two coordinates bit for bit (none a zero below zero), so
// every point measured along it has them too, and a heading is zero in them and normalises to the
// unit axis signed the way the path runs: exactly, as the square root of a square is the number
// itself. The two points a heading is measured between lie twice the span apart along the path,
// and within kStraightReach of the origin rounding moves them by a small part of that, so they never
// come out too close together to give a heading, nor the other way round.
std::optional<Vector3> StraightHeading(const std::vector<Vector3>& points, PathType type, float length) {
  if (type != PathType::Linear || !(length >= 2 * kHeadingSpan)) return std::nullopt;
  const Vector3& first = points.front();
  const Vector3& last = points.back();
  int axis = -1;
  for (int i = 0; i < 3; ++i) {
    if (Coordinate(first, i) == Coordinate(last, i)) continue;
    if (axis >= 0) return std::nullopt;
    axis = i;
  }
  if (axis < 0) return std::nullopt;
  const bool rising = Coordinate(last, axis) > Coordinate(first, axis);
  for (std::size_t p = 0; p < points.size(); ++p) {
    for (int i = 0; i < 3; ++i) {
      const float v = Coordinate(points[p], i);
      if (!(std::fabs(v) <= kStraightReach)) return std::nullopt;
      if (i == axis) continue;
      const bool belowZero = v == 0 && std::signbit(v);
      if (belowZero || std::bit_cast<uint32_t>(v) != std::bit_cast<uint32_t>(Coordinate(first, i)))
        return std::nullopt;
    }
    if (p == 0) continue;
    const float step = Coordinate(points[p], axis) - Coordinate(points[p - 1], axis);
    if (rising ? !(step > 0) : !(step < 0)) return std::nullopt;
  }
  Vector3 heading;
  Coordinate(heading, axis) = rising ? 1.0f : -1.0f;
  return heading;
}

}  // namespace

Spline::Spline() : Spline(std::vector<Vector3>{Vector3::zero()}) {}

Spline::Spline(std::vector<Vector3> points, PathType type, int resolution)
    : points_(points.empty() ? std::vector<Vector3>{Vector3::zero()} : std::move(points)),
      path_(points_, type, resolution),
      straightHeading_(StraightHeading(points_, type, path_.length())) {}

Vector3 Spline::MeasuredDirectionAt(float distance) const {
  const float total = path_.length();
  if (total <= 0) return Vector3::zero();
  const float span = std::min(kHeadingSpan, total / 2);
  const float from = std::clamp(distance - span, 0.0f, total - 2 * span);
  const Vector3 heading = PointAt(from + 2 * span) - PointAt(from);
  return heading.sqrMagnitude() > 1e-12f ? heading.normalized() : Vector3::zero();
}

}  // namespace engine
