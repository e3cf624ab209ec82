#pragma once

#include <span>
#include <vector>

#include "engine/core/Math.h"

// Bezier curves: points on them and the paths sampled along them.
namespace engine::Bezier {

// The point of the curve of any degree with the control points `controls` at t, clamped to 0..1
// (de Casteljau's repeated interpolation); zero without control points.
Vector3 Point(std::span<const Vector3> controls, float t);
// `count` points of that curve at t = i / count for i = 0 .. count - 1, the last one replaced by
// the last control point, so that a path always ends where the curve does.
std::vector<Vector3> Path(std::span<const Vector3> controls, int count);

// The quadratic curve's point (1 - t)² start + 2t(1 - t) control + t² end, t not clamped.
Vector3 QuadraticPoint(Vector3 start, Vector3 control, Vector3 end, float t);
// QuadraticPoint at t = i / steps for every whole i below `steps`, the last one replaced by `end`.
std::vector<Vector3> QuadraticPath(Vector3 start, Vector3 control, Vector3 end, float steps);

}  // namespace engine::Bezier
