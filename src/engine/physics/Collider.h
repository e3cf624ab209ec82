#pragma once

#include <optional>

#include "engine/core/Math.h"
#include "engine/physics/ColliderShape.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Camera.h"

namespace engine {

// A shape that ray casts and taps hit. Triggers are not hit by ray casts; instead they notice other
// colliders of the layers in `triggerLayers` entering and leaving them (see TriggerSystem). A
// collider takes part while it is enabled and its object active.
class Collider : public Behaviour {
 public:
  bool isTrigger() const { return isTrigger_; }
  void SetTrigger(bool trigger);
  int triggerLayers = ~0;  // a mask of layers; every layer by default

  // Distance along the ray to the first hit, if the ray hits within maxDistance.
  virtual std::optional<float> Intersect(const Ray& ray, float maxDistance) const = 0;
  // The collider's volume in world space now.
  virtual ColliderShape WorldShape() const = 0;

  void OnEnable() override;
  void OnDisable() override;
  // "enabled", "isTrigger", and "triggerLayers" as a mask or a list of layer names.
  void Deserialize(const nlohmann::json& fields) override;

 private:
  bool isTrigger_ = false;
};

// An oriented box in the object's local space.
class BoxCollider : public Collider {
 public:
  Vector3 center{};
  Vector3 size{1, 1, 1};

  std::optional<float> Intersect(const Ray& ray, float maxDistance) const override;
  ColliderShape WorldShape() const override;
  void Deserialize(const nlohmann::json& fields) override;
};

// A sphere; its radius scales with the largest axis of the object's scale.
class SphereCollider : public Collider {
 public:
  Vector3 center{};
  float radius = 0.5f;

  std::optional<float> Intersect(const Ray& ray, float maxDistance) const override;
  ColliderShape WorldShape() const override;
  void Deserialize(const nlohmann::json& fields) override;
};

}  // namespace engine
