#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

// A copy of its object's graphic drawn behind it in `effectColor`, moved by `effectDistance`;
// panels recolour it together with their buttons.
class Shadow : public Component {
 public:
  Color effectColor{0, 0, 0, 0.5f};
  Vector2 effectDistance{1, -1};

  void Deserialize(const nlohmann::json& fields) override;
};

}  // namespace engine
