/*
 * Checks the meshes NavWorld::Scan makes of marked boxes and planes by asking them for paths and
 * nearest points. Each test puts ground into the current scene, scans it, and only then fetches a
 * mesh by area, since a mesh shows the ground as it was at the scan. Scene and NavWorld are shared
 * by the whole process, so the fixture empties both after each test.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Log.h"
#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavMeshBuilder.h"
#include "nav/NavFixture.h"

namespace engine::test {
namespace {

using NavMeshTest = NavFixture;

TEST_F(NavMeshTest, AWayFromBankToBankGoesOverTheBridge) {
  BuildRiverWithBridge();
  const NavMesh* land = NavWorld::Mesh(NavArea::Land);
  ASSERT_NE(land, nullptr);
  struct Case {
    Vector3 from, to;
  };
  // Downstream of the bridge, upstream of it and level with it.
  for (const Case& c :
       {Case{{-6, 1, -8}, {6, 1, -8}}, Case{{-9, 1, 9}, {9, 1, 8}}, Case{{-4, 1, 4.5f}, {4, 1, 4.5f}}}) {
    std::vector<Vector3> corners;
    ASSERT_EQ(land->FindPath(c.from, c.to, corners), NavPathStatus::Complete);
    EXPECT_NEAR(corners.front().x, c.from.x, 0.01f);
    EXPECT_NEAR(corners.back().x, c.to.x, 0.01f);
    EXPECT_NEAR(corners.back().z, c.to.z, 0.01f);
    // The corners alone could all lie on land while a straight leg between two of them cuts over
    // the river, so the legs are sampled too.
    ExpectCrossesOnlyOnTheBridge(corners);
  }
}

TEST_F(NavMeshTest, WithoutTheBridgeTheWayEndsOnTheNearBank) {
  BuildBanks();
  NavWorld::Scan(Scene::Current());
  std::vector<Vector3> corners;
  ASSERT_EQ(NavWorld::Mesh(NavArea::Land)->FindPath({-6, 1, 0}, {6, 1, 0}, corners), NavPathStatus::Partial);
  // A partial path still fills the corners, and its last one stays short of the water's edge at x
  // -2.
  EXPECT_LT(corners.back().x, -kRiverHalfWidth);
}

TEST_F(NavMeshTest, BoatsSailTheRiverAndNotTheBanks) {
  BuildRiverWithBridge();
  const NavMesh* water = NavWorld::Mesh(NavArea::Water);
  ASSERT_NE(water, nullptr);
  std::vector<Vector3> corners;
  ASSERT_EQ(water->FindPath({0, 0, -9}, {0, 0, -1}, corners), NavPathStatus::Complete);
  for (const Vector3& corner : corners) EXPECT_TRUE(OverRiver(corner));
  EXPECT_FALSE(water->NearestPoint({-7, 1, 0}).has_value());
  // The nearest land is 2 to the side and 1 higher, too far for the default reach.
  EXPECT_FALSE(NavWorld::Mesh(NavArea::Land)->NearestPoint({0, 0, -5}).has_value());
}

TEST_F(NavMeshTest, PointsFarFromTheGroundHaveNoNearestPoint) {
  BuildRiverWithBridge();
  const NavMesh* land = NavWorld::Mesh(NavArea::Land);
  EXPECT_TRUE(land->NearestPoint({-7, 1.5f, 0}).has_value());
  EXPECT_FALSE(land->NearestPoint({-30, 1, 0}).has_value());
  // Right over the bank but 8 above its top, so height counts as well as x and z.
  EXPECT_FALSE(land->NearestPoint({-7, 9, 0}).has_value());
  std::vector<Vector3> corners;
  EXPECT_EQ(land->FindPath({-7, 1, 0}, {-30, 1, 0}, corners), NavPathStatus::Invalid);
  EXPECT_TRUE(corners.empty());
}

TEST_F(NavMeshTest, UnmarkedAndInactiveShapesAreNotGround) {
  GameObject::Create("Scenery")->AddComponent<BoxShape>()->size = {10, 1, 10};
  Ground("Hidden", {0, 0.5f, 0}, {10, 1, 10}, NavArea::Land)->SetActive(false);
  // The sink has to exist before the scan to catch its message.
  CapturingLogSink log;
  NavWorld::Scan(Scene::Current());
  EXPECT_EQ(NavWorld::Mesh(NavArea::Land), nullptr);
  EXPECT_EQ(NavWorld::Mesh(NavArea::Water), nullptr);
  EXPECT_EQ(log.Count("the scene has no walkable land"), 1);
}

TEST_F(NavMeshTest, ARescanFollowsTheGroundAndKeepsWhatWasBuilt) {
  BuildBanks();
  GameObject* bridge = BuildBridge();
  NavWorld::Scan(Scene::Current());
  const NavMesh* withBridge = NavWorld::Mesh(NavArea::Land);
  bridge->SetActive(false);
  NavWorld::Scan(Scene::Current());
  std::vector<Vector3> corners;
  EXPECT_EQ(NavWorld::Mesh(NavArea::Land)->FindPath({-6, 1, 0}, {6, 1, 0}, corners), NavPathStatus::Partial);
  bridge->SetActive(true);
  NavWorld::Scan(Scene::Current());
  // Compares addresses: the same ground must give back the very mesh of the first scan, kept
  // through the second.
  EXPECT_EQ(NavWorld::Mesh(NavArea::Land), withBridge);
}

}  // namespace
}  // namespace engine::test
