#pragma once

#include <vector>

#include "engine/scene/Camera.h"
#include "engine/scene/Object.h"
#include "engine/ui/GraphicRaycaster.h"

namespace rw {

// The ray caster of the screen canvases: of the graphics under the pointer only the topmost one
// of its canvas is reported, so nothing lying under it gets the event from this canvas, and
// scene objects never block it. With `ignoreReversedGraphics` a topmost graphic turned away from
// the camera (from the screen on an overlay canvas) is dropped, leaving no hit.
class QVGraphicRaycaster : public engine::GraphicRaycaster {
 public:
  bool ignoreReversedGraphics = true;

  // The camera a world-space canvas is seen through, looked up once and kept; none on an overlay
  // canvas.
  engine::Camera* eventCamera() const;

  std::vector<engine::Graphic*> Raycast(engine::Vector2 screenPoint) const override;

  void Deserialize(const nlohmann::json& fields) override;

 private:
  bool FacesAway(const engine::Graphic& graphic) const;

  mutable engine::Ref<engine::Camera> TargetCamera;
};

}  // namespace rw
