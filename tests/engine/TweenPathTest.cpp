/*
 * Checks paths first as plain geometry and then as tweens that move a transform. The geometry
 * tests build a TweenPath from points and ask it for positions by fraction of its length, where
 * FractionOf turns a point's index into such a fraction. The tween tests step the scene by hand
 * and compare position, facing and the waypoint indices reported after each frame. The clock and
 * the scene are renewed per test by the fixture, so elapsed time is the sum of the steps taken.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "TweenFixture.h"
#include "engine/core/SameBits.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TweenPath.h"
#include "engine/tween/Tweens.h"

namespace engine {
namespace {

TEST(TweenPathTest, ALinearPathIsWalkedByLength) {
  // The legs are 1 and 2 long, so the middle point lies at 1/3 of the way. Half the way is 1.5
  // units: the first leg and 0.5 up the second. A fraction above 1 gives the last point.
  TweenPath path({{0, 0, 0}, {1, 0, 0}, {1, 2, 0}}, PathType::Linear, 10);
  EXPECT_FLOAT_EQ(path.length(), 3.0f);
  EXPECT_FLOAT_EQ(path.FractionOf(1), 1.0f / 3.0f);
  ExpectNear(path.PointAt(1.0f / 3.0f), {1, 0, 0});
  ExpectNear(path.PointAt(0.5f), {1, 0.5f, 0});
  ExpectNear(path.PointAt(2.0f), {1, 2, 0});
}

TEST(TweenPathTest, ACatmullRomPathPassesThroughEveryPointOnACurve) {
  const std::vector<Vector3> points = {{0, 0, 0}, {2, 0, 0}, {2, 0, 3}, {-1, 1, 4}, {-1, 1, 8}};
  TweenPath curve(points, PathType::CatmullRom, 10);
  // The same points joined by straight lines, the shortest way through them, which the curve must
  // exceed in length.
  TweenPath lines(points, PathType::Linear, 10);
  for (int i = 0; i < static_cast<int>(points.size()); ++i) {
    SCOPED_TRACE(i);
    ExpectNear(curve.PointAt(curve.FractionOf(i)), points[i], 1e-4f);
  }
  EXPECT_GT(curve.length(), lines.length());
  // Halfway along the corner segment the curve bows out of the straight line.
  float mid = (curve.FractionOf(1) + curve.FractionOf(2)) / 2;
  EXPECT_GT(curve.PointAt(mid).x, 2.05f);
}

TEST(TweenPathTest, ADegeneratePathStaysOnItsPoint) {
  // With both points equal the length is 0, and a fraction of it must still give the point rather
  // than a division by zero.
  TweenPath path({{1, 2, 3}, {1, 2, 3}}, PathType::CatmullRom, 10);
  EXPECT_EQ(path.length(), 0.0f);
  ExpectNear(path.PointAt(0.5f), {1, 2, 3});
}

TEST(TweenPathTest, APathWalkedInAnyOrderGivesTheSamePointsAsOneLookedUpAfresh) {
  // Curves and lines, with pieces of no length where points repeat.
  const std::vector<Vector3> points = {{0, 0, 0}, {2, 0, 0}, {2, 0, 0}, {2, 0, 3}, {-1, 1, 4}, {-1, 1, 4}};
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Forward a little at a time, back, far jumps, repeats, the ends, beyond them and no number.
  const float fractions[] = {0.0f,  0.01f, 0.02f, 0.2f,  0.2f,  0.21f, 0.19f, 0.9f, 0.1f,  1.0f,
                             0.99f, 0.5f,  0.51f, 0.52f, -1.0f, 2.0f,  0.4f,  nan,  0.41f, 0.0f};
  for (PathType type : {PathType::Linear, PathType::CatmullRom}) {
    // One path answers the whole run of fractions while a new one is built for each comparison, so
    // a result may depend on the fraction alone and not on earlier lookups.
    const TweenPath walked(points, type, 4);
    for (float fraction : fractions) {
      SCOPED_TRACE(fraction);
      const Vector3 point = walked.PointAt(fraction);
      const Vector3 fresh = TweenPath(points, type, 4).PointAt(fraction);
      // Compared by bits because NaN is unequal to itself, and because a tolerance would hide
      // small differences.
      EXPECT_TRUE(SameBits(point, fresh)) << point.x << " " << point.y << " " << point.z;
    }
  }
}

class PathTweenTest : public TweenFixture {};

TEST_F(PathTweenTest, ALinearPathPassesItsWaypointsAndEndsOnTheLast) {
  Transform* t = GameObject::Create("walker")->transform();
  // A decoy: a tween that read its start here, when it is made, would miss the expected positions.
  t->SetPosition({5, 5, 5});
  std::vector<int> reached;
  // With the start at the origin the path has three legs of length 1 over 3 s, so each 0.5 s step
  // covers half a leg. Waypoint 0 is the first given point; the start itself is not reported.
  Tweens::Path(t, {{1, 0, 0}, {1, 1, 0}, {1, 1, 1}}, 3)
      ->OnWaypointChange([&](int index) { reached.push_back(index); })
      ->SetEase(Ease::Linear);
  t->SetPosition({0, 0, 0});  // the path starts where the transform stands at the first step

  const Vector3 expected[] = {{0.5f, 0, 0}, {1, 0, 0}, {1, 0.5f, 0}, {1, 1, 0}, {1, 1, 0.5f}, {1, 1, 1}};
  const std::vector<int> reachedAfter[] = {{}, {0}, {0}, {0, 1}, {0, 1}, {0, 1, 2}};
  for (int frame = 0; frame < 6; ++frame) {
    SCOPED_TRACE(frame);
    Step(0.5f);
    ExpectNear(t->position(), expected[frame]);
    EXPECT_EQ(reached, reachedAfter[frame]);
  }
  EXPECT_EQ(Tweens::Count(), 0);
}

TEST_F(PathTweenTest, EveryPassOfALoopingPathReportsTheWaypointsItReachesOnceEach) {
  Transform* t = GameObject::Create("ferry")->transform();
  std::vector<int> reached;
  // Four units in 1 s put the waypoints at 0.25, 0.5, 0.75 and 1 s of a pass.
  Tweens::Path(t, {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}}, 1)
      ->OnWaypointChange([&](int index) { reached.push_back(index); })
      ->SetEase(Ease::Linear)
      ->SetLoops(2);

  // Steps that stay on a waypoint, pass one or several, and start the second pass over.
  const float steps[] = {0.3f, 0.05f, 0.25f, 0.3f, 0.2f, 0.3f, 0.7f};
  // The running times are 0.3, 0.35, 0.6, 0.9, 1.1, 1.4 and 2.1 s. The step from 0.9 to 1.1 lands
  // in the second pass before its first waypoint and reports nothing, not even waypoint 3. The
  // last step passes three waypoints and reports them in order.
  const std::vector<int> reachedAfter[] = {
      {0}, {0}, {0, 1}, {0, 1, 2}, {0, 1, 2}, {0, 1, 2, 0}, {0, 1, 2, 0, 1, 2, 3}};
  for (int frame = 0; frame < 7; ++frame) {
    SCOPED_TRACE(frame);
    Step(steps[frame]);
    EXPECT_EQ(reached, reachedAfter[frame]);
  }
  EXPECT_EQ(Tweens::Count(), 0);
}

TEST_F(PathTweenTest, ACurvedLocalPathEndsOnItsLastPointFacingAlongIt) {
  GameObject* parent = GameObject::Create("dock");
  // The offset tells local from world: the end is (4, 0, 2) locally and (104, 0, 2) in the world.
  parent->transform()->SetPosition({100, 0, 0});
  Transform* t = GameObject::Create("boat", parent->transform())->transform();
  std::vector<int> reached;
  Tweens::LocalPath(t, {{2, 0, 0}, {2, 0, 2}, {4, 0, 2}}, 1, PathType::CatmullRom)
      ->SetLookAhead(0.01f)
      ->OnWaypointChange([&](int index) { reached.push_back(index); })
      ->SetEase(Ease::Linear);

  Step(0.0625f);
  EXPECT_GT(t->forward().x, 0.9f);  // heading down the first leg, along +x
  Steps(7, 0.0625f);
  EXPECT_GT(t->forward().z, 0.9f);  // halfway: in the middle of the second leg, along +z
  // Runs past the end. There is no path left to look ahead to, yet the boat must keep the
  // direction of the last leg, +x.
  Step(1);
  ExpectNear(t->localPosition(), {4, 0, 2});
  ExpectNear(t->position(), {104, 0, 2});
  EXPECT_GT(t->forward().x, 0.9f);
  EXPECT_EQ(reached, (std::vector<int>{0, 1, 2}));
}

}  // namespace
}  // namespace engine
