/*
 * Checks paths that are measured by distance and the component that carries an object along them.
 * The first tests build Spline values directly and compare points and headings, in places bit for
 * bit. The follower tests mostly load a lane from a template, whose SplinePath holds the spline in
 * world space and whose SplineFollower is given it. A follower gets its path first, then Restart
 * puts it at its start, and SetFollow or FollowFor lets the fixture's time steps move it. Expected
 * positions follow from speed times time.
 */
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "TweenFixture.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TemplateInstantiator.h"
#include "engine/spline/Spline.h"
#include "engine/spline/SplineFollower.h"
#include "engine/spline/SplinePath.h"
#include "harness/TempDataDir.h"

namespace engine {
namespace {

TEST(SplineTest, ACurveIsMeasuredByLengthAndHeadsAlongItself) {
  const std::vector<Vector3> points = {{0, 0, 0}, {4, 0, 0}, {4, 0, 4}};
  Spline curve(points);
  Spline lines(points, PathType::Linear);
  EXPECT_FLOAT_EQ(lines.length(), 8.0f);
  // A curve through the three points cannot really be shorter than the two legs' 8 units. The
  // bound leaves room for how the length is measured.
  EXPECT_GT(curve.length(), 7.0f);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    // DistanceOf turns a point's index into its distance along the path, so this shows that the
    // curve passes through its own points.
    ExpectNear(curve.PointAt(curve.DistanceOf(i)), points[i], 1e-3f);
  }
  // Distance 6 is the first leg's 4 and then 2 along the second. Distances before the start or
  // past the end are held to the end points.
  ExpectNear(lines.PointAt(6), {4, 0, 2});
  ExpectNear(lines.PointAt(-3), {0, 0, 0});
  ExpectNear(lines.PointAt(100), {4, 0, 4});
  // The curve bends between its points, so its headings at the ends get a wider tolerance than the
  // straight lines do.
  ExpectNear(curve.DirectionAt(0), {1, 0, 0}, 0.05f);
  ExpectNear(curve.DirectionAt(curve.length()), {0, 0, 1}, 0.05f);
  ExpectNear(lines.DirectionAt(6), {0, 0, 1});
}

TEST(SplineTest, APathOfNoLengthStaysOnItsPoint) {
  const struct {
    const char* name;
    std::vector<Vector3> points;
    Vector3 at;
  } cases[] = {
      {"no points", {}, {0, 0, 0}},
      {"one point", {{1, 2, 3}}, {1, 2, 3}},
      {"one point twice", {{1, 2, 3}, {1, 2, 3}}, {1, 2, 3}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Spline spline(c.points);
    EXPECT_EQ(spline.length(), 0.0f);
    ExpectNear(spline.PointAt(0.5f), c.at);
    // A path without length has no heading and answers with a zero vector, where normalizing a
    // zero difference could give NaN.
    ExpectNear(spline.DirectionAt(0.5f), Vector3::zero());
  }
}

// A vector's bits, so that a zero below zero or a difference in the last place shows.
std::array<uint32_t, 3> Bits(Vector3 v) { return std::bit_cast<std::array<uint32_t, 3>>(v); }

TEST(SplineTest, AStraightPathAlongAnAxisHeadsExactlyAlongItEverywhere) {
  const struct {
    const char* name;
    std::vector<Vector3> points;
    Vector3 heading;
  } cases[] = {
      {"a lane's trailer line", {{2.8f, 0.3f, -2.8f}, {2.8f, 0.3f, 1.8f}, {2.8f, 0.3f, 6.4f}}, {0, 0, 1}},
      {"back along x, far out", {{250, -3.7f, 7.1f}, {-250, -3.7f, 7.1f}}, {-1, 0, 0}},
      {"up along y from below",
       {{-0.5f, -249.9f, 1e-3f}, {-0.5f, 0.25f, 1e-3f}, {-0.5f, 249.9f, 1e-3f}},
       {0, 1, 0}},
      {"just long enough to be measured", {{1, 1, 0}, {1, 1, 0.02f}}, {0, 0, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Spline path(c.points, PathType::Linear);
    const float length = path.length();
    constexpr int kSteps = 20000;
    // Runs ten steps past both ends. For the trailer line of length 9.2 a step is 0.00046, so the
    // distances go from -0.0046 to 9.2046.
    for (int step = -10; step <= kSteps + 10; ++step) {
      const float d = length * static_cast<float>(step) / kSteps;
      const Vector3 heading = path.DirectionAt(d);
      // An assertion, so a wrong heading stops the test at once and does not print up to 20021
      // failures for a case.
      ASSERT_EQ(Bits(heading), Bits(c.heading)) << "at " << d;
      // What any two points of the path far enough apart measure: the heading, bit for bit.
      if (d < 0 || d + 0.02f > length) continue;
      const Vector3 measured = (path.PointAt(d + 0.02f) - path.PointAt(d)).normalized();
      ASSERT_EQ(Bits(measured), Bits(c.heading)) << "at " << d;
    }
    // A distance that is not a number gives no heading, even on a path whose heading is the same
    // everywhere.
    EXPECT_EQ(path.DirectionAt(std::nanf("")), Vector3::zero());
  }
}

// The counterpart of the test above: these paths differ from the ones there, for instance by
// bending, turning back or lying farther out, and their heading must agree with the points around
// the place asked.
TEST(SplineTest, APathNotStraightAlongAnAxisIsMeasuredWhereItIsAsked) {
  const float belowZero = -0.0f;
  const struct {
    const char* name;
    std::vector<Vector3> points;
    PathType type;
  } cases[] = {
      {"across two axes", {{0, 0, 0}, {3, 0, 4}}, PathType::Linear},
      {"a curve through a line", {{0, 0, 0}, {0, 0, 2}, {0, 0, 4}}, PathType::CatmullRom},
      {"turning back", {{0, 0, 0}, {0, 0, 4}, {0, 0, 1}}, PathType::Linear},
      {"a zero below zero", {{belowZero, 0, 0}, {belowZero, 0, 4}}, PathType::Linear},
      {"beyond the reach", {{0, 0, 300}, {0, 0, 304}}, PathType::Linear},
      {"too short", {{0, 0, 0}, {0, 0, 0.015f}}, PathType::Linear},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Spline path(c.points, c.type);
    // Starting at 0.05 in steps of 0.1 keeps both measuring points on the path. It also avoids the
    // turn of the path that comes back: its turn lies at 4, and the nearest samples are 3.95 and
    // 4.05.
    for (float d = 0.05f; d < path.length() - 0.05f; d += 0.1f) {
      // The expected heading is the chord from 0.01 before to 0.01 after. Across two axes, from
      // (0, 0, 0) to (3, 0, 4), that is (0.6, 0, 0.8).
      const Vector3 expected = (path.PointAt(d + 0.01f) - path.PointAt(d - 0.01f)).normalized();
      ExpectNear(path.DirectionAt(d), expected, 1e-3f);
    }
  }
}

class SplineFollowerTest : public TweenFixture {
 protected:
  void SetUp() override {
    TweenFixture::SetUp();
    Resources::SetDataDirectory(data_.path());
  }
  void TearDown() override {
    // The data directory is global, so it is cleared to keep later tests from looking in this
    // fixture's folder.
    Resources::SetDataDirectory({});
    TweenFixture::TearDown();
  }

  // A lane whose spline runs 10 units along +z from its own origin, moved to (100, 0, 0).
  GameObject* Lane(const std::string& points) {
    // The points are pasted in as raw JSON, so a test can also pass malformed ones. Line and Car
    // are siblings, both moved by the lane.
    data_.Write("Lane.json", R"({"name": "Lane", "transform": {"position": [100, 0, 0]}, "children": [
        {"name": "Line", "components": [{"type": "SplinePath", "pathType": "Linear", "points": )" +
                                 points + R"(}]},
        {"name": "Car", "components": [{"type": "SplineFollower", "followSpeed": 2}]}]})");
    return Instantiate(*Resources::LoadTemplate("Lane"));
  }

  test::TempDataDir data_;
};

TEST_F(SplineFollowerTest, ATemplatePathIsFollowedInWorldSpaceAtItsSpeedAndStopsAtItsEnd) {
  GameObject* lane = Lane("[[0, 0, 0], [0, 0, 10]]");
  auto* line = lane->transform()->Find("Line")->GetComponent<SplinePath>();
  auto* car = lane->transform()->Find("Car")->GetComponent<SplineFollower>();
  ASSERT_NE(line, nullptr);
  ASSERT_NE(car, nullptr);
  EXPECT_EQ(line->type, PathType::Linear);
  EXPECT_FLOAT_EQ(car->followSpeed, 2.0f);

  int ends = 0;
  car->onEndReached = [&] { ++ends; };
  car->SetSpline(line);
  car->Restart();
  // Restart alone places the car at the path's start, before following is switched on.
  ExpectNear(car->transform()->position(), {100, 0, 0});
  car->SetFollow(true);
  // Four steps of 0.5 seconds at speed 2 cover 4 units. The six steps after them add the other 6
  // and land on the end at 10.
  Steps(4, 0.5f);
  ExpectNear(car->transform()->position(), {100, 0, 4});
  EXPECT_GT(car->transform()->forward().z, 0.99f);
  Steps(6, 0.5f);
  ExpectNear(car->transform()->position(), {100, 0, 10});
  // Reaching the end switches following off.
  EXPECT_FALSE(car->following());
  EXPECT_EQ(ends, 1);
  Steps(4, 0.5f);
  EXPECT_EQ(ends, 1);  // standing at the end reports it once
}

TEST_F(SplineFollowerTest, AlongAStraightStretchTheCarKeepsFacingThePathWhateverTurnsItOrItsLane) {
  GameObject* lane = Lane("[[0, 0, 0], [0, 0, 10]]");
  auto* car = lane->transform()->Find("Car")->GetComponent<SplineFollower>();
  car->SetSpline(lane->transform()->Find("Line")->GetComponent<SplinePath>());
  car->Restart();
  car->SetFollow(true);
  // Brings the car 2 units in. Each case below adds 1, so it stays well inside the 10 units and
  // the end plays no part.
  Steps(2, 0.5f);
  const struct {
    const char* name;
    Transform* turned;
  } cases[] = {
      {"the lane turns, the path stays where it was measured", lane->transform()},
      {"the car is turned by something else", car->transform()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Turning the lane also turns the car, its child. In both cases the next step has to write the
    // car's world rotation again, even though the path's heading has not changed.
    c.turned->SetEulerAngles({0, 90, 0});
    Step(0.5f);
    ExpectNear(car->transform()->forward(), {0, 0, 1}, 1e-5f);
  }
}

TEST_F(SplineFollowerTest, CarsKeepTheirClipRangesAndRunBackToTheirStarts) {
  GameObject* lane = Lane("[[0, 0, 0], [0, 0, 10]]");
  auto* line = lane->transform()->Find("Line")->GetComponent<SplinePath>();
  auto* car = lane->transform()->Find("Car")->GetComponent<SplineFollower>();
  // A car one place down a trailer: its clip starts 0.9 in and ends 0.9 short of the path's end.
  const struct {
    FollowDirection direction;
    float speed;
    float seconds;
    float expectedZ;
    int ends;
    int beginnings;
  } cases[] = {
      {FollowDirection::Forward, 1, 4, 4.9f, 0, 0},
      {FollowDirection::Forward, 1, 20, 9.1f, 1, 0},
      {FollowDirection::Backward, 3, 2, 3.1f, 0, 0},  // from the clip's end, back at 3 per second
      {FollowDirection::Backward, 3, 3, 0.9f, 0, 1},
  };
  // The clip runs from 0.9 to 9.1. Forward for 4 seconds gives 0.9 + 4 = 4.9, and 20 seconds is
  // held at 9.1. Backward at 3 for 2 seconds gives 9.1 - 6 = 3.1, while 3 seconds would reach 0.1
  // and is held at 0.9.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.seconds);
    int ends = 0;
    int beginnings = 0;
    // Both callbacks are replaced each round because they hold references to that round's
    // counters.
    car->onEndReached = [&] { ++ends; };
    car->onBeginningReached = [&] { ++beginnings; };
    car->SetSpline(line);
    car->SetClipRange(0.9f, 10 - 0.9f);
    // Set before Restart, which picks the starting end from it: the clip's start going forward,
    // its end going backward.
    car->direction = c.direction;
    car->Restart();
    car->followSpeed = c.speed;
    car->SetFollow(true);
    Steps(static_cast<int>(c.seconds * 10), 0.1f);
    EXPECT_NEAR(car->transform()->position().z, c.expectedZ, 1e-3f);
    EXPECT_EQ(ends, c.ends);
    EXPECT_EQ(beginnings, c.beginnings);
  }
}

TEST_F(SplineFollowerTest, ARebuiltPathIsFollowedWhereItNowLies) {
  GameObject* lane = Lane("[[0, 0, 0], [0, 0, 10]]");
  auto* line = lane->transform()->Find("Line")->GetComponent<SplinePath>();
  auto* car = lane->transform()->Find("Car")->GetComponent<SplineFollower>();
  car->SetSpline(line);
  car->SetDistance(5);
  ExpectNear(car->transform()->position(), {100, 0, 5});
  lane->transform()->SetPosition({0, 0, 0});
  // Moving the lane carried the car along. Setting the distance again puts it back on the path as
  // it was measured.
  car->SetDistance(5);
  ExpectNear(car->transform()->position(), {100, 0, 5});  // measured where the lane stood
  // Rebuild measures the path from where the lane stands now. The follower sees the result without
  // another SetSpline, but the car is placed again by SetDistance.
  line->Rebuild();
  car->SetDistance(5);
  ExpectNear(car->transform()->position(), {0, 0, 5});
}

TEST_F(SplineFollowerTest, SamplePointsAreFollowedAsACurveInTheGivenTime) {
  Transform* boat = GameObject::Create("boat")->AddComponent<SplineFollower>()->transform();
  auto* follower = boat->GetComponent<SplineFollower>();
  const std::vector<Vector3> samples = {{0, 0, 0}, {0, 0, 2}, {-2, 0, 4}, {-4, 0, 4}};
  int ends = 0;
  follower->onEndReached = [&] { ++ends; };
  // Here the follower is given a spline directly, with no SplinePath in the scene.
  follower->SetPath(Spline(samples));
  follower->Restart();
  // The speed follows from the path's length, so ten steps of 0.1 seconds, half of the 2 seconds,
  // must reach half the length.
  follower->FollowFor(2);
  Steps(10, 0.1f);
  const Spline& path = *follower->path();
  EXPECT_NEAR(follower->distance(), path.length() / 2, 1e-3f);
  Steps(10, 0.1f);
  ExpectNear(boat->position(), {-4, 0, 4}, 1e-3f);
  // The last leg runs from (-2, 0, 4) to (-4, 0, 4), which is straight along -x.
  EXPECT_LT(boat->forward().x, -0.95f);  // facing along the last leg
  EXPECT_EQ(ends, 1);

  // No time at all: there on the next frame.
  follower->Restart();
  follower->FollowFor(0);
  // The boat is at the end before any step has run. The report of the end comes with the next
  // step, which raises the count to 2.
  ExpectNear(boat->position(), {-4, 0, 4}, 1e-3f);
  Step(0.1f);
  EXPECT_EQ(ends, 2);
}

TEST_F(SplineFollowerTest, BadPointsInATemplateAreLoggedAndLeaveAPathOfNoLength) {
  std::vector<std::string> errors;
  const int sink = Log::AddSink([&](const LogRecord& record) {
    if (record.type == LogType::Error) errors.push_back(record.message);
  });
  // The first point has two numbers where three are needed.
  GameObject* lane = Lane("[[0, 0], [0, 0, 10]]");
  // Removed as soon as the lane is loaded, because the sink writes into a local vector.
  Log::RemoveSink(sink);
  auto* line = lane->transform()->Find("Line")->GetComponent<SplinePath>();
  // An assertion, since the next line reads the first entry.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("points"), std::string::npos);
  EXPECT_EQ(line->spline().length(), 0.0f);
}

TEST_F(SplineFollowerTest, WithoutAPathNothingMoves) {
  auto* follower = GameObject::Create("idle")->AddComponent<SplineFollower>();
  follower->transform()->SetPosition({1, 2, 3});
  // Following is switched on without a path, so the steps must leave the position alone.
  follower->SetFollow(true);
  Steps(3, 0.1f);
  ExpectNear(follower->transform()->position(), {1, 2, 3});
  EXPECT_FALSE(follower->hasPath());
}

}  // namespace
}  // namespace engine
