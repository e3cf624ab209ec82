#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Behaviour.h"

namespace engine {

class Canvas;
class RectTransform;

// Something a canvas draws over its RectTransform's rectangle. A graphic that is active, enabled
// and a ray-cast target takes pointer hits on its rectangle (see GraphicRaycaster). Its object
// gets a RectTransform when it has none.
class Graphic : public Behaviour {
 public:
  Color color = Color::white();
  bool raycastTarget = true;

  RectTransform* rectTransform() const;
  // The nearest canvas at or above the graphic, which draws it.
  Canvas* canvas() const;

  void Awake() override;
  void Deserialize(const nlohmann::json& fields) override;
};

}  // namespace engine
