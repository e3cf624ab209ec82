/*
 * Gives box and sphere colliders their ray tests, world volumes and template fields. Enabling or
 * disabling a collider adds it to or removes it from the trigger system, which is also told when
 * the trigger flag flips. Ray tests return a distance along the ray, and world volumes serve the
 * overlap tests between colliders.
 */
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/physics/Physics.h"
#include "engine/physics/TriggerSystem.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Transform.h"

namespace engine {

RW_REGISTER_COMPONENT(BoxCollider);
RW_REGISTER_COMPONENT(SphereCollider);

namespace {

// A field that is missing or is not an array of three leaves the fallback in place.
Vector3 ReadVector(const nlohmann::json& fields, const char* key, Vector3 fallback) {
  auto it = fields.find(key);
  if (it == fields.end() || !it->is_array() || it->size() != 3) return fallback;
  return {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
}

}  // namespace

void Collider::OnEnable() { TriggerSystem::Instance().Add(this); }

void Collider::OnDisable() { TriggerSystem::Instance().Remove(this); }

void Collider::SetTrigger(bool trigger) {
  // The trigger system counts triggers by these calls, so setting the same value twice must not
  // reach it.
  if (isTrigger_ == trigger) return;
  // The flag changes first, because TriggerChanged reads the new value to decide whether to count
  // up or down.
  isTrigger_ = trigger;
  TriggerSystem::Instance().TriggerChanged(this);
}

void Collider::Deserialize(const nlohmann::json& fields) {
  SetEnabled(fields.value("enabled", enabled()));
  SetTrigger(fields.value("isTrigger", isTrigger_));
  if (auto layers = fields.find("triggerLayers"); layers != fields.end()) {
    triggerLayers = LayerMask::FromJson(*layers);
  }
}

std::optional<float> BoxCollider::Intersect(const Ray& ray, float maxDistance) const {
  // Slab test in the box's own space, where it is axis-aligned.
  const Transform* t = transform();
  // A box scaled to nothing on an axis (a panel closed by scale) has no inside to hit; its inverse
  // would stretch it over the whole ray.
  const Vector3 scale = t->lossyScale();
  if (scale.x == 0 || scale.y == 0 || scale.z == 0) return std::nullopt;
  Vector3 origin = t->InverseTransformPoint(ray.origin);
  Vector3 far = t->InverseTransformPoint(ray.GetPoint(1.0f));
  // Left unnormalized on purpose: the parameter along it then stays a world distance whatever the
  // scale. For a unit box scaled by 2 and a ray from x = -5 along +x, the local origin is -2.5 and
  // the step 0.5, so the near face is met at (-0.5 + 2.5) / 0.5 = 4.
  Vector3 direction = far - origin;  // one world unit of the ray, in local units
  Vector3 lo = center - size * 0.5f, hi = center + size * 0.5f;
  // The stretch of the ray still inside every slab tested so far; each axis can only shorten it.
  float tMin = 0, tMax = maxDistance;
  const float o[3] = {origin.x, origin.y, origin.z};
  const float d[3] = {direction.x, direction.y, direction.z};
  const float l[3] = {lo.x, lo.y, lo.z};
  const float h[3] = {hi.x, hi.y, hi.z};
  for (int axis = 0; axis < 3; ++axis) {
    // A ray parallel to this pair of faces never crosses them, and dividing by its step would blow
    // up: it is either between them all the way or misses.
    if (std::fabs(d[axis]) < 1e-9f) {
      if (o[axis] < l[axis] || o[axis] > h[axis]) return std::nullopt;
      continue;
    }
    float t1 = (l[axis] - o[axis]) / d[axis];
    float t2 = (h[axis] - o[axis]) / d[axis];
    if (t1 > t2) std::swap(t1, t2);
    tMin = std::max(tMin, t1);
    tMax = std::min(tMax, t2);
    if (tMin > tMax) return std::nullopt;
  }
  // Still 0 when the ray starts inside the box.
  return tMin;
}

ColliderShape BoxCollider::WorldShape() const {
  const Transform* t = transform();
  ColliderShape shape;
  shape.kind = ColliderShape::Kind::Box;
  shape.center = t->TransformPoint(center);
  const Vector3 half = size * 0.5f;
  // Subtracting the transformed centre removes the translation and leaves rotation and scale: a
  // size of 2 under a scale of 3 gives a half edge 3 long.
  shape.halfEdges[0] = t->TransformPoint(center + Vector3{half.x, 0, 0}) - shape.center;
  shape.halfEdges[1] = t->TransformPoint(center + Vector3{0, half.y, 0}) - shape.center;
  shape.halfEdges[2] = t->TransformPoint(center + Vector3{0, 0, half.z}) - shape.center;
  return shape;
}

void BoxCollider::Deserialize(const nlohmann::json& fields) {
  Collider::Deserialize(fields);
  center = ReadVector(fields, "center", center);
  size = ReadVector(fields, "size", size);
}

// Solves the quadratic for the ray meeting the sphere. It has no factor for the direction's
// length, so the direction must be a unit vector. With radius 1 and a centre 5 ahead, b = -5, q =
// 24, disc = 1 and the hit is at 4.
std::optional<float> SphereCollider::Intersect(const Ray& ray, float maxDistance) const {
  const ColliderShape shape = WorldShape();
  const float r = shape.radius;
  Vector3 toCenter = ray.origin - shape.center;
  float b = Vector3::Dot(toCenter, ray.direction);
  // Negative when the ray starts inside the sphere, zero on its surface.
  float q = Vector3::Dot(toCenter, toCenter) - r * r;
  float disc = b * b - q;
  if (disc < 0) return std::nullopt;
  float root = std::sqrt(disc);
  float hit = -b - root;
  // The near crossing lies behind the start, so the far one is tried; if that is behind too, the
  // sphere is missed.
  if (hit < 0) hit = -b + root;
  if (hit < 0 || hit > maxDistance) return std::nullopt;
  return q <= 0 ? 0.0f : hit;
}

ColliderShape SphereCollider::WorldShape() const {
  const Transform* t = transform();
  Vector3 scale = t->lossyScale();
  ColliderShape shape;
  shape.kind = ColliderShape::Kind::Sphere;
  shape.center = t->TransformPoint(center);
  // Absolute values keep the radius positive under a mirroring scale.
  shape.radius = radius * std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
  return shape;
}

void SphereCollider::Deserialize(const nlohmann::json& fields) {
  Collider::Deserialize(fields);
  center = ReadVector(fields, "center", center);
  radius = fields.value("radius", radius);
}

}  // namespace engine
