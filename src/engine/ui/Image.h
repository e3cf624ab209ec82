#pragma once

#include <optional>
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

enum class ImageType { Simple, Sliced, Tiled, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

// A picture: a sprite of an atlas, named (the atlas loader resolves the names), drawn over the
// rectangle. A Filled image shows the fraction `fillAmount` of itself, along `fillMethod`.
// Templates give the image type as "imageType", since "type" names the component.
class Image : public Graphic {
 public:
  std::string sprite;
  std::string atlas;
  // The sprite's size in pixels, when the atlas gave one.
  std::optional<Vector2> spriteSize;
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  int fillOrigin = 0;
  bool fillClockwise = true;
  bool preserveAspect = false;

  float fillAmount() const { return fillAmount_; }
  // Kept within 0..1.
  void SetFillAmount(float amount);

  // Sizes the rectangle to the sprite's size; nothing while that size is unknown.
  void SetNativeSize();

  void Deserialize(const nlohmann::json& fields) override;

 private:
  float fillAmount_ = 1;
};

}  // namespace engine
