/*
 * Holds the table of layer names, turns names into indices and masks, and casts rays against the
 * current scene's colliders, filtered by those masks.
 */
#include "engine/physics/Physics.h"

#include <array>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

std::array<std::string, LayerMask::kLayerCount>& Names() {
  static std::array<std::string, LayerMask::kLayerCount> names{"Default", "TransparentFX", "Ignore Raycast",
                                                               "",        "Water",         "UI"};
  return names;
}

}  // namespace

int LayerMask::NameToLayer(const std::string& name) {
  // Unnamed layers hold an empty string, so an empty name would otherwise match the first of them.
  if (name.empty()) return -1;
  for (int i = 0; i < kLayerCount; ++i) {
    if (Names()[static_cast<std::size_t>(i)] == name) return i;
  }
  return -1;
}

std::string LayerMask::LayerToName(int layer) {
  if (layer < 0 || layer >= kLayerCount) return {};
  return Names()[static_cast<std::size_t>(layer)];
}

int LayerMask::GetMask(const std::string& name) {
  int layer = NameToLayer(name);
  // "Water" sits at index 4, so its mask is 1 << 4 = 16.
  return layer < 0 ? 0 : 1 << layer;
}

void LayerMask::SetLayerName(int layer, std::string name) {
  if (layer >= 0 && layer < kLayerCount) Names()[static_cast<std::size_t>(layer)] = std::move(name);
}

// Anything but an array is read as the finished mask; an empty array gives 0, which selects no
// layer.
int LayerMask::FromJson(const nlohmann::json& value) {
  if (!value.is_array()) return value.get<int>();
  int mask = 0;
  for (const auto& name : value) {
    int layer = NameToLayer(name.get<std::string>());
    if (layer < 0) throw std::invalid_argument("no layer named \"" + name.get<std::string>() + "\"");
    mask |= 1 << layer;
  }
  return mask;
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask, bool hitTriggers) {
  bool found = false;
  float best = maxDistance;
  for (const auto& object : Scene::Current().objects()) {
    if (object->IsDestroyed() || !object->activeInHierarchy()) continue;
    // Guards the shift below, which is only defined for indices within the mask's 32 bits.
    if (object->layer() < 0 || object->layer() >= LayerMask::kLayerCount) continue;
    if ((layerMask & (1 << object->layer())) == 0) continue;
    for (Collider* collider : object->GetComponents<Collider>()) {
      if (!collider->enabled() || (collider->isTrigger() && !hitTriggers)) continue;
      // Passing the best distance so far lets each collider reject hits beyond it.
      auto distance = collider->Intersect(ray, best);
      // The first hit counts even at exactly maxDistance; after that only a strictly nearer one
      // replaces it, so on a tie the earlier collider stays. Without a hit, `hit` is left
      // untouched.
      if (distance && (!found || *distance < best)) {
        found = true;
        best = *distance;
        hit = {collider, ray.GetPoint(*distance), *distance};
      }
    }
  }
  return found;
}

}  // namespace engine
