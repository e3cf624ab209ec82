#pragma once

#include <cstdint>
#include <string>

#include "engine/nav/NavMesh.h"
#include "engine/nav/NavSurface.h"

namespace engine {

class Scene;

// The land and water meshes agents walk and sail on: those of the marked ground of the scene last
// scanned. The meshes of a ground are taken from its bake when one is shipped, else built once;
// either way they are kept, so scanning a scene seen before only collects and compares its surfaces.
class NavWorld {
 public:
  // Bakes are the files "<name>_Nav.bytes" in that folder of the data directory; they are read at
  // the first scan that needs one.
  static constexpr const char* kBakeSuffix = "_Nav.bytes";
  static void UseBakes(std::string folder);

  static void Scan(const Scene& scene);
  // The mesh of that kind, null when the scanned scene has none (or nothing was scanned).
  static const NavMesh* Mesh(NavArea area);
  // Changes whenever a scan changes a current mesh, so agents know to plan again. Every walking
  // agent asks it every frame.
  static uint64_t serial() { return serial_; }
  // Meshes built at a scan for want of a bake, since the process started.
  static int builds();
  // Forgets the current meshes (the kept ones stay).
  static void Clear();

 private:
  inline static uint64_t serial_ = 0;
};

}  // namespace engine
