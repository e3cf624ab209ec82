#include "engine/nav/NavWorld.h"

#include <map>
#include <memory>
#include <utility>

#include "engine/core/Log.h"
#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavMeshBuilder.h"

namespace engine {
namespace {

struct State {
  // Built meshes by ground key and kind; a null entry remembers that the ground has no such mesh.
  std::map<std::pair<uint64_t, NavArea>, std::shared_ptr<const NavMesh>> kept;
  std::shared_ptr<const NavMesh> land;
  std::shared_ptr<const NavMesh> water;
  uint64_t serial = 0;
};

State& state() {
  static State instance;
  return instance;
}

std::shared_ptr<const NavMesh> MeshFor(const NavGeometry& geometry, uint64_t key, NavArea area) {
  auto [it, added] = state().kept.try_emplace({key, area});
  if (added) it->second = BuildNavMesh(geometry, area);
  return it->second;
}

}  // namespace

void NavWorld::Scan(const Scene& scene) {
  const NavGeometry geometry = CollectNavGeometry(scene);
  const uint64_t key = geometry.Key();
  State& s = state();
  auto land = MeshFor(geometry, key, NavArea::Land);
  auto water = MeshFor(geometry, key, NavArea::Water);
  if (!land) Log::Warning("NavWorld: the scene has no walkable land; land agents stay where they are");
  if (land != s.land || water != s.water) ++s.serial;
  s.land = std::move(land);
  s.water = std::move(water);
}

const NavMesh* NavWorld::Mesh(NavArea area) {
  return (area == NavArea::Land ? state().land : state().water).get();
}

uint64_t NavWorld::serial() { return state().serial; }

void NavWorld::Clear() {
  State& s = state();
  if (s.land || s.water) ++s.serial;
  s.land.reset();
  s.water.reset();
}

}  // namespace engine
