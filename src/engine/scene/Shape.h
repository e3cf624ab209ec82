#pragma once

#include <memory>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Material.h"

namespace engine {

// A simple solid the renderer draws at its object's pose, in one colour. Templates give the
// colour as "#RRGGBB" or "#RRGGBBAA" in "color", and may name a shared "material"; sizes are in
// the object's local units.
class Shape : public Component {
 public:
  Color color = Color::white();
  // None unless the template names one.
  std::shared_ptr<Material> sharedMaterial;

  void Deserialize(const nlohmann::json& fields) override;
};

// A box centred on its object; "size": [x, y, z].
class BoxShape : public Shape {
 public:
  Vector3 size = Vector3::one();

  void Deserialize(const nlohmann::json& fields) override;
};

// An upright cylinder centred on its object; "radius" and "height".
class CylinderShape : public Shape {
 public:
  float radius = 0.5f;
  float height = 1.0f;

  void Deserialize(const nlohmann::json& fields) override;
};

// A sphere centred on its object; "radius".
class SphereShape : public Shape {
 public:
  float radius = 0.5f;

  void Deserialize(const nlohmann::json& fields) override;
};

// A flat rectangle in the object's XZ plane, facing up; "size": [x, z].
class PlaneShape : public Shape {
 public:
  Vector2 size = Vector2::one();

  void Deserialize(const nlohmann::json& fields) override;
};

}  // namespace engine
