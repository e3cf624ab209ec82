#pragma once

#include <algorithm>

#include "engine/core/Math.h"
#include "engine/scene/Transform.h"

namespace engine::render {

// A 3D affine map: p -> x p.x + y p.y + z p.z + t, the columns being the images of the unit axes.
struct Affine3 {
  Vector3 x{1, 0, 0}, y{0, 1, 0}, z{0, 0, 1}, t{};

  constexpr Vector3 ApplyLinear(Vector3 v) const { return x * v.x + y * v.y + z * v.z; }
  constexpr Vector3 Apply(Vector3 p) const { return ApplyLinear(p) + t; }

  // This map applied after `inner`.
  constexpr Affine3 operator*(const Affine3& inner) const {
    return {ApplyLinear(inner.x), ApplyLinear(inner.y), ApplyLinear(inner.z), Apply(inner.t)};
  }

  // The longest image of a unit axis: how far the map stretches at most along an axis.
  float MaxAxisLength() const { return std::max({x.magnitude(), y.magnitude(), z.magnitude()}); }

  static constexpr Affine3 Scale(Vector3 s) { return {{s.x, 0, 0}, {0, s.y, 0}, {0, 0, s.z}, {}}; }

  // Scale, then rotation, then translation, as a transform places its local space in its parent's.
  static Affine3 Pose(Vector3 position, Quaternion rotation, Vector3 scale) {
    return {rotation * Vector3{scale.x, 0, 0}, rotation * Vector3{0, scale.y, 0},
            rotation * Vector3{0, 0, scale.z}, position};
  }

  // The object's local space to world space, through every parent.
  static Affine3 LocalToWorld(const Transform& transform) {
    Affine3 local = Pose(transform.localPosition(), transform.localRotation(), transform.localScale());
    return transform.parent() ? LocalToWorld(*transform.parent()) * local : local;
  }
};

}  // namespace engine::render
