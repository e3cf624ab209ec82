/*
 * Evaluates Bezier curves and samples them into paths. The general form interpolates any number of
 * control points in a working copy, while the quadratic form uses the closed formula. Both path
 * builders overwrite their last sample with the end point.
 */
#include "engine/core/Bezier.h"

namespace engine::Bezier {

Vector3 Point(std::span<const Vector3> controls, float t) {
  if (controls.empty()) return Vector3::zero();
  t = Mathf::Clamp01(t);
  std::vector<Vector3> points(controls.begin(), controls.end());
  // Each pass replaces the points by the points between neighbours, one fewer each time.
  for (std::size_t count = points.size() - 1; count > 0; --count) {
    // Working in place is sound because points[i + 1] still holds the previous pass's value.
    // Controls 0, 10, 20 at t = 0.5 become 5, 15 and then 10.
    for (std::size_t i = 0; i < count; ++i) points[i] = Vector3::LerpUnclamped(points[i], points[i + 1], t);
  }
  return points.front();
}

std::vector<Vector3> Path(std::span<const Vector3> controls, int count) {
  std::vector<Vector3> path;
  if (controls.empty() || count <= 0) return path;
  path.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i)
    path.push_back(Point(controls, static_cast<float>(i) / static_cast<float>(count)));
  // For a count of 4 the samples are t = 0, 0.25, 0.5 and then the end in place of 0.75; a count
  // of 1 gives just the end.
  path.back() = controls.back();
  return path;
}

Vector3 QuadraticPoint(Vector3 start, Vector3 control, Vector3 end, float t) {
  const float u = 1 - t;
  return start * (u * u) + control * (2 * t * u) + end * (t * t);
}

std::vector<Vector3> QuadraticPath(Vector3 start, Vector3 control, Vector3 end, float steps) {
  std::vector<Vector3> path;
  // Steps may be fractional: 2.5 gives t = 0, 0.4 and 0.8, the last replaced by the end. Zero,
  // negative or NaN steps give an empty path.
  for (int i = 0; static_cast<float>(i) < steps; ++i) {
    path.push_back(QuadraticPoint(start, control, end, static_cast<float>(i) / steps));
  }
  if (!path.empty()) path.back() = end;
  return path;
}

}  // namespace engine::Bezier
