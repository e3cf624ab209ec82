/*
 * Ties a graphic to its rectangle and canvas, looking both up on each call, so nothing stored goes
 * stale when the object moves in the hierarchy.
 */
#include "engine/ui/Graphic.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FieldReader.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

Canvas* Graphic::canvas() const { return gameObject()->GetComponentInParent<Canvas>(); }

void Graphic::Awake() {
  // Added only when missing, so an existing rectangle keeps its settings.
  if (!rectTransform()) gameObject()->AddComponent<RectTransform>();
}

void Graphic::Deserialize(const nlohmann::json& fields) {
  FieldReader::Colour(fields, "color", color);
  FieldReader::Bool(fields, "raycastTarget", raycastTarget);
}

}  // namespace engine
