/*
 * Gives a component its object's name, or a shared empty string while it has no object.
 */
#include "engine/scene/Component.h"

#include <nlohmann/json.hpp>

#include "engine/scene/GameObject.h"

namespace engine {

const std::string& Component::name() const {
  static const std::string kNone;
  return gameObject_ ? gameObject_->name() : kNone;
}

void Component::Deserialize(const nlohmann::json&) {}

}  // namespace engine
