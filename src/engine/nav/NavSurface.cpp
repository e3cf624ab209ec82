/*
 * Keeps a process-wide list of the ground marks in existence, which each mark joins on
 * construction and leaves on destruction, and reads a mark's kind of ground from its template.
 */
#include "engine/nav/NavSurface.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "engine/scene/ComponentRegistry.h"

namespace engine {

// A value that is not a string becomes an empty name and so ends in the same exception as an
// unknown one.
NavArea NavAreaFromJson(const nlohmann::json& value) {
  const std::string name = value.is_string() ? value.get<std::string>() : std::string();
  if (name == "Land") return NavArea::Land;
  if (name == "Water") return NavArea::Water;
  throw std::invalid_argument("area must be \"Land\" or \"Water\"");
}

namespace {

// Never destroyed: marks of a scene that outlives the statics still leave it.
std::vector<const NavSurface*>& Marks() {
  static auto* marks = new std::vector<const NavSurface*>;
  return *marks;
}

}  // namespace

NavSurface::NavSurface() { Marks().push_back(this); }

NavSurface::~NavSurface() {
  auto& marks = Marks();
  // The search always finds this mark, since the constructor added it.
  marks.erase(std::find(marks.begin(), marks.end(), this));
}

const std::vector<const NavSurface*>& NavSurface::All() { return Marks(); }

void NavSurface::Deserialize(const nlohmann::json& fields) {
  if (auto it = fields.find("area"); it != fields.end()) area = NavAreaFromJson(*it);
}

RW_REGISTER_COMPONENT(NavSurface);

}  // namespace engine
