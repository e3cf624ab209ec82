/*
 * Reads control points from template fields and turns them into a measured world-space Spline.
 * Loading only discards the built one, so the object's transform is first consulted when spline()
 * is called or Rebuild is run.
 */
#include "engine/spline/SplinePath.h"

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Transform.h"

namespace engine {

void SplinePath::Rebuild() {
  std::vector<Vector3> world;
  world.reserve(points.size());
  for (const Vector3& local : points) world.push_back(transform()->TransformPoint(local));
  // This destroys the Spline held before, so references to its points do not survive a rebuild.
  // With no control points the Spline becomes a single point at the world's origin.
  built_.emplace(std::move(world), type, resolution);
}

void SplinePath::Deserialize(const nlohmann::json& fields) {
  if (auto list = fields.find("points"); list != fields.end()) {
    if (!list->is_array()) throw std::invalid_argument("points must be a list of [x, y, z]");
    // Gathered aside, so a malformed entry throws while the old points are still whole.
    std::vector<Vector3> read;
    for (const auto& point : *list) {
      if (!point.is_array() || point.size() != 3 || !point[0].is_number() || !point[1].is_number() ||
          !point[2].is_number()) {
        throw std::invalid_argument("each of points must be three numbers [x, y, z]");
      }
      read.push_back({point[0].get<float>(), point[1].get<float>(), point[2].get<float>()});
    }
    points = std::move(read);
  }
  if (auto kind = fields.find("pathType"); kind != fields.end()) {
    // A value that is not a string becomes an empty name and ends in the same error as an unknown
    // one.
    const std::string name = kind->is_string() ? kind->get<std::string>() : std::string();
    if (name == "CatmullRom") {
      type = PathType::CatmullRom;
    } else if (name == "Linear") {
      type = PathType::Linear;
    } else {
      throw std::invalid_argument("pathType must be \"CatmullRom\" or \"Linear\"");
    }
  }
  resolution = fields.value("resolution", resolution);
  built_.reset();
}

RW_REGISTER_COMPONENT(SplinePath);

}  // namespace engine
