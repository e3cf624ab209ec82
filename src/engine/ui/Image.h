#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/image/SpriteAtlas.h"
#include "engine/ui/Graphic.h"

namespace engine {

enum class ImageType { Simple, Sliced, Tiled, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

// A picture: a sprite of an atlas drawn over the rectangle. Code sets the loaded sprite itself;
// a template names it, and the front end looks the names up. A Filled image shows the fraction `fillAmount`
// of itself, along `fillMethod`. Templates give the image type as "imageType", since "type" names the
// component.
class Image : public Graphic {
 public:
  std::string sprite;
  std::string atlas;
  // The sprite set by code, drawn in place of the named one; null when none is loaded.
  std::shared_ptr<const Sprite> loadedSprite;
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
