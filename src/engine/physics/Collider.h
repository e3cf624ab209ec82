#pragma once

#include <optional>

#include "engine/core/Math.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Component.h"

namespace engine {

// A shape that ray casts and taps hit. Triggers are not hit by ray casts.
class Collider : public Component {
 public:
  bool enabled = true;
  bool isTrigger = false;

  // Distance along the ray to the first hit, if the ray hits within maxDistance.
  virtual std::optional<float> Intersect(const Ray& ray, float maxDistance) const = 0;
  void Deserialize(const nlohmann::json& fields) override;
};

// An oriented box in the object's local space.
class BoxCollider : public Collider {
 public:
  Vector3 center{};
  Vector3 size{1, 1, 1};

  std::optional<float> Intersect(const Ray& ray, float maxDistance) const override;
  void Deserialize(const nlohmann::json& fields) override;
};

// A sphere; its radius scales with the largest axis of the object's scale.
class SphereCollider : public Collider {
 public:
  Vector3 center{};
  float radius = 0.5f;

  std::optional<float> Intersect(const Ray& ray, float maxDistance) const override;
  void Deserialize(const nlohmann::json& fields) override;
};

}  // namespace engine
