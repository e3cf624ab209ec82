#pragma once

#include "engine/scene/Behaviour.h"

namespace engine {

// Clips its object's children to its rectangle, in drawing and in ray casts: a point outside the
// rectangle hits nothing below it. The object's own graphic is drawn only with showMaskGraphic.
class Mask : public Behaviour {
 public:
  bool showMaskGraphic = true;

  void Deserialize(const nlohmann::json& fields) override;
};

}  // namespace engine
