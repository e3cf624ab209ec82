/*
 * Checks the camera's geometry helpers against small shapes whose answers can be worked out by
 * hand, then its view and ray helpers against a real camera. The plane tests need no scene and
 * call the static functions directly. The scene tests use the fixture's tilted camera and compare
 * each helper with a second way to the same result. Shapes without area or length get special
 * attention, because a division by zero or a wrong inside answer would come from them.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "camera/CameraSceneFixture.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "world/camera/CameraTool.h"

namespace camera_test {
namespace {

using Quenvar::QVCamera::CameraTool;

void ExpectNear2(Vector2 actual, Vector2 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-5f);
  EXPECT_NEAR(actual.y, expected.y, 1e-5f);
}

// The square from (-1, -1) to (1, 1), corners in right-bottom, left-bottom, left-top, right-top order.
constexpr Vector2 kRB{1, -1}, kLB{-1, -1}, kLT{-1, 1}, kRT{1, 1};

TEST(CameraToolTest, QuadInsideTestCoversTheOutlineAndFallsBackForFlatShapes) {
  struct Case {
    const char* what;
    Vector2 point;
    Vector2 p1, p2, p3, p4;
    bool inside;
  };
  // The 0.01 allowance belongs to flat shapes only. The point 0.001 beyond a real square's edge is
  // outside, while a point 0.005 off a flat one is inside.
  const Case cases[] = {
      {"centre", {0, 0}, kRB, kLB, kLT, kRT, true},
      {"on an edge", {1, 0.3f}, kRB, kLB, kLT, kRT, true},
      {"on a corner", {-1, 1}, kRB, kLB, kLT, kRT, true},
      {"just outside", {1.001f, 0}, kRB, kLB, kLT, kRT, false},
      {"far outside", {0, -5}, kRB, kLB, kLT, kRT, false},
      // All four corners on the x axis: within 0.01 of the segments counts as inside.
      {"near a flat quad", {0.5f, 0.005f}, {2, 0}, {-2, 0}, {-1, 0}, {1, 0}, true},
      {"beside a flat quad", {0.5f, 0.02f}, {2, 0}, {-2, 0}, {-1, 0}, {1, 0}, false},
      // Every corner at the origin: the area of a camera without areas.
      {"on a point quad", {0.001f, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, true},
      {"off a point quad", {0.5f, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CameraTool::IsPointInsideQuad(c.point, c.p1, c.p2, c.p3, c.p4), c.inside) << c.what;
  }
}

TEST(CameraToolTest, TrianglesAreasAndDistances) {
  // The slanted side is x + y = 1, so 0.4 lies inside and 1.2 outside.
  EXPECT_TRUE(CameraTool::IsPointInsideTriangle({0.2f, 0.2f}, {0, 0}, {1, 0}, {0, 1}));
  EXPECT_FALSE(CameraTool::IsPointInsideTriangle({0.6f, 0.6f}, {0, 0}, {1, 0}, {0, 1}));
  // A flat triangle has no inside, not even on its line.
  EXPECT_FALSE(CameraTool::IsPointInsideTriangle({0.5f, 0}, {0, 0}, {1, 0}, {2, 0}));
  EXPECT_FLOAT_EQ(CameraTool::TriangleArea({0, 0}, {4, 0}, {0, 3}), 6);
  // Twice the area of the same triangle, 4 * 3 = 12. The form taking two vectors keeps its sign:
  // (0, 3) before (4, 0) gives 0 * 0 - 3 * 4 = -12.
  EXPECT_FLOAT_EQ(CameraTool::CrossProduct({0, 0}, {4, 0}, {0, 3}), 12);
  EXPECT_FLOAT_EQ(CameraTool::CrossProduct(Vector2{0, 3}, Vector2{4, 0}), -12);
  EXPECT_TRUE(CameraTool::ArePointsCollinear({0, 0}, {1, 1}, {2, 2}, {5, 5}));
  EXPECT_FALSE(CameraTool::ArePointsCollinear({0, 0}, {1, 1}, {2, 2}, {5, 4}));

  EXPECT_FLOAT_EQ(CameraTool::PointLineDistance({1, 2}, {0, 0}, {4, 0}), 2);
  // The nearest point is the end (4, 0), with offsets 3 and 4. The endless line would be only 4
  // away.
  EXPECT_FLOAT_EQ(CameraTool::PointLineDistance({7, 4}, {0, 0}, {4, 0}), 5);  // beyond the end
  EXPECT_FLOAT_EQ(CameraTool::PointLineDistance({3, 4}, {0, 0}, {0.00001f, 0}), 5);
}

TEST(CameraToolTest, EdgeSignQuadTestWorksForEitherWindingAndRejectsOutsidePoints) {
  // This test takes the point last, unlike IsPointInsideQuad. The first call lists the corners
  // clockwise and the second the other way round, which flips the sign of every edge, so only
  // equal signs may count.
  EXPECT_TRUE(CameraTool::IsPointInQuad(kRB, kLB, kLT, kRT, {0.5f, 0.5f}));
  EXPECT_TRUE(CameraTool::IsPointInQuad(kRT, kLT, kLB, kRB, {0.5f, 0.5f}));
  EXPECT_FALSE(CameraTool::IsPointInQuad(kRB, kLB, kLT, kRT, {1.5f, 0.5f}));
}

TEST(CameraToolTest, ClosestPointsOnSegmentsAndOutlines) {
  ExpectNear2(CameraTool::GetClosestPointOnLineSegment({2, 3}, {0, 0}, {4, 0}), {2, 0});
  ExpectNear2(CameraTool::GetClosestPointOnLineSegment({-3, 3}, {0, 0}, {4, 0}), {0, 0});
  ExpectNear2(CameraTool::GetClosestPointOnLineSegment({9, -1}, {0, 0}, {4, 0}), {4, 0});
  // A segment without length has no direction to project on; the answer is its one point.
  ExpectNear2(CameraTool::GetClosestPointOnLineSegment({9, -1}, {1, 1}, {1, 1}), {1, 1});
  ExpectNear2(CameraTool::GetClosestPointOnLineSegment_Dir({2, 3}, {1, 0}, {2, 0}), {2, 0});

  ExpectNear2(CameraTool::FindClosestPoint({3, 0.5f}, kRB, kLB, kLT, kRT), {1, 0.5f});
  ExpectNear2(CameraTool::FindClosestPoint({-0.2f, -7}, kRB, kLB, kLT, kRT), {-0.2f, -1});
  // The centre is 1 from every edge: the first edge (right-bottom to left-bottom) wins.
  ExpectNear2(CameraTool::FindClosestPoint({0, 0}, kRB, kLB, kLT, kRT), {0, -1});
}

TEST(CameraToolTest, ALineAlongThePlaneHasNoMeetingPoint) {
  // The height falls from 10 to 4 at 3 times the direction: 10 - 2 * 3 = 4, which gives x = 1 + 3
  // and z = 2 + 9.
  std::optional<Vector3> met = CameraTool::TruncatedLines({1, 10, 2}, {1, -2, 3}, 4);
  ASSERT_TRUE(met.has_value());
  ExpectNear(*met, {4, 4, 11});
  EXPECT_FALSE(CameraTool::TruncatedLines({1, 10, 2}, {1, 0, 3}, 4).has_value());
  // Not zero, yet too small to divide by: 6 / 1e-39 is beyond the range of a float, so it has to
  // be treated like a level line.
  EXPECT_FALSE(CameraTool::TruncatedLines({1, 10, 2}, {1, 1e-39f, 3}, 4).has_value());
}

class CameraToolSceneTest : public CameraSceneFixture {};

TEST_F(CameraToolSceneTest, ViewChecksAndTheViewRay) {
  EXPECT_TRUE(CameraTool::IsInCameraView({0, 0, 0}, *camera));
  EXPECT_FALSE(CameraTool::IsInCameraView({0, 20, -20}, *camera));  // behind the camera
  EXPECT_FALSE(CameraTool::IsInCameraView({40, 0, 0}, *camera));    // off to the side

  // The view ray through a pixel passes through that pixel's ground point.
  Vector2 pixel{300, 700};
  // The length of the returned direction is left open, so both directions are normalized before
  // they are compared.
  Vector3 dir = CameraTool::GetCameraDir(*camera, pixel);
  Vector3 ground = GroundUnder(pixel);
  Vector3 along = (ground - position()).normalized();
  ExpectNear(dir.normalized(), along);

  // Orthographic view rays are parallel, so the pixel no longer matters.
  camera->orthographic = true;
  ExpectNear(CameraTool::GetCameraDir(*camera, pixel), camera->transform()->forward());
}

TEST_F(CameraToolSceneTest, RayClickReportsTheObjectHitAndNothingElse) {
  engine::CapturingLogSink log;
  engine::GameObject* box = engine::GameObject::Create("Crate");
  box->transform()->SetPosition({0, 0, 0});
  box->AddComponent<engine::BoxCollider>();
  EXPECT_EQ(CameraTool::RayCLick(*camera, {0, 0, 0}), box);
  EXPECT_TRUE(log.Contains("击中物体: Crate"));
  EXPECT_EQ(CameraTool::RayCLick(*camera, {30, 0, 0}), nullptr);

  camera->orthographic = true;
  // On the line from the camera through the crate's centre: (0, 10, -10) plus 10.2 times (0, -1,
  // 1).
  EXPECT_EQ(CameraTool::RayCLick(*camera, {0, -0.2f, 0.2f}), box);
}

}  // namespace
}  // namespace camera_test
