#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>

#include "engine/physics/Collider.h"

namespace engine {

struct RaycastHit {
  Collider* collider = nullptr;
  Vector3 point{};
  float distance = 0;
};

// Named layers, as the project's settings give them; an object's layer is its index.
class LayerMask {
 public:
  static constexpr int kLayerCount = 32;
  static int NameToLayer(const std::string& name);  // -1 for an unknown name
  static std::string LayerToName(int layer);
  static int GetMask(const std::string& name);  // 0 for an unknown name
  static void SetLayerName(int layer, std::string name);
  // A template's mask: a number, or a list of layer names; throws on a name no layer has.
  static int FromJson(const nlohmann::json& value);
  static constexpr int AllLayers = ~0;
};

class Physics {
 public:
  // The nearest collider of an active object on the masked layers that the ray hits; trigger
  // colliders count only when `hitTriggers`.
  static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance,
                      int layerMask = LayerMask::AllLayers, bool hitTriggers = false);
};

}  // namespace engine
