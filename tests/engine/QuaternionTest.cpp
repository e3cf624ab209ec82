// Rotations built from directions, their products, vectors turned either way, normalized
// quaternions and Euler angles keep every bit of the scalar formulas: the packed arithmetic must give what a
// float at a time gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace {

using engine::Quaternion;
using engine::Vector3;

// The formulas one float at a time, as the game first had them.
Vector3 ScalarNormalized(Vector3 v) {
  // The squares can overflow: for (1e20, 0, 0) the length becomes infinite and dividing by it
  // gives zero. A length of 1e-5 or less, or NaN, fails the test and gives the zero vector too.
  float m = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  return m > 1e-5f ? Vector3{v.x / m, v.y / m, v.z / m} : Vector3{};
}

Quaternion ScalarNormalized(Quaternion q) {
  // The one limit here is zero, but squares underflow: (1e-30, 0, 0, 0) has a computed length of 0
  // and becomes the identity.
  float m = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
  return m > 0 ? Quaternion{q.x / m, q.y / m, q.z / m, q.w / m} : Quaternion::identity();
}

// Builds right, up and forward axes, reads them as a rotation matrix and turns that into a
// quaternion. Each branch divides by four times the component it computes first-hand, chosen so
// that the divisor stays clear of zero.
Quaternion ScalarLookRotation(Vector3 forward, Vector3 up) {
  Vector3 f = ScalarNormalized(forward);
  // Normalizing gives a unit or a zero vector, so this catches a forward too short or too long to
  // have a direction.
  if (f.sqrMagnitude() < 1e-12f) return Quaternion::identity();
  Vector3 r = ScalarNormalized(Vector3::Cross(up, f));
  // An up that is zero or parallel to f leaves no right axis, so a fixed axis stands in. If f is
  // parallel to that as well, r and u stay zero and the branches below still give a quaternion.
  if (r.sqrMagnitude() < 1e-12f) r = ScalarNormalized(Vector3::Cross(Vector3::forward(), f));
  Vector3 u = Vector3::Cross(f, r);
  float trace = r.x + u.y + f.z;
  Quaternion q;
  if (trace > 0) {
    // Here s is 4w. For unrotated axes the trace is 3, s is sqrt(4) * 2 = 4, and the result is (0,
    // 0, 0, 1).
    float s = std::sqrt(trace + 1.0f) * 2.0f;
    q = {(u.z - f.y) / s, (f.x - r.z) / s, (r.y - u.x) / s, 0.25f * s};
  } else if (r.x > u.y && r.x > f.z) {
    float s = std::sqrt(1.0f + r.x - u.y - f.z) * 2.0f;
    q = {0.25f * s, (u.x + r.y) / s, (f.x + r.z) / s, (u.z - f.y) / s};
  } else if (u.y > f.z) {
    // Here s is 4y. A half turn about y has r.x = -1, u.y = 1 and f.z = -1: the trace is -1, s is
    // 4 and y is 1.
    float s = std::sqrt(1.0f + u.y - r.x - f.z) * 2.0f;
    q = {(u.x + r.y) / s, 0.25f * s, (f.y + u.z) / s, (f.x - r.z) / s};
  } else {
    float s = std::sqrt(1.0f + f.z - r.x - u.y) * 2.0f;
    q = {(f.x + r.z) / s, (f.y + u.z) / s, 0.25f * s, (r.y - u.x) / s};
  }
  return ScalarNormalized(q);
}

Quaternion ScalarProduct(Quaternion a, Quaternion q) {
  const float x = a.x, y = a.y, z = a.z, w = a.w;
  // The order of the terms is part of the result: float addition is not associative, so regrouping
  // them could change the last bits.
  return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y + y * q.w + z * q.x - x * q.z,
          w * q.z + z * q.w + x * q.y - y * q.x, w * q.w - x * q.x - y * q.y - z * q.z};
}

Vector3 ScalarTurned(Quaternion q, Vector3 v) {
  Vector3 u{q.x, q.y, q.z};
  // For a unit quaternion this equals q * v * inverse(q) with two cross products. Other lengths do
  // not give a pure rotation, but the tests compare those as well.
  Vector3 t = Vector3::Cross(u, v) * 2.0f;
  return v + t * q.w + Vector3::Cross(u, t);
}

Vector3 ScalarEulerAngles(Quaternion q) {
  // Rounding can push the sine slightly past 1, where asin would give NaN.
  float sinX = std::clamp(2.0f * (q.w * q.x - q.y * q.z), -1.0f, 1.0f);
  float ex = std::asin(sinX);
  float ey, ez;
  // The limit lies at about 89.2 degrees of pitch. Beyond it heading and roll turn about nearly
  // the same axis, so the other branch sets roll to 0 and lets the heading carry both.
  if (std::fabs(sinX) < 0.9999f) {
    ey = std::atan2(2.0f * (q.w * q.y + q.x * q.z), 1.0f - 2.0f * (q.x * q.x + q.y * q.y));
    ez = std::atan2(2.0f * (q.w * q.z + q.x * q.y), 1.0f - 2.0f * (q.x * q.x + q.z * q.z));
  } else {
    ey = std::atan2(-2.0f * (q.x * q.z - q.w * q.y), 1.0f - 2.0f * (q.y * q.y + q.z * q.z));
    ez = 0;
  }
  auto wrap = [](float deg) {
    // fmod keeps the sign, so -45 stays -45 and becomes 315 below.
    deg = std::fmod(deg, 360.0f);
    return deg < 0 ? deg + 360.0f : deg;
  };
  return {wrap(ex * engine::kRad2Deg), wrap(ey * engine::kRad2Deg), wrap(ez * engine::kRad2Deg)};
}

using Bits4 = std::array<uint32_t, 4>;
using Bits3 = std::array<uint32_t, 3>;
// Comparing bits tells -0.0f from 0.0f, which == does not. The cast compiles only if the type is
// exactly as large as its floats.
Bits4 BitsOf(Quaternion q) { return std::bit_cast<Bits4>(q); }
Bits3 BitsOf(Vector3 v) { return std::bit_cast<Bits3>(v); }

std::string Show(Vector3 v) {
  std::ostringstream text;
  text << "(" << v.x << ", " << v.y << ", " << v.z << ")";
  return text.str();
}

// Directions of every size and sign a float can hold, the near-zero and overflowing ones among them.
class Directions {
 public:
  Vector3 Next() {
    // One scale from 2^-40 to 2^39 serves all three parts, so the size varies widely while the
    // parts stay comparable to each other.
    const float scale = std::ldexp(1.0f, static_cast<int>(Below(80)) - 40);
    return {Part() * scale, Part() * scale, Part() * scale};
  }

 private:
  uint32_t Below(uint32_t n) {
    // A linear congruential step that relies on unsigned wraparound. The upper bits are used
    // because the low bits of such a generator repeat after short periods.
    state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<uint32_t>(state_ >> 33) % n;
  }
  // Whole values, exact zeros of both signs and fractions, so that equal and crossed parts occur.
  float Part() {
    // Half of the draws are fractions from -1 to 1; the zeros of either sign and the whole numbers
    // from -3 to 3 take a sixth each.
    switch (Below(6)) {
      case 0:
        return 0.0f;
      case 1:
        return -0.0f;
      case 2:
        return static_cast<float>(static_cast<int>(Below(7)) - 3);
      default:
        return static_cast<float>(static_cast<int>(Below(2000001)) - 1000000) / 1000000.0f;
    }
  }
  // A fixed start: each Directions object yields the same sequence, so a failure can be repeated.
  uint64_t state_ = 12345;
};

TEST(QuaternionTest, ALookRotationKeepsTheBitsOfTheScalarFormula) {
  const float huge = std::numeric_limits<float>::max();
  const float inf = std::numeric_limits<float>::infinity();
  // Among these are ups that are not unit length, zero, or parallel to some of the forwards, which
  // leads into the fallback axis.
  const Vector3 ups[] = {Vector3::up(), {0, 2, 0},       {0, 0, 1}, {0.3f, 0.9f, -0.1f},
                         {0, -1, 0},    Vector3::zero(), {1, 1, 1}, {1e-6f, 1e-6f, 0}};
  // Includes lengths at and just above the 1e-5 limit. The squares of 1e18 still fit a float,
  // those of 1e20 do not.
  std::vector<Vector3> forwards = {
      Vector3::forward(), Vector3::back(), Vector3::right(),    Vector3::left(),   Vector3::up(),
      Vector3::down(),    {1, 1, 1},       {-1, -1, -1},        {-0.0f, 0, -0.0f}, {1e-6f, 0, 0},
      {0, 1e-5f, 0},      {2e-5f, 0, 0},   {0, 1, 1e-7f},       {1e18f, 0, 1e18f}, {1e20f, 0, 0},
      {huge, huge, 0},    {inf, 0, 0},     {0.6f, 0.0f, -0.8f}, {-3, 0, 4},        {0.001f, -0.999f, 0.002f}};
  Directions random;
  for (int i = 0; i < 20000; ++i) forwards.push_back(random.Next());

  for (const Vector3& up : ups) {
    for (const Vector3& forward : forwards) {
      const Quaternion packed = Quaternion::LookRotation(forward, up);
      const Quaternion scalar = ScalarLookRotation(forward, up);
      // The bits of a NaN may differ between equivalent computations, so here it is enough that
      // both sides give one.
      if (std::isnan(scalar.x) || std::isnan(scalar.w)) {
        EXPECT_TRUE(std::isnan(packed.x) || std::isnan(packed.w)) << Show(forward) << " up " << Show(up);
        continue;
      }
      ASSERT_EQ(BitsOf(packed), BitsOf(scalar)) << Show(forward) << " up " << Show(up);
    }
  }
}

TEST(QuaternionTest, NormalizingKeepsTheBitsOfTheScalarFormula) {
  std::vector<Quaternion> quaternions = {Quaternion::identity(),
                                         {0, 0, 0, 0},
                                         {-0.0f, 0, -0.0f, 0},
                                         {1e-30f, 0, 0, 0},
                                         {2, 0, 0, 0},
                                         {1, 1, 1, 1},
                                         {0.5f, -0.5f, 0.5f, -0.5000001f}};
  Directions random;
  for (int i = 0; i < 20000; ++i) {
    Vector3 a = random.Next();
    Vector3 b = random.Next();
    // The w part comes from a second draw with its own scale, so it may dwarf the other three or
    // vanish beside them.
    quaternions.push_back({a.x, a.y, a.z, b.x});
    ASSERT_EQ(BitsOf(a.normalized()), BitsOf(ScalarNormalized(a))) << Show(a);
  }
  for (const Quaternion& q : quaternions) {
    ASSERT_EQ(BitsOf(q.normalized()), BitsOf(ScalarNormalized(q)))
        << q.x << ", " << q.y << ", " << q.z << ", " << q.w;
  }
}

TEST(QuaternionTest, ProductsAndTurnedVectorsKeepTheBitsOfTheScalarFormulas) {
  std::vector<Quaternion> turns = {Quaternion::identity(),
                                   {0, 0, 0, 0},
                                   {-0.0f, -0.0f, -0.0f, 1},
                                   Quaternion::Euler(0, 90, 0),
                                   Quaternion::Euler(30, -45, 170)};
  std::vector<Vector3> vectors = {Vector3::zero(), {-0.0f, 0, -0.0f}, {1, 2, 3}, {-1e-30f, 1e30f, 0}};
  Directions random;
  for (int i = 0; i < 5000; ++i) {
    Vector3 a = random.Next();
    Vector3 b = random.Next();
    turns.push_back(Quaternion{a.x, a.y, a.z, b.x}.normalized());
    // The same x, y and z left unnormalized, since the formulas must agree for any length.
    turns.push_back({a.x, a.y, a.z, b.y});
    vectors.push_back(b);
  }
  for (std::size_t i = 0; i < turns.size(); ++i) {
    const Quaternion& a = turns[i];
    // The partner index steps by 7, which shares no factor with the 10005 turns, so each turn is
    // the right-hand operand exactly once.
    const Quaternion& b = turns[(i * 7 + 3) % turns.size()];
    const Vector3& v = vectors[i % vectors.size()];
    ASSERT_EQ(BitsOf(a * b), BitsOf(ScalarProduct(a, b))) << i;
    ASSERT_EQ(BitsOf(a * v), BitsOf(ScalarTurned(a, v))) << i << " " << Show(v);
    // Turning back must match a turn by the inverse bit for bit, also for quaternions that are not
    // unit length.
    ASSERT_EQ(BitsOf(a.InverseRotate(v)), BitsOf(ScalarTurned(Quaternion::Inverse(a), v)))
        << i << " " << Show(v);
  }
}

// The heading alone is the heading of the three angles, at the poles and between them too.
TEST(QuaternionTest, EulerAnglesAndTheHeadingAloneKeepTheBitsOfTheScalarFormula) {
  // Covers both poles, a pitch of 89.9 that already falls under the pole branch, and a half turn
  // whose w is a tiny negative number rather than zero.
  std::vector<Quaternion> turns = {Quaternion::identity(),          {0, 0, 0, 0},
                                   {-0.0f, -0.0f, -0.0f, 1},        {0, 1, 0, -4.371139e-08f},
                                   Quaternion::Euler(90, 30, 0),    Quaternion::Euler(-90, -150, 0),
                                   Quaternion::Euler(89.9f, 10, 5), Quaternion::Euler(30, -45, 170),
                                   Quaternion::Euler(0, 180, 0),    Quaternion::Euler(0, -0.0f, 0)};
  Directions random;
  for (int i = 0; i < 20000; ++i) {
    const Vector3 a = random.Next();
    turns.push_back(Quaternion::LookRotation(a));
    turns.push_back(Quaternion{a.x, a.y, a.z, random.Next().x}.normalized());
  }
  for (const Quaternion& q : turns) {
    const Vector3 scalar = ScalarEulerAngles(q);
    ASSERT_EQ(BitsOf(q.eulerAngles()), BitsOf(scalar)) << q.x << ", " << q.y << ", " << q.z << ", " << q.w;
    // The heading has its own method, so it is held to the same bits as the y of the full set of
    // angles.
    ASSERT_EQ(std::bit_cast<uint32_t>(q.eulerAngleY()), std::bit_cast<uint32_t>(scalar.y))
        << q.x << ", " << q.y << ", " << q.z << ", " << q.w;
  }
}

}  // namespace
