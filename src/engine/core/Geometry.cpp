/*
 * Computes turned points, points on a circle and folded angles as free functions that share no
 * state. Both turns take the offset from the centre, rotate two of its parts and add the centre
 * back.
 */
#include "engine/core/Geometry.h"

#include <cmath>

namespace engine::Geometry {

Vector3 TurnAboutVertical(Vector3 point, Vector3 centre, float degrees) {
  const float a = degrees * kDeg2Rad;
  const float cosA = std::cos(a);
  const float sinA = std::sin(a);
  const Vector3 d = point - centre;
  // A positive angle carries +x toward +z: an offset of (1, 0, 0) turned by 90 becomes about (0,
  // 0, 1).
  return {centre.x + d.x * cosA - d.z * sinA, centre.y, centre.z + d.z * cosA + d.x * sinA};
}

Vector3 TurnInXYPlane(Vector3 point, Vector3 centre, float degrees) {
  const float a = degrees * kDeg2Rad;
  const float cosA = std::cos(a);
  const float sinA = std::sin(a);
  const Vector3 d = point - centre;
  return {centre.x + d.x * cosA - d.y * sinA, centre.y + d.y * cosA + d.x * sinA, centre.z};
}

std::vector<Vector2> CirclePoints(Vector2 centre, float radius, int count) {
  std::vector<Vector2> points;
  for (int i = 0; i < count; ++i) {
    // A count of 4 gives 0, 90, 180 and 270 degrees.
    const float theta = static_cast<float>(i) * 360.0f / static_cast<float>(count) * kDeg2Rad;
    points.push_back(centre + Vector2{std::sin(theta), std::cos(theta)} * radius);
  }
  return points;
}

float FoldAngle(float degrees) {
  if (degrees > 180) return degrees - 360;
  if (degrees < -180) return degrees + 360;
  return degrees;
}

}  // namespace engine::Geometry
