#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "engine/nav/NavSurface.h"
#include "engine/nav/NavWorld.h"
#include "engine/scene/Shape.h"
#include "engine/scene/Transform.h"
#include "framework/AMgr.h"
#include "framework/Send.h"
#include "scene/SceneTestSupport.h"
#include "world/WorldMgr.h"

namespace rw {
namespace {

using engine::NavArea;
using engine::NavMesh;
using engine::NavWorld;
using engine::Vector3;
using test::GameHarness;

// The ground footprints (x and z ranges) of one kind in the current world's scene.
struct Footprint {
  float minX, maxX, minZ, maxZ;
  bool Holds(Vector3 p, float margin) const {
    return p.x >= minX - margin && p.x <= maxX + margin && p.z >= minZ - margin && p.z <= maxZ + margin;
  }
};

std::vector<Footprint> Footprints(NavArea area) {
  std::vector<Footprint> found;
  for (auto* surface : test::Scene().ItemGO()->GetComponentsInChildren<engine::NavSurface>()) {
    if (surface->area != area) continue;
    const engine::Transform* t = surface->transform();
    Vector3 half{};
    if (auto* box = surface->GetComponent<engine::BoxShape>()) half = box->size * 0.5f;
    if (auto* plane = surface->GetComponent<engine::PlaneShape>())
      half = {plane->size.x / 2, 0, plane->size.y / 2};
    const Vector3 c = t->position();
    found.push_back({c.x - half.x, c.x + half.x, c.z - half.z, c.z + half.z});
  }
  return found;
}

bool OnAny(const std::vector<Footprint>& footprints, Vector3 p, float margin) {
  for (const Footprint& f : footprints) {
    if (f.Holds(p, margin)) return true;
  }
  return false;
}

// A point of the land mesh near the scene's walkable point at (x, z): sampled from the banks.
std::vector<Vector3> LandPoints(const NavMesh& land, int count) {
  std::mt19937 random(7);
  std::uniform_real_distribution<float> x(-31, 41), z(-20, 40);
  std::vector<Vector3> points;
  while (static_cast<int>(points.size()) < count) {
    if (auto p = land.NearestPoint({x(random), 2.2f, z(random)})) points.push_back(*p);
  }
  return points;
}

TEST(WorldNavTest, TheGraphIsScannedWhenPlayStartsAndForEachNewWorldSceneUntilCleared) {
  GameHarness game;
  ASSERT_EQ(game.CountOf(SendType::StartBattle), 1);
  engine::PathGraph* graph = AMgr::Instance().ai;
  ASSERT_NE(graph, nullptr);
  EXPECT_EQ(graph->gameObject(), AMgr::Instance().gameObject());
  EXPECT_EQ(graph->scanCount(), 1);
  // Riverbend's walkway runs behind its dam; Lockhaven's in front of the lower gates of its locks,
  // over the boats coming in below.
  const Vector3 acrossTheLocks{4.8f, 2.2f, -3.9f};
  ASSERT_NE(NavWorld::Mesh(NavArea::Land), nullptr);
  EXPECT_FALSE(NavWorld::Mesh(NavArea::Land)->NearestPoint(acrossTheLocks, {0.1f, 0.5f, 0.1f}));

  test::CurFloor(0).TryUnlock();
  Send::SendMsg(SendType::ChangeWorld, {true});
  EXPECT_EQ(graph->scanCount(), 1) << "the new scene is complete only at the end of the frame";
  game.Step();
  ASSERT_EQ(game.CountOf(SendType::ChangeFinish), 1);
  ASSERT_EQ(test::Scene().ItemGO()->name(), "Lockhaven(Clone)");
  EXPECT_EQ(graph->scanCount(), 2);
  EXPECT_TRUE(NavWorld::Mesh(NavArea::Land)->NearestPoint(acrossTheLocks, {0.1f, 0.5f, 0.1f}));
  EXPECT_NE(NavWorld::Mesh(NavArea::Water), nullptr);

  // Cleared, it no longer follows the worlds.
  AMgr::Instance().Clear();
  Send::SendMsg(SendType::ChangeWorld, {false});
  game.Step();
  ASSERT_EQ(game.CountOf(SendType::ChangeFinish), 2);
  EXPECT_EQ(graph->scanCount(), 2);
}

// In every shipped world a way between two points of land crosses water only on the walkway of
// the dam (or of the locks), which is land itself: no point of any way lies over water alone.
TEST(WorldNavTest, WaysInEveryWorldStayOffTheWaterButOnTheDam) {
  GameHarness game;
  for (int world = 1; world <= 7; ++world) test::SaveOpenFloors(world, 2, 25, 1);
  test::RestartIn(game, 7);
  for (int step = 0; step < 6; ++step) Send::SendMsg(SendType::ChangeWorld, {false});
  game.Step();
  for (int world = 1; world <= 7; ++world) {
    ASSERT_EQ(WorldMgr::Instance().CurWorldID(), world);
    SCOPED_TRACE(test::Scene().ItemGO()->name());
    const NavMesh* land = NavWorld::Mesh(NavArea::Land);
    ASSERT_NE(land, nullptr);
    const std::vector<Footprint> ground = Footprints(NavArea::Land);
    const std::vector<Footprint> water = Footprints(NavArea::Water);
    ASSERT_FALSE(water.empty());

    // From the shore to the far bank below the dam: over the walkway, not round the lake.
    std::vector<Vector3> corners;
    ASSERT_EQ(land->FindPath({-8, 2.2f, 4}, {16, 2.2f, -2}, corners), engine::NavPathStatus::Complete);
    float length = 0;
    for (std::size_t i = 1; i < corners.size(); ++i) length += Vector3::Distance(corners[i - 1], corners[i]);
    EXPECT_LT(length, 40);

    const std::vector<Vector3> points = LandPoints(*land, 120);
    int overWater = 0;
    for (std::size_t i = 0; i + 1 < points.size(); i += 2) {
      if (land->FindPath(points[i], points[i + 1], corners) != engine::NavPathStatus::Complete) continue;
      for (std::size_t c = 1; c < corners.size(); ++c) {
        const float span = Vector3::Distance(corners[c - 1], corners[c]);
        for (float d = 0; d <= span; d += 0.1f) {
          const Vector3 p = Vector3::Lerp(corners[c - 1], corners[c], d / span);
          if (OnAny(water, p, 0) && !OnAny(ground, p, 0.01f)) ++overWater;
        }
      }
    }
    EXPECT_EQ(overWater, 0);
    if (world < 7) {
      Send::SendMsg(SendType::ChangeWorld, {true});
      game.Step();
    }
  }
}

// The lock world's workers walk from their root on the left bank to every shore area in turn: each
// tree, boulder, sand and wait point of every area lies on the land with a way to it.
TEST(WorldNavTest, EveryShorePointOfTheLockWorldLiesOnTheLandWithAWayFromTheWorkers) {
  GameHarness game;
  test::SaveOpenFloors(2, 0, 1);
  test::RestartIn(game, 2);
  ASSERT_EQ(test::Scene().ItemGO()->name(), "Lockhaven(Clone)");
  const NavMesh* land = NavWorld::Mesh(NavArea::Land);
  ASSERT_NE(land, nullptr);
  const engine::Transform* world = test::Scene().ItemGO()->transform();
  const Vector3 from = world->Find("People/CutPeople/PeopleRoot")->position();
  const engine::Transform* areas = world->Find("Shore/TreeRoot");
  ASSERT_NE(areas, nullptr);
  ASSERT_EQ(areas->childCount(), 5);
  std::vector<Vector3> corners;
  for (const engine::Transform* area : areas->children()) {
    // An area holds only the resources its floor asks for.
    std::vector<const engine::Transform*> points;
    for (const char* group : {"Tree", "Stone", "WaitRoot"}) {
      if (const engine::Transform* root = area->Find(group)) {
        for (const engine::Transform* point : root->children()) points.push_back(point);
      }
    }
    for (const char* path :
         {"Sand digger/TakePoint", "Sand digger/CarTakePoint", "SubmitPoint", "CarPoint"}) {
      if (const engine::Transform* point = area->Find(path)) points.push_back(point);
    }
    EXPECT_GT(points.size(), 5u) << area->name();
    for (const engine::Transform* point : points) {
      SCOPED_TRACE(area->name() + "/" + point->name());
      const Vector3 at = point->position();
      EXPECT_TRUE(land->NearestPoint(at, {0.3f, 0.5f, 0.3f}).has_value()) << at.x << "," << at.z;
      EXPECT_EQ(land->FindPath(from, at, corners), engine::NavPathStatus::Complete);
    }
  }
}

}  // namespace
}  // namespace rw
