#pragma once

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace engine {

// Four floats worked on at once (packed SSE2 on x86-64). Each lane takes the very IEEE operation a
// single float would, so the bits come out the same, but four divisions wait as long as one.
using Float4 = float __attribute__((vector_size(16)));

// The bits of four floats, lane by lane.
using Bits4 = std::uint32_t __attribute__((vector_size(16)));

// Whether any bit of the four lanes is set, tested as two halves: a lane test answers with every
// bit of a lane set or none.
inline bool AnyBitSet(Bits4 lanes) {
  using Halves = std::uint64_t __attribute__((vector_size(16)));
  const Halves halves = std::bit_cast<Halves>(lanes);
  return (halves[0] | halves[1]) != 0;
}

// The cross product of the first three lanes, lane by lane as Vector3::Cross works it out.
inline Float4 CrossLanes(Float4 a, Float4 b) {
  return __builtin_shufflevector(a, a, 1, 2, 0, 3) * __builtin_shufflevector(b, b, 2, 0, 1, 3) -
         __builtin_shufflevector(a, a, 2, 0, 1, 3) * __builtin_shufflevector(b, b, 1, 2, 0, 3);
}

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDeg2Rad = kPi / 180.0f;
constexpr float kRad2Deg = 180.0f / kPi;

struct Vector2 {
  float x = 0, y = 0;

  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

  constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vector2 operator-() const { return {-x, -y}; }
  constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
  Vector2& operator+=(Vector2 o) { return *this = *this + o; }
  Vector2& operator-=(Vector2 o) { return *this = *this - o; }
  constexpr bool operator==(const Vector2&) const = default;

  float magnitude() const { return std::sqrt(x * x + y * y); }
  static float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
  static Vector2 Lerp(Vector2 a, Vector2 b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return a + (b - a) * t;
  }
  static constexpr Vector2 zero() { return {0, 0}; }
  static constexpr Vector2 one() { return {1, 1}; }
};

struct Vector3 {
  float x = 0, y = 0, z = 0;

  constexpr Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

  constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vector3 operator-() const { return {-x, -y, -z}; }
  constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vector3& operator+=(Vector3 o) { return *this = *this + o; }
  Vector3& operator-=(Vector3 o) { return *this = *this - o; }
  Vector3& operator*=(float s) { return *this = *this * s; }
  constexpr bool operator==(const Vector3&) const = default;

  float sqrMagnitude() const { return x * x + y * y + z * z; }
  float magnitude() const { return std::sqrt(sqrMagnitude()); }
  Vector3 normalized() const {
    float m = magnitude();
    if (!(m > 1e-5f)) return {};
    Float4 unit = Float4{x, y, z, 0} / m;
    return {unit[0], unit[1], unit[2]};
  }

  static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
  static Vector3 Lerp(Vector3 a, Vector3 b, float t) {
    return LerpUnclamped(a, b, std::clamp(t, 0.0f, 1.0f));
  }
  static constexpr Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
  static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
    Vector3 d = target - current;
    float m = d.magnitude();
    if (m <= maxDelta || m < 1e-9f) return target;
    return current + d / m * maxDelta;
  }

  static constexpr Vector3 zero() { return {0, 0, 0}; }
  static constexpr Vector3 one() { return {1, 1, 1}; }
  static constexpr Vector3 up() { return {0, 1, 0}; }
  static constexpr Vector3 down() { return {0, -1, 0}; }
  static constexpr Vector3 forward() { return {0, 0, 1}; }
  static constexpr Vector3 back() { return {0, 0, -1}; }
  static constexpr Vector3 right() { return {1, 0, 0}; }
  static constexpr Vector3 left() { return {-1, 0, 0}; }
};

inline constexpr Vector3 operator*(float s, Vector3 v) { return v * s; }

static_assert(sizeof(Vector3) == 3 * sizeof(float), "a vector's parts lie side by side");

// A vector's parts in the first three lanes and a zero in the fourth, and the parts back. The parts
// are read as one pair and one part, which SSE2 loads without building the lanes one by one.
inline Float4 Lanes(const Vector3& v) {
  using Halves = std::uint64_t __attribute__((vector_size(16)));
  std::uint64_t xy;
  std::uint32_t z;
  std::memcpy(&xy, &v, sizeof xy);
  std::memcpy(&z, &v.z, sizeof z);
  return std::bit_cast<Float4>(Halves{xy, z});
}
inline Vector3 FromLanes(Float4 v) { return {v[0], v[1], v[2]}; }

// Rotation as a unit quaternion; Euler angles are in degrees and applied Z, then X, then Y.
struct Quaternion {
  float x = 0, y = 0, z = 0, w = 1;

  constexpr Quaternion() = default;
  constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  constexpr bool operator==(const Quaternion&) const = default;

  static constexpr Quaternion identity() { return {0, 0, 0, 1}; }

  static Quaternion AngleAxis(float degrees, Vector3 axis) {
    Vector3 n = axis.normalized();
    float half = degrees * kDeg2Rad * 0.5f;
    float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
  }

  static Quaternion Euler(float ex, float ey, float ez) {
    return AngleAxis(ey, Vector3::up()) * AngleAxis(ex, Vector3::right()) * AngleAxis(ez, Vector3::forward());
  }
  static Quaternion Euler(Vector3 e) { return Euler(e.x, e.y, e.z); }

  // Lane by lane, left to right:
  //   x: w q.x + x q.w + y q.z - z q.y      y: w q.y + y q.w + z q.x - x q.z
  //   z: w q.z + z q.w + x q.y - y q.x      w: w q.w - x q.x - y q.y - z q.z
  // the w lane adding the negated products, which is what subtracting them is. Each row of parts
  // is one shuffle of the four lanes as they lie.
  Quaternion operator*(Quaternion q) const {
    const Float4 a = lanes();
    const Float4 b = q.lanes();
    const Float4 product =
        __builtin_shufflevector(a, a, 3, 3, 3, 3) * b +
        NegatedW(__builtin_shufflevector(a, a, 0, 1, 2, 0)) * __builtin_shufflevector(b, b, 3, 3, 3, 0) +
        NegatedW(__builtin_shufflevector(a, a, 1, 2, 0, 1)) * __builtin_shufflevector(b, b, 2, 0, 1, 1) -
        __builtin_shufflevector(a, a, 2, 0, 1, 2) * __builtin_shufflevector(b, b, 1, 2, 0, 2);
    return {product[0], product[1], product[2], product[3]};
  }

  Vector3 operator*(Vector3 v) const { return FromLanes(Rotate(Lanes(v))); }
  // Inverse(*this) * v, the vector part negated in its lanes.
  Vector3 InverseRotate(Vector3 v) const { return FromLanes(InverseRotate(Lanes(v))); }
  // The same turns of a vector held in the first three lanes; the fourth lane of the answer is to be
  // dropped.
  Float4 Rotate(Float4 v) const { return Turned(lanes(), w, v); }
  Float4 InverseRotate(Float4 v) const { return Turned(-lanes(), w, v); }

  static constexpr Quaternion Inverse(Quaternion q) { return {-q.x, -q.y, -q.z, q.w}; }

  Vector3 eulerAngles() const {
    // Inverse of Euler(): rotation order Z, X, Y.
    const float sinX = EulerSinX();
    const float ex = std::asin(sinX);
    const float ez =
        std::fabs(sinX) < 0.9999f ? std::atan2(2.0f * (w * z + x * y), 1.0f - 2.0f * (x * x + z * z)) : 0.0f;
    return {WrappedDegrees(ex), WrappedDegrees(EulerY(sinX)), WrappedDegrees(ez)};
  }
  // eulerAngles().y alone: the turn about the up axis, the other two left unworked.
  float eulerAngleY() const { return WrappedDegrees(EulerY(EulerSinX())); }

  // The rotation whose forward is `forward` and whose up leans toward `up`: the columns right, up,
  // forward of its matrix turned into a quaternion from the matrix's largest diagonal part.
  static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::up()) {
    Vector3 f = forward.normalized();
    if (f.sqrMagnitude() < 1e-12f) return identity();
    Vector3 r = Vector3::Cross(up, f).normalized();
    if (r.sqrMagnitude() < 1e-12f) r = Vector3::Cross(Vector3::forward(), f).normalized();
    Vector3 u = Vector3::Cross(f, r);
    float trace = r.x + u.y + f.z;
    // The three parts divided by s go in one packed division; the fourth is s / 4.
    Float4 q;
    if (trace > 0) {
      float s = std::sqrt(trace + 1.0f) * 2.0f;
      q = Float4{u.z - f.y, f.x - r.z, r.y - u.x, 0} / s;
      q[3] = 0.25f * s;
    } else if (r.x > u.y && r.x > f.z) {
      float s = std::sqrt(1.0f + r.x - u.y - f.z) * 2.0f;
      q = Float4{0, u.x + r.y, f.x + r.z, u.z - f.y} / s;
      q[0] = 0.25f * s;
    } else if (u.y > f.z) {
      float s = std::sqrt(1.0f + u.y - r.x - f.z) * 2.0f;
      q = Float4{u.x + r.y, 0, f.y + u.z, f.x - r.z} / s;
      q[1] = 0.25f * s;
    } else {
      float s = std::sqrt(1.0f + f.z - r.x - u.y) * 2.0f;
      q = Float4{f.x + r.z, f.y + u.z, 0, r.y - u.x} / s;
      q[2] = 0.25f * s;
    }
    return Normalized(q);
  }

  Quaternion normalized() const { return Normalized(Float4{x, y, z, w}); }

  static Quaternion Slerp(Quaternion a, Quaternion b, float t) {
    return SlerpUnclamped(a, b, std::clamp(t, 0.0f, 1.0f));
  }

  // The short way round, without clamping `t`, so that overshooting eases turn past the end.
  static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);

 private:
  // The sine of the turn about the right axis, and the turn about the up axis in radians, both as
  // eulerAngles() reads them: near a pole the up axis takes the whole turn about the vertical.
  float EulerSinX() const { return std::clamp(2.0f * (w * x - y * z), -1.0f, 1.0f); }
  float EulerY(float sinX) const {
    return std::fabs(sinX) < 0.9999f ? std::atan2(2.0f * (w * y + x * z), 1.0f - 2.0f * (x * x + y * y))
                                     : std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z));
  }
  // Radians as degrees in [0, 360).
  static float WrappedDegrees(float radians) {
    const float deg = std::fmod(radians * kRad2Deg, 360.0f);
    return deg < 0 ? deg + 360.0f : deg;
  }

  // The parts x, y, z, w in four lanes, read as they lie.
  Float4 lanes() const {
    Float4 parts;
    std::memcpy(&parts, this, sizeof parts);
    return parts;
  }

  // The fourth lane with its sign turned over, as a unary minus does it.
  static Float4 NegatedW(Float4 parts) {
    return std::bit_cast<Float4>(std::bit_cast<Bits4>(parts) ^ Bits4{0, 0, 0, 0x80000000u});
  }

  // p + 2w (u x p) + u x (2 u x p), with u the vector part in the first three lanes of `u`: its
  // fourth lane reaches only the fourth lane of each cross product, which is dropped.
  static Float4 Turned(Float4 u, float w, Float4 p) {
    const Float4 t = CrossLanes(u, p) * 2.0f;
    return p + t * w + CrossLanes(u, t);
  }

  // The parts x, y, z, w divided by their length in one packed division.
  static Quaternion Normalized(Float4 q) {
    float m = std::sqrt(q[0] * q[0] + q[1] * q[1] + q[2] * q[2] + q[3] * q[3]);
    if (!(m > 0)) return identity();
    Float4 unit = q / m;
    return {unit[0], unit[1], unit[2], unit[3]};
  }
};

static_assert(sizeof(Quaternion) == sizeof(Float4), "a quaternion's parts fill one set of lanes");

// A turn the short way round between two fixed rotations, with what depends on them alone worked
// out once: stepping it through many fractions costs only the sines of each.
class QuaternionSlerp {
 public:
  QuaternionSlerp() = default;
  QuaternionSlerp(Quaternion from, Quaternion to) : a_(from), b_(to) {
    float dot = a_.x * b_.x + a_.y * b_.y + a_.z * b_.z + a_.w * b_.w;
    if (dot < 0) {
      b_ = {-b_.x, -b_.y, -b_.z, -b_.w};
      dot = -dot;
    }
    near_ = dot > 0.9995f;
    if (near_) return;
    theta_ = std::acos(dot);
    sinTheta_ = std::sin(theta_);
  }

  // Unclamped, so that overshooting eases turn past the end.
  Quaternion At(float t) const {
    if (near_) {
      return Quaternion{a_.x + (b_.x - a_.x) * t, a_.y + (b_.y - a_.y) * t, a_.z + (b_.z - a_.z) * t,
                        a_.w + (b_.w - a_.w) * t}
          .normalized();
    }
    return Blend(WeightsAt(t));
  }

  // What a turn the way of the sines gives its two ends at some fraction. Turns through the same
  // angle give the same weights at the same fraction, so one's weights serve the other.
  struct Weights {
    float from = 0;
    float to = 0;
  };
  bool WeighsLike(const QuaternionSlerp& other) const {
    return !near_ && !other.near_ && theta_ == other.theta_ && sinTheta_ == other.sinTheta_;
  }
  Weights WeightsAt(float t) const {
    return {std::sin((1 - t) * theta_) / sinTheta_, std::sin(t * theta_) / sinTheta_};
  }
  Quaternion Blend(Weights w) const {
    return {a_.x * w.from + b_.x * w.to, a_.y * w.from + b_.y * w.to, a_.z * w.from + b_.z * w.to,
            a_.w * w.from + b_.w * w.to};
  }

 private:
  Quaternion a_;
  Quaternion b_;  // turned to the short way round
  bool near_ = true;
  float theta_ = 0;
  float sinTheta_ = 0;
};

inline Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
  return QuaternionSlerp(a, b).At(t);
}

struct Color {
  float r = 0, g = 0, b = 0, a = 0;

  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
  constexpr bool operator==(const Color&) const = default;

  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }
  static Color Lerp(Color x, Color y, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
  }
};

namespace Mathf {
inline float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float InverseLerp(float a, float b, float v) { return a != b ? Clamp01((v - a) / (b - a)) : 0.0f; }
inline bool Approximately(float a, float b) {
  return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-30f);
}
// Between whole numbers: a at t <= 0 (and NaN), b at t >= 1, else a + (b - a) t truncated toward zero.
inline int64_t LerpTruncated(int64_t a, int64_t b, float t) {
  if (!(t > 0)) return a;
  if (t >= 1) return b;
  return static_cast<int64_t>(static_cast<double>(a) + (static_cast<double>(b) - static_cast<double>(a)) * t);
}
}  // namespace Mathf

}  // namespace engine
