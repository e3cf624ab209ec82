/*
 * Narrows the base ray cast to its first hit and drops that hit when it is turned away. The view
 * direction comes from the main camera on a world-space canvas and is plain forward when there is
 * no camera. The kept camera is looked up again once its reference is empty.
 */
#include "framework/QVGraphicRaycaster.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FieldReader.h"
#include "engine/ui/Graphic.h"

namespace rw {

engine::Camera* QVGraphicRaycaster::eventCamera() const {
  const engine::Canvas* own = canvas();
  if (!own || own->isScreenSpace()) return nullptr;
  if (!TargetCamera) TargetCamera = engine::Camera::main();
  return TargetCamera.get();
}

std::vector<engine::Graphic*> QVGraphicRaycaster::Raycast(engine::Vector2 screenPoint) const {
  std::vector<engine::Graphic*> hits = GraphicRaycaster::Raycast(screenPoint);
  if (hits.empty()) return hits;
  engine::Graphic* topmost = hits.front();
  if (ignoreReversedGraphics && FacesAway(*topmost)) return {};
  return {topmost};
}

bool QVGraphicRaycaster::FacesAway(const engine::Graphic& graphic) const {
  engine::Vector3 facing = graphic.transform()->rotation() * engine::Vector3::forward();
  engine::Vector3 view = engine::Vector3::forward();
  if (engine::Camera* camera = eventCamera()) view = camera->transform()->forward();
  // A graphic faces the viewer when its forward runs along the view: turned by 60 degrees the
  // product is 0.5 and it stays, at 90 degrees it is 0 and it counts as turned away.
  return engine::Vector3::Dot(view, facing) <= 0;
}

void QVGraphicRaycaster::Deserialize(const nlohmann::json& fields) {
  engine::FieldReader::Bool(fields, "ignoreReversedGraphics", ignoreReversedGraphics);
}

RW_REGISTER_COMPONENT(QVGraphicRaycaster);

}  // namespace rw
