// Bakes the navigation meshes of every world template: "Prefab/World/<name>.json" of the data
// directory gets "<name>_Nav.bytes" beside it, which the game loads instead of building the meshes.

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "engine/nav/NavBake.h"
#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavWorld.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TemplateInstantiator.h"

namespace {

constexpr const char* kWorldFolder = "Prefab/World";

bool Bake(const std::string& name) {
  auto source = engine::Resources::LoadTemplate(std::string(kWorldFolder) + "/" + name);
  if (!source) {
    std::cerr << name << ": the template does not load\n";
    return false;
  }
  engine::GameObject* root = engine::Instantiate(*source);
  const engine::NavGeometry geometry = engine::CollectNavGeometry(*root->transform());
  const engine::NavBake bake{geometry.Key(), engine::BuildNavMeshData(geometry, engine::NavArea::Land),
                             engine::BuildNavMeshData(geometry, engine::NavArea::Water)};
  engine::Scene::DestroyCurrent();
  const auto file =
      engine::Resources::DataDirectory() / kWorldFolder / (name + engine::NavWorld::kBakeSuffix);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  const std::string bytes = bake.Encode();
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) {
    std::cerr << file << ": cannot be written\n";
    return false;
  }
  std::cout << file.string() << ": " << geometry.triangleCount() << " triangles, land " << bake.land.size()
            << " bytes, water " << bake.water.size() << " bytes\n";
  // An empty land mesh counts as failure even though the file has been written by now; empty water
  // is accepted.
  return !bake.land.empty();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: " << argv[0] << " DATA_DIRECTORY\n";
    return 2;
  }
  engine::Resources::SetDataDirectory(argv[1]);
  bool ok = true;
  std::error_code error;
  for (const auto& entry :
       std::filesystem::directory_iterator(std::filesystem::path(argv[1]) / kWorldFolder, error)) {
    // Bake stands left of && so that it still runs once ok is false. "Hub.json" is passed on as
    // "Hub".
    if (entry.path().extension() == ".json") ok = Bake(entry.path().stem().string()) && ok;
  }
  // When the folder cannot be opened, the iterator equals the end iterator, so the loop body never
  // ran.
  if (error) {
    std::cerr << "no world templates in " << argv[1] << ": " << error.message() << "\n";
    return 1;
  }
  return ok ? 0 : 1;
}
