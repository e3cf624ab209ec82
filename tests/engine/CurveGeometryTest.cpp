/*
 * Curve, circle, interpolation and random helpers are compared with results worked out separately.
 * Curves and turns are checked within a small tolerance, and whole-number results exactly. Random
 * draws cannot be predicted, so those tests check the set or range of many draws. Each group also
 * covers its edges: empty input, counts of zero, parameters outside 0..1 and the limits of int.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <memory>
#include <set>
#include <vector>

#include "engine/core/Bezier.h"
#include "engine/core/Geometry.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"

namespace engine {
namespace {

void ExpectNear(Vector3 actual, Vector3 expected, const char* what = "") {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
  EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

// The cubic in Bernstein form, worked out independently of the repeated interpolation.
Vector3 Cubic(const std::vector<Vector3>& p, float t) {
  // The four weights add up to 1; at t = 0.5 they are 0.125, 0.375, 0.375 and 0.125.
  const float u = 1 - t;
  return p[0] * (u * u * u) + p[1] * (3 * u * u * t) + p[2] * (3 * u * t * t) + p[3] * (t * t * t);
}

TEST(BezierTest, CurvesOfEveryDegreeFollowTheirPolynomials) {
  const std::vector<Vector3> cubic{{0, 0, 0}, {1, 3, -1}, {4, 3, 2}, {5, -1, 0}};
  const std::vector<Vector3> quadratic{{-2, 0, 1}, {0, 4, 1}, {2, 0, 3}};
  // The step of 0.125 is exact in binary, so the loop takes nine samples including both ends; the
  // slack in the bound only guards the last.
  for (float t = 0; t <= 1.0001f; t += 0.125f) {
    ExpectNear(Bezier::Point(cubic, t), Cubic(cubic, t), "cubic");
    ExpectNear(Bezier::Point(quadratic, t),
               Bezier::QuadraticPoint(quadratic[0], quadratic[1], quadratic[2], t), "quadratic");
  }
  ExpectNear(Bezier::Point(cubic, 1.5f), cubic.back(), "t clamped above");
  ExpectNear(Bezier::Point(cubic, -0.5f), cubic.front(), "t clamped below");
  ExpectNear(Bezier::Point(std::vector<Vector3>{{7, 8, 9}}, 0.3f), {7, 8, 9}, "one point");
  // With no control points there is no curve, and the result is the zero vector.
  ExpectNear(Bezier::Point({}, 0.3f), Vector3::zero(), "no points");
  // The quadratic form itself is not clamped.
  ExpectNear(Bezier::QuadraticPoint({0, 0, 0}, {1, 0, 0}, {2, 0, 0}, 2), {4, 0, 0});
}

// Points are taken at t = i / count and the last one is then replaced by the end point. For count
// 5 the values are 0, 2, 4, 6 and then 10 in place of 8, so the final gap is wider. Zero and
// negative counts give an empty path.
TEST(BezierTest, PathsEndOnTheLastControlPoint) {
  const std::vector<Vector3> line{{0, 0, 0}, {10, 0, 0}};
  struct Case {
    int count;
    std::vector<float> xs;
  };
  const Case cases[] = {{0, {}}, {-3, {}}, {1, {10}}, {2, {0, 10}}, {5, {0, 2, 4, 6, 10}}};
  for (const Case& c : cases) {
    std::vector<Vector3> path = Bezier::Path(line, c.count);
    ASSERT_EQ(path.size(), c.xs.size()) << c.count;
    for (std::size_t i = 0; i < path.size(); ++i)
      EXPECT_NEAR(path[i].x, c.xs[i], 1e-4f) << c.count << " at " << i;
  }
  EXPECT_TRUE(Bezier::Path({}, 4).empty());

  // Steps need not be whole: every whole i below 2.5 gives t = i / 2.5, and the end replaces the last.
  std::vector<Vector3> quadratic = Bezier::QuadraticPath({0, 0, 0}, {5, 0, 0}, {10, 0, 0}, 2.5f);
  ASSERT_EQ(quadratic.size(), 3u);
  // Evenly spaced control points make x = 10t, so t = 0.4 gives 4. The third point would be 8 at t
  // = 0.8 before the end replaces it.
  EXPECT_NEAR(quadratic[1].x, 4, 1e-4f);
  EXPECT_NEAR(quadratic[2].x, 10, 1e-4f);
  EXPECT_TRUE(Bezier::QuadraticPath({0, 0, 0}, {5, 0, 0}, {10, 0, 0}, 0).empty());
}

// At 90 degrees about the vertical, (dx, dz) = (2, 6) turns into (-6, 2), giving x = 1 - 6 = -5
// and z = 1 + 2 = 3. The axis that is not turned takes the centre's value, so y becomes 1 and the
// point's own 5 is dropped.
TEST(GeometryTest, TurnsKeepTheDistanceAndTakeTheCentresThirdAxis) {
  struct Case {
    float degrees;
    Vector3 aboutVertical;
    Vector3 inXYPlane;
  };
  // (3, 5, 7) about the centre (1, 1, 1): d = (2, 4, 6).
  const Case cases[] = {
      {0, {3, 1, 7}, {3, 5, 1}},     {90, {-5, 1, 3}, {-3, 3, 1}}, {180, {-1, 1, -5}, {-1, -3, 1}},
      {-90, {7, 1, -1}, {5, -1, 1}}, {360, {3, 1, 7}, {3, 5, 1}},
  };
  for (const Case& c : cases) {
    ExpectNear(Geometry::TurnAboutVertical({3, 5, 7}, {1, 1, 1}, c.degrees), c.aboutVertical, "vertical");
    ExpectNear(Geometry::TurnInXYPlane({3, 5, 7}, {1, 1, 1}, c.degrees), c.inXYPlane, "x-y plane");
  }
}

TEST(GeometryTest, CirclePointsStartStraightUpAndGoClockwise) {
  // Radius 2 about (1, -1): the first point is straight above at (1, 1), and a quarter turn
  // clockwise gives (3, -1).
  std::vector<Vector2> points = Geometry::CirclePoints({1, -1}, 2, 4);
  const Vector2 expected[] = {{1, 1}, {3, -1}, {1, -3}, {-1, -1}};
  ASSERT_EQ(points.size(), 4u);
  for (std::size_t i = 0; i < points.size(); ++i) {
    EXPECT_NEAR(points[i].x, expected[i].x, 1e-5f) << i;
    EXPECT_NEAR(points[i].y, expected[i].y, 1e-5f) << i;
  }
  EXPECT_TRUE(Geometry::CirclePoints({0, 0}, 1, 0).empty());
}

// Going from -5 to 5 at 0.25 gives -2.5, which truncates to -2 where rounding down would give -3.
// The case with 2^40 needs 64-bit arithmetic, and a NaN parameter yields the start value.
TEST(MathfTest, WholeNumberLerpTruncatesTowardZeroAndHoldsItsEnds) {
  struct Case {
    int64_t a, b;
    float t;
    int64_t expected;
  };
  const Case cases[] = {
      {10, 20, -1, 10},
      {10, 20, 2, 20},
      {10, 20, 0.55f, 15},
      {-5, 5, 0.25f, -2},
      {5, -5, 0.25f, 2},
      {0, int64_t{1} << 40, 0.5f, int64_t{1} << 39},
      {3, 9, std::numeric_limits<float>::quiet_NaN(), 3},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Mathf::LerpTruncated(c.a, c.b, c.t), c.expected) << c.a << ".." << c.b << " at " << c.t;
}

TEST(RandomTest, InclusiveRangesReachBothEndsEvenAtTheEdgesOfInt) {
  std::set<int> seen;
  // With four possible values, the chance that 500 draws miss one of them is negligible, so the
  // exact set can be expected.
  for (int i = 0; i < 500; ++i) seen.insert(Random::RangeInclusive(-1, 2));
  EXPECT_EQ(seen, (std::set<int>{-1, 0, 1, 2}));
  EXPECT_EQ(Random::RangeInclusive(3, 3), 3);
  // Reversed bounds return the first argument.
  EXPECT_EQ(Random::RangeInclusive(5, 2), 5);
  // The widest range has one value more than an exclusive range can name.
  bool below = false, above = false;
  for (int i = 0; i < 200; ++i) {
    const int drawn = Random::RangeInclusive(INT_MIN, INT_MAX);
    below |= drawn < 0;
    above |= drawn > 0;
  }
  EXPECT_TRUE(below && above);
  // Turning this into an exclusive range by adding 1 to the upper bound would overflow int.
  for (int i = 0; i < 200; ++i) EXPECT_GE(Random::RangeInclusive(INT_MAX - 1, INT_MAX), INT_MAX - 1);
}

// The elements are unique_ptr, so they have to be moved out and not copied. The loop ends because
// each call shortens the vector.
TEST(RandomTest, TakeAnyRemovesEachElementOnceAndThenGivesNone) {
  std::vector<std::unique_ptr<int>> bag;
  for (int i = 1; i <= 5; ++i) bag.push_back(std::make_unique<int>(i));
  std::set<int> taken;
  while (!bag.empty()) {
    std::optional<std::unique_ptr<int>> one = Random::TakeAny(bag);
    // Checks the pointer as well as the optional: a slot left in the vector after its element was
    // moved out would come back as null.
    ASSERT_TRUE(one && *one);
    taken.insert(**one);
  }
  EXPECT_EQ(taken, (std::set<int>{1, 2, 3, 4, 5}));
  EXPECT_FALSE(Random::TakeAny(bag).has_value());
}

}  // namespace
}  // namespace engine
