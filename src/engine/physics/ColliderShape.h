// A collider's volume in world space, and the overlap test between two of them.
#pragma once

#include "engine/core/Math.h"

namespace engine {

// A box is its centre and three half-edge vectors (rotated and scaled with its object); a sphere
// its centre and radius.
struct ColliderShape {
  enum class Kind { Box, Sphere };
  Kind kind = Kind::Box;
  Vector3 center{};
  Vector3 halfEdges[3]{};
  float radius = 0;
};

// Whether the two volumes share a point; touching counts.
bool Overlaps(const ColliderShape& a, const ColliderShape& b);

}  // namespace engine
