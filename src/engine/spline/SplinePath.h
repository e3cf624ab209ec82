// A spline set in a scene template: control points in the space of the object that carries it.
#pragma once

#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/spline/Spline.h"

namespace engine {

// Template fields: "points" (a list of [x, y, z] in the object's local space), "pathType"
// ("CatmullRom", the default, or "Linear") and "resolution" (straight pieces per segment when the
// curve is measured). The path in world space is built on first use and again by Rebuild, so an
// object moved after that keeps the path it had until it is rebuilt.
class SplinePath : public Component {
 public:
  std::vector<Vector3> points;
  PathType type = PathType::CatmullRom;
  int resolution = Spline::kDefaultResolution;

  // Measures the path again from the control points where the object now stands.
  void Rebuild();
  const Spline& spline() {
    if (!built_) Rebuild();
    return *built_;
  }

  void Deserialize(const nlohmann::json& fields) override;

 private:
  std::optional<Spline> built_;
};

}  // namespace engine
