/*
 * Supplies the current land and water meshes for the scene last scanned. A scan reduces the marked
 * ground to a key, and each mesh is looked up by that key among the kept ones, then in the bakes,
 * and is built only when neither has it. When a current mesh changes, the serial rises and
 * sleeping agents are woken.
 */
#include "engine/nav/NavWorld.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <utility>

#include "engine/core/Log.h"
#include "engine/nav/NavBake.h"
#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavMover.h"
#include "engine/resources/Resources.h"

namespace engine {
namespace {

struct State {
  // Meshes by ground key and kind; a null entry remembers that the ground has no such mesh.
  std::map<std::pair<uint64_t, NavArea>, std::shared_ptr<const NavMesh>> kept;
  std::string bakeFolder;
  bool bakesRead = false;
  std::map<uint64_t, NavBake> bakes;
  std::shared_ptr<const NavMesh> land;
  std::shared_ptr<const NavMesh> water;
  int builds = 0;
};

State& state() {
  static State instance;
  return instance;
}

void ReadBakes(State& s) {
  // Set before anything can fail, so a missing folder is not tried again at each new ground.
  s.bakesRead = true;
  if (s.bakeFolder.empty() || Resources::DataDirectory().empty()) return;
  std::error_code error;
  const auto folder = Resources::DataDirectory() / s.bakeFolder;
  // With the error code passed in, a folder that cannot be opened yields an empty loop instead of
  // an exception.
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    const std::string name = entry.path().filename().string();
    if (!name.ends_with(NavWorld::kBakeSuffix)) continue;
    std::ifstream file(entry.path(), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (auto bake = NavBake::Decode(bytes)) {
      // Filed under the key held in the bake, not its file name; of two bakes with one key, the
      // one read last stays.
      s.bakes[bake->key] = std::move(*bake);
    } else {
      Log::Warning("NavWorld: " + name + " is no navigation bake");
    }
  }
}

std::shared_ptr<const NavMesh> MeshFor(const NavGeometry& geometry, uint64_t key, NavArea area) {
  State& s = state();
  // One lookup both finds a kept mesh and reserves the entry for a new one. The entry starts null,
  // and a null result stays as the answer for later scans.
  auto [it, added] = s.kept.try_emplace({key, area});
  if (!added) return it->second;
  if (!s.bakesRead) ReadBakes(s);
  if (auto bake = s.bakes.find(key); bake != s.bakes.end()) {
    const auto& data = area == NavArea::Land ? bake->second.land : bake->second.water;
    // A bake without data for this kind means the ground has none, so nothing is built and the
    // entry stays null.
    if (!data.empty()) it->second = NavMesh::FromData(data);
  } else {
    ++s.builds;
    it->second = BuildNavMesh(geometry, area);
  }
  return it->second;
}

}  // namespace

// Only the bakes are dropped; grounds already in `kept` go on using the meshes they have.
void NavWorld::UseBakes(std::string folder) {
  State& s = state();
  s.bakeFolder = std::move(folder);
  s.bakesRead = false;
  s.bakes.clear();
}

void NavWorld::Scan(const Scene& scene) {
  const NavGeometry geometry = CollectNavGeometry(scene);
  const uint64_t key = geometry.Key();
  State& s = state();
  auto land = MeshFor(geometry, key, NavArea::Land);
  auto water = MeshFor(geometry, key, NavArea::Water);
  if (!land) Log::Warning("NavWorld: the scene has no walkable land; land agents stay where they are");
  // Comparing pointers is enough, because the same key and kind return the same kept mesh.
  const bool changed = land != s.land || water != s.water;
  s.land = std::move(land);
  s.water = std::move(water);
  if (!changed) return;
  // The serial reaches agents that are awake; sleeping ones take no turn in which to read it and
  // have to be woken.
  ++serial_;
  NavMover::WakeAll();
}

const NavMesh* NavWorld::Mesh(NavArea area) {
  return (area == NavArea::Land ? state().land : state().water).get();
}

int NavWorld::builds() { return state().builds; }

void NavWorld::Clear() {
  State& s = state();
  const bool changed = s.land || s.water;
  s.land.reset();
  s.water.reset();
  if (!changed) return;
  ++serial_;
  NavMover::WakeAll();
}

}  // namespace engine
