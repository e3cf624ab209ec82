// Points placed under, and read back through, a parent that neither turns nor scales keep every bit
// of the whole formula, whatever their parts hold: zeros of either sign, tiny, huge, infinite, NaN.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

// The bits of each part, any NaN read as one: which NaN comes out of the whole formula depends on
// the order the compiler gives its operands, and may differ between two copies of it.
using Bits3 = std::array<std::uint32_t, 3>;
// Comparing floats with == would take 0 and -0 as equal and a NaN as different from itself.
// Integer bits tell the two zeros apart and, with NaNs mapped to one pattern, let two NaNs match.
Bits3 BitsOf(Vector3 v) {
  auto bits = [](float f) { return std::isnan(f) ? 0x7fc00000u : std::bit_cast<std::uint32_t>(f); };
  return {bits(v.x), bits(v.y), bits(v.z)};
}

// Names the failing vector in a message, since a trace of the parent alone would leave many
// candidates.
std::string Show(Vector3 v) {
  std::ostringstream text;
  text << "(" << v.x << ", " << v.y << ", " << v.z << ")";
  return text.str();
}

// The whole formulas, turn and scale included.
Vector3 Placed(Vector3 position, Quaternion rotation, Vector3 scale, Vector3 local) {
  // The order matters: scale along the parent's axes, then turn, then move. An unturned parent is
  // not trivially the same as a plain sum, because a zero part multiplied by an infinity gives
  // NaN.
  return position + rotation * Vector3::Scale(scale, local);
}

Vector3 ReadBack(Vector3 position, Quaternion rotation, Vector3 scale, Vector3 world) {
  // Undoes the steps of Placed in reverse: first the move, then the turn, and the scale last.
  Vector3 unrotated = Quaternion::Inverse(rotation) * (world - position);
  // A divisor of 1 hands the value back untouched. A zero divisor of either sign gives 0 instead
  // of an infinity or NaN, so an axis scaled away reads back as 0.
  auto divide = [](float a, float b) { return b == 1 ? a : b != 0 ? a / b : 0.0f; };
  return {divide(unrotated.x, scale.x), divide(unrotated.y, scale.y), divide(unrotated.z, scale.z)};
}

struct ParentCase {
  const char* name;
  Vector3 position;
  Quaternion rotation;
  Vector3 scale;
};

class TransformPlainParentTest : public ::testing::Test {
 protected:
  // The tests step the scene, so the clock is set back before each one.
  void SetUp() override { Time::Reset(); }
  void TearDown() override { Scene::DestroyCurrent(); }
};

TEST_F(TransformPlainParentTest, PointsThroughAParentKeepTheBitsOfTheWholeFormula) {
  constexpr float inf = std::numeric_limits<float>::infinity();
  constexpr float nan = std::numeric_limits<float>::quiet_NaN();
  // Twelve values, among them both zeros, the smallest subnormal, numbers near the overflow limit,
  // both infinities and NaN.
  constexpr float parts[] = {0.0f,
                             -0.0f,
                             1.5f,
                             -2.25f,
                             std::numeric_limits<float>::denorm_min(),
                             -std::numeric_limits<float>::min(),
                             1e-30f,
                             std::numeric_limits<float>::max(),
                             -3e38f,
                             inf,
                             -inf,
                             nan};
  // Every combination of the parts on three axes: 12 * 12 * 12 = 1728 vectors, used both as local
  // and as world points.
  std::vector<Vector3> vectors;
  for (float x : parts) {
    for (float y : parts) {
      for (float z : parts) vectors.push_back({x, y, z});
    }
  }
  // The first three parents neither turn nor scale, the third with negative zeros that still
  // compare equal to zero. The others turn, scale, or write no turn with w = -1, and must match
  // the same formulas.
  const ParentCase parents[] = {
      {"identity at the origin", {0, 0, 0}, {0, 0, 0, 1}, {1, 1, 1}},
      {"identity away from the origin", {3.5f, -2, 1e-3f}, {0, 0, 0, 1}, {1, 1, 1}},
      {"identity with zeros of the other sign", {-0.0f, 7, 0}, {-0.0f, 0, -0.0f, 1}, {1, 1, 1}},
      {"no turn, scaled on one axis", {1, 2, 3}, {0, 0, 0, 1}, {1, 1, 2}},
      {"no turn, w of minus one", {1, 2, 3}, {0, 0, 0, -1}, {1, 1, 1}},
      {"turned, scale one", {1, 2, 3}, Quaternion::Euler({0, 90, 0}), {1, 1, 1}},
      {"turned, scaled by zero, minus zero and a half",
       {1, 2, 3},
       Quaternion::Euler({30, 90, 0}),
       {0, -0.0f, 0.5f}},
      {"no turn, scaled by minus two on one axis", {-1, 0, 4}, {0, 0, 0, 1}, {1, -2, 1}},
  };
  for (const ParentCase& c : parents) {
    SCOPED_TRACE(c.name);
    GameObject* parent = GameObject::Create("Parent");
    parent->transform()->SetLocalPosition(c.position);
    parent->transform()->SetLocalRotation(c.rotation);
    parent->transform()->SetLocalScale(c.scale);
    GameObject* child = GameObject::Create("Child", parent->transform());
    Transform& p = *parent->transform();
    // The expected values are built from the world pose the parent reports, not from the numbers
    // in the table. The parent is not changed inside the loop, so one read is enough.
    const Vector3 position = p.position();
    const Quaternion rotation = p.rotation();
    const Vector3 scale = p.lossyScale();
    for (const Vector3& v : vectors) {
      child->transform()->SetLocalPosition(v);
      // Fatal checks end the test at the first mismatch instead of printing thousands of them.
      ASSERT_EQ(BitsOf(child->transform()->position()), BitsOf(Placed(position, rotation, scale, v)))
          << Show(v);
      ASSERT_EQ(BitsOf(p.TransformPoint(v)), BitsOf(Placed(position, rotation, scale, v))) << Show(v);
      // Here v is taken as a world point, so the check is independent of where the child was
      // placed.
      ASSERT_EQ(BitsOf(p.InverseTransformPoint(v)), BitsOf(ReadBack(position, rotation, scale, v)))
          << Show(v);
    }
    // The pair is dropped at the end of a case, and the next case builds a new one.
    GameObject::Destroy(parent);
    Scene::Current().Step(0.1f);
  }
}

// A rotation set in the world under a parent that does not turn comes out as the whole product
// would make it, bit for bit, whatever its parts hold.
TEST_F(TransformPlainParentTest, RotationsSetUnderAParentThatDoesNotTurnKeepTheBitsOfTheProduct) {
  // Nine values in four parts give 9^4 = 6561 rotations for each parent.
  constexpr float parts[] = {0.0f,
                             -0.0f,
                             0.5f,
                             -0.75f,
                             std::numeric_limits<float>::denorm_min(),
                             -1e-30f,
                             std::numeric_limits<float>::max(),
                             std::numeric_limits<float>::infinity(),
                             std::numeric_limits<float>::quiet_NaN()};
  // The turned parent is the contrast: it needs the full product, and is held to the same check.
  const ParentCase parents[] = {
      {"identity", {1, 2, 3}, {0, 0, 0, 1}, {1, 1, 1}},
      {"identity with zeros of the other sign", {0, 0, 0}, {-0.0f, 0, -0.0f, 1}, {1, 1, 1}},
      {"identity, scaled", {0, 0, 0}, {0, 0, 0, 1}, {2, 1, 1}},
      {"turned", {0, 0, 0}, Quaternion::Euler({0, 90, 0}), {1, 1, 1}},
  };
  // The same reading as BitsOf, for four parts.
  auto bits = [](Quaternion q) {
    auto one = [](float f) { return std::isnan(f) ? 0x7fc00000u : std::bit_cast<std::uint32_t>(f); };
    return std::array<std::uint32_t, 4>{one(q.x), one(q.y), one(q.z), one(q.w)};
  };
  for (const ParentCase& c : parents) {
    SCOPED_TRACE(c.name);
    GameObject* parent = GameObject::Create("Parent");
    parent->transform()->SetLocalRotation(c.rotation);
    parent->transform()->SetLocalScale(c.scale);
    GameObject* child = GameObject::Create("Child", parent->transform());
    const Quaternion inverse = Quaternion::Inverse(parent->transform()->rotation());
    for (float x : parts) {
      for (float y : parts) {
        for (float z : parts) {
          for (float w : parts) {
            // Most of these are not unit rotations. They are compared with the raw product, so any
            // normalizing on the way would show as different bits.
            const Quaternion world{x, y, z, w};
            child->transform()->SetRotation(world);
            ASSERT_EQ(bits(child->transform()->localRotation()), bits(inverse * world))
                << x << " " << y << " " << z << " " << w;
          }
        }
      }
    }
    GameObject::Destroy(parent);
    Scene::Current().Step(0.1f);
  }
}

// A parent that stops being plain, by its own change or one above it, places its children with the
// turn and scale again, and places them plainly once it is plain again.
TEST_F(TransformPlainParentTest, AParentTurnedOrScaledAfterPlacingPlainlyPlacesWithTheTurnAndScale) {
  GameObject* grandparent = GameObject::Create("Grandparent");
  GameObject* parent = GameObject::Create("Parent", grandparent->transform());
  parent->transform()->SetLocalPosition({1, 0, 0});
  GameObject* child = GameObject::Create("Child", parent->transform());
  child->transform()->SetLocalPosition({0, 0, 2});
  Transform& g = *grandparent->transform();
  Transform& p = *parent->transform();
  Transform& c = *child->transform();

  struct Step {
    const char* name;
    // A plain function pointer is enough because the lambdas capture nothing; they get the two
    // transforms as arguments.
    void (*change)(Transform& grandparent, Transform& parent);
    Vector3 childAt;
    Vector3 readBack;  // of the world point (0, 0, 4)
  };
  // In the plain state the parent at (1, 0, 0) puts the child's (0, 0, 2) at (1, 0, 2), and (0, 0,
  // 4) reads back as (-1, 0, 4).
  const Step steps[] = {
      {"plain", [](Transform&, Transform&) {}, {1, 0, 2}, {-1, 0, 4}},
      {"parent turned",
       [](Transform&, Transform& pt) {
         // A quarter turn about y takes z to x: (0, 0, 2) becomes (2, 0, 0), plus the parent's (1,
         // 0, 0) gives (3, 0, 0).
         pt.SetLocalEulerAngles({0, 90, 0});
       },
       {3, 0, 0},
       {-4, 0, -1}},
      {"parent turned back",
       [](Transform&, Transform& pt) {
         // Sets the exact identity, so the parent is plain again without rounding left over from
         // angles.
         pt.SetLocalRotation({0, 0, 0, 1});
       },
       {1, 0, 2},
       {-1, 0, 4}},
      {"grandparent scaled",
       [](Transform& gt, Transform&) {
         // The scale also doubles the parent's own offset: (1, 0, 2) becomes (2, 0, 4). Reading
         // back halves (0, 0, 4) to (0, 0, 2) and then takes off the parent's 1.
         gt.SetLocalScale({2, 2, 2});
       },
       {2, 0, 4},
       {-1, 0, 2}},
      {"grandparent scaled back",
       [](Transform& gt, Transform&) {
         gt.SetLocalScale({1, 1, 1});
       },
       {1, 0, 2},
       {-1, 0, 4}},
      {"grandparent turned",
       [](Transform& gt, Transform&) {
         // Half a turn about y flips x and z of everything below, the parent's offset included:
         // (1, 0, 2) lands at (-1, 0, -2).
         gt.SetLocalEulerAngles({0, 180, 0});
       },
       {-1, 0, -2},
       {-1, 0, -4}},
  };
  // The steps build on each other, so their order is fixed: a change stays in force until a later
  // step takes it back.
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    step.change(g, p);
    // The positions are read after every change, so a result kept from the step before would fail
    // here. The tolerance is for the turned steps, whose results are not exact.
    EXPECT_NEAR(Vector3::Distance(c.position(), step.childAt), 0, 1e-5f);
    // The same point as the child's local position, so both ways of placing it must agree.
    EXPECT_NEAR(Vector3::Distance(p.TransformPoint({0, 0, 2}), step.childAt), 0, 1e-5f);
    EXPECT_NEAR(Vector3::Distance(p.InverseTransformPoint({0, 0, 4}), step.readBack), 0, 1e-5f);
  }
}

}  // namespace
}  // namespace engine
