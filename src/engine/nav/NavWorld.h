#pragma once

#include <cstdint>

#include "engine/nav/NavMesh.h"
#include "engine/nav/NavSurface.h"

namespace engine {

class Scene;

// The land and water meshes agents walk and sail on: those of the marked ground of the scene last
// scanned. A mesh is built once for each distinct ground and kept, so scanning a scene seen before
// only collects and compares its surfaces.
class NavWorld {
 public:
  static void Scan(const Scene& scene);
  // The mesh of that kind, null when the scanned scene has none (or nothing was scanned).
  static const NavMesh* Mesh(NavArea area);
  // Changes whenever a scan changes a current mesh, so agents know to plan again.
  static uint64_t serial();
  // Forgets the current meshes (the kept ones stay).
  static void Clear();
};

}  // namespace engine
