/*
 * Keeps one material per name, and its properties in a list searched from the front.
 */
#include "engine/scene/Material.h"

#include <map>

namespace engine {

std::shared_ptr<Material> Material::Shared(const std::string& name) {
  static std::map<std::string, std::shared_ptr<Material>, std::less<>> materials;
  // A new name gets a null entry here, filled by the next line; the map's own reference keeps the
  // material alive afterwards.
  auto& material = materials[name];
  if (!material) material = std::make_shared<Material>(name);
  return material;
}

void Material::SetFloat(std::string_view property, float value) {
  for (auto& [key, stored] : floats_) {
    if (key == property) {
      stored = value;
      return;
    }
  }
  floats_.emplace_back(std::string(property), value);
}

float Material::GetFloat(std::string_view property) const {
  for (const auto& [key, stored] : floats_) {
    if (key == property) return stored;
  }
  return 0;
}

}  // namespace engine
