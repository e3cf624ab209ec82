#pragma once

#include <nlohmann/json_fwd.hpp>
#include <vector>

#include "engine/scene/Component.h"

namespace engine {

// The two kinds of ground agents walk on: land for walkers, water for boats.
enum class NavArea { Land, Water };

// Reads "Land" or "Water" from a template field; throws on anything else.
NavArea NavAreaFromJson(const nlohmann::json& value);

// Marks the shape on its object (box, plane or cylinder) as ground of one kind for the navigation
// meshes; a template gives "area": "Land" or "Water". Shapes without it are scenery and not scanned.
class NavSurface : public Component {
 public:
  NavArea area = NavArea::Land;

  NavSurface();
  ~NavSurface() override;
  NavSurface(const NavSurface&) = delete;
  NavSurface& operator=(const NavSurface&) = delete;

  void Deserialize(const nlohmann::json& fields) override;

  // Every mark in existence, of any scene, in no particular order: a scan of the ground starts
  // from these instead of walking every object.
  static const std::vector<const NavSurface*>& All();
};

}  // namespace engine
