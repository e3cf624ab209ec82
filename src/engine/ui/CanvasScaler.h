#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

// Sets how many screen pixels one unit of an overlay canvas takes. With ScaleWithScreenSize the
// layout is made for `referenceResolution` (the game's 750 x 1334) and scaled to the screen: by the
// width ratio when matchWidthOrHeight is 0, by the height ratio at 1, and between the two (on a
// logarithmic scale) in between. With ConstantPixelSize the factor is `scaleFactor`.
class CanvasScaler : public Component {
 public:
  ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
  Vector2 referenceResolution{750, 1334};
  float matchWidthOrHeight = 0;
  float scaleFactor = 1;

  // The factor for the current Screen size; 1 when the sizes give none.
  float ComputeScaleFactor() const;

  void Deserialize(const nlohmann::json& fields) override;
};

}  // namespace engine
