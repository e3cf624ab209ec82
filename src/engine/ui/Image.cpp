/*
 * Holds a picture's settings, keeps the fill fraction in range, and can size the rectangle to the
 * sprite.
 */
#include "engine/ui/Image.h"

#include <cmath>

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/FieldReader.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// NaN fails every comparison, so clamping can't be relied on to catch it; it becomes 0.
void Image::SetFillAmount(float amount) { fillAmount_ = std::isnan(amount) ? 0.0f : Mathf::Clamp01(amount); }

void Image::SetNativeSize() {
  RectTransform* rect = rectTransform();
  if (!rect || !spriteSize) return;
  // With spread anchors sizeDelta is what the rectangle adds to its span; a native size pins them.
  rect->anchorMax = rect->anchorMin;
  // Once both anchors coincide the span is zero, so sizeDelta is the whole size.
  rect->sizeDelta = *spriteSize;
}

void Image::Deserialize(const nlohmann::json& fields) {
  Graphic::Deserialize(fields);
  FieldReader::String(fields, "sprite", sprite);
  FieldReader::String(fields, "atlas", atlas);
  FieldReader::Enum(fields, "imageType", {"Simple", "Sliced", "Tiled", "Filled"}, type);
  FieldReader::Enum(fields, "fillMethod", {"Horizontal", "Vertical", "Radial90", "Radial180", "Radial360"},
                    fillMethod);
  FieldReader::Int(fields, "fillOrigin", fillOrigin);
  FieldReader::Bool(fields, "fillClockwise", fillClockwise);
  FieldReader::Bool(fields, "preserveAspect", preserveAspect);
  // Read into a local so that the template's value passes through SetFillAmount too: 1.5 becomes
  // 1. Without the key the current amount is set again.
  float amount = fillAmount_;
  FieldReader::Float(fields, "fillAmount", amount);
  SetFillAmount(amount);
}

RW_REGISTER_COMPONENT(Image);

}  // namespace engine
