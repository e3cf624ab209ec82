/*
 * Derives the pixels per canvas unit from the current screen size or a fixed factor, falling back
 * to 1 so that callers can divide by the result.
 */
#include "engine/ui/CanvasScaler.h"

#include <cmath>

#include "engine/device/Device.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/FieldReader.h"

namespace engine {

float CanvasScaler::ComputeScaleFactor() const {
  float factor = scaleFactor;
  if (uiScaleMode == ScaleMode::ScaleWithScreenSize) {
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || Screen::width <= 0 || Screen::height <= 0)
      return 1;
    float byWidth = static_cast<float>(Screen::width) / referenceResolution.x;
    float byHeight = static_cast<float>(Screen::height) / referenceResolution.y;
    // Clamped first, so a setting of 1.5 takes the exact height branch below.
    float match = Mathf::Clamp01(matchWidthOrHeight);
    // The ends are exact ratios: the game converts between canvas units and pixels with them.
    if (match == 0) {
      factor = byWidth;
    } else if (match == 1) {
      factor = byHeight;
    } else {
      // Halfway between ratios 1 and 4 this gives 2, not 2.5: doubling and halving weigh the same.
      factor = std::exp2(std::log2(byWidth) + (std::log2(byHeight) - std::log2(byWidth)) * match);
    }
  }
  // Also catches a fixed factor that is zero, negative or not finite.
  return std::isfinite(factor) && factor > 0 ? factor : 1;
}

void CanvasScaler::Deserialize(const nlohmann::json& fields) {
  FieldReader::Enum(fields, "uiScaleMode", {"ConstantPixelSize", "ScaleWithScreenSize"}, uiScaleMode);
  FieldReader::Vector(fields, "referenceResolution", referenceResolution);
  FieldReader::Float(fields, "matchWidthOrHeight", matchWidthOrHeight);
  FieldReader::Float(fields, "scaleFactor", scaleFactor);
}

RW_REGISTER_COMPONENT(CanvasScaler);

}  // namespace engine
