#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/nav/NavSurface.h"

namespace engine {

class Scene;
class Transform;

// The marked ground of a scene as world-space triangles, each with the kind of its surface. Top
// faces wind counter-clockwise seen from above.
struct NavGeometry {
  std::vector<float> vertices;  // x, y, z per vertex
  std::vector<int> triangles;   // three vertex indices per triangle
  std::vector<NavArea> areas;   // one per triangle

  int triangleCount() const { return static_cast<int>(areas.size()); }
  bool empty() const { return areas.empty(); }
  // A digest of every vertex, triangle and area: equal ground gives an equal key.
  uint64_t Key() const;
};

// The triangles of every active marked shape under `root` (itself included).
NavGeometry CollectNavGeometry(const Transform& root);
// The triangles of every active marked shape of the scene.
NavGeometry CollectNavGeometry(const Scene& scene);

}  // namespace engine
