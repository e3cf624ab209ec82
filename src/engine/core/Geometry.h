#pragma once

#include <vector>

#include "engine/core/Math.h"

// Turns about a centre, points on a circle and angle folding, all in degrees.
namespace engine::Geometry {

// `point` turned by `degrees` about the vertical line through `centre`, placed at the centre's
// height: x = cx + dx cos a - dz sin a, z = cz + dz cos a + dx sin a.
Vector3 TurnAboutVertical(Vector3 point, Vector3 centre, float degrees);
// `point` turned by `degrees` about `centre` in the x-y plane, placed at the centre's depth.
Vector3 TurnInXYPlane(Vector3 point, Vector3 centre, float degrees);
// `count` points centre + radius (sin θ, cos θ) for θ = i × 360 / count, the first straight up.
std::vector<Vector2> CirclePoints(Vector2 centre, float radius, int count);
// One fold into -180..180: 360 off above 180, 360 on below -180, else unchanged.
float FoldAngle(float degrees);

}  // namespace engine::Geometry
