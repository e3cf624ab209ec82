/*
 * Compares the navigation bakes stored beside the world templates with meshes rebuilt from those
 * same templates, then walks the game through the worlds and checks that it built no mesh itself.
 * The first test decodes each bake, instantiates its template and compares the key, the land and
 * the water; the second relies on the same bakes being found at run time. Both fix the number of
 * worlds at seven, so adding a world means changing both.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/nav/NavBake.h"
#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavWorld.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TemplateInstantiator.h"
#include "framework/Send.h"
#include "harness/GameHarness.h"
#include "scene/SceneTestSupport.h"
#include "world/WorldMgr.h"

namespace rw {
namespace {

const std::filesystem::path kWorlds = std::filesystem::path(RW_TEST_DATA_DIR) / "Prefab/World";

// Every world template has its bake beside it, made from its ground as it stands: rebake with the
// navbake target after changing a template's marked surfaces.
TEST(NavBakeCheckTest, EveryWorldTemplateShipsTheBakeOfItsGround) {
  engine::Resources::SetDataDirectory(RW_TEST_DATA_DIR);
  int worlds = 0;
  for (const auto& entry : std::filesystem::directory_iterator(kWorlds)) {
    if (entry.path().extension() != ".json") continue;
    const std::string name = entry.path().stem().string();
    SCOPED_TRACE(name);
    ++worlds;
    std::ifstream file(kWorlds / (name + engine::NavWorld::kBakeSuffix), std::ios::binary);
    ASSERT_TRUE(file) << "no bake";
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const auto bake = engine::NavBake::Decode(bytes);
    ASSERT_TRUE(bake) << "a damaged bake";

    engine::GameObject* root = engine::Instantiate(*engine::Resources::LoadTemplate("Prefab/World/" + name));
    const engine::NavGeometry geometry = engine::CollectNavGeometry(*root->transform());
    EXPECT_EQ(bake->key, geometry.Key()) << "baked from other ground";
    // Two empty meshes would compare equal below, so land must hold something. Water has no such
    // check: a world without any passes.
    EXPECT_FALSE(bake->land.empty());
    EXPECT_EQ(bake->land, engine::BuildNavMeshData(geometry, engine::NavArea::Land));
    EXPECT_EQ(bake->water, engine::BuildNavMeshData(geometry, engine::NavArea::Water));
    engine::Scene::DestroyCurrent();
  }
  // Without the count an empty folder would pass, as the loop body would never run.
  EXPECT_EQ(worlds, 7);
}

// The game finds each world's bake for the scene it builds: no mesh is built while playing.
TEST(NavBakeCheckTest, EveryWorldSceneIsServedFromItsBake) {
  test::GameHarness game;
  for (int world = 1; world <= 7; ++world) test::SaveOpenFloors(world, 1, 1);
  test::RestartIn(game, 7);
  // Six changes, for world 7 down to 2, end in world 1.
  for (int world = 7; world > 1; --world) {
    Send::SendMsg(SendType::ChangeWorld, {false});
    game.Step();
  }
  ASSERT_EQ(WorldMgr::Instance().CurWorldID(), 1);
  EXPECT_NE(engine::NavWorld::Mesh(engine::NavArea::Land), nullptr);
  EXPECT_EQ(engine::NavWorld::builds(), 0);
}

}  // namespace
}  // namespace rw
