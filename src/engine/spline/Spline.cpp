#include "engine/spline/Spline.h"

#include <algorithm>
#include <utility>

namespace engine {

namespace {

// The heading is measured over this much of the path on either side of the point.
constexpr float kHeadingSpan = 0.01f;

}  // namespace

Spline::Spline() : Spline(std::vector<Vector3>{Vector3::zero()}) {}

Spline::Spline(std::vector<Vector3> points, PathType type, int resolution)
    : points_(points.empty() ? std::vector<Vector3>{Vector3::zero()} : std::move(points)),
      path_(points_, type, resolution) {}

Vector3 Spline::PointAt(float distance) const {
  const float total = path_.length();
  if (total <= 0) return points_.back();
  return path_.PointAt(distance / total);
}

Vector3 Spline::DirectionAt(float distance) const {
  const float total = path_.length();
  if (total <= 0) return Vector3::zero();
  const float span = std::min(kHeadingSpan, total / 2);
  const float from = std::clamp(distance - span, 0.0f, total - 2 * span);
  const Vector3 heading = PointAt(from + 2 * span) - PointAt(from);
  return heading.sqrMagnitude() > 1e-12f ? heading.normalized() : Vector3::zero();
}

}  // namespace engine
