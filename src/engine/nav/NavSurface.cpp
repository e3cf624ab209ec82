#include "engine/nav/NavSurface.h"

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "engine/scene/ComponentRegistry.h"

namespace engine {

NavArea NavAreaFromJson(const nlohmann::json& value) {
  const std::string name = value.is_string() ? value.get<std::string>() : std::string();
  if (name == "Land") return NavArea::Land;
  if (name == "Water") return NavArea::Water;
  throw std::invalid_argument("area must be \"Land\" or \"Water\"");
}

void NavSurface::Deserialize(const nlohmann::json& fields) {
  if (auto it = fields.find("area"); it != fields.end()) area = NavAreaFromJson(*it);
}

RW_REGISTER_COMPONENT(NavSurface);

}  // namespace engine
