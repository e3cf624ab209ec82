// Sprites and the atlases that hold them by name.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/image/Texture2D.h"

namespace engine {

// A named picture of an atlas; its size in pixels is its native size on screen.
class Sprite {
 public:
  Sprite(std::string name, Texture2D texture) : name_(std::move(name)), texture_(std::move(texture)) {}

  const std::string& name() const { return name_; }
  const Texture2D& texture() const { return texture_; }
  Vector2 size() const {
    return {static_cast<float>(texture_.width()), static_cast<float>(texture_.height())};
  }

 private:
  std::string name_;
  Texture2D texture_;
};

// A set of sprites by name. On disk an atlas is a folder holding one PNG file per sprite, named
// after the sprite ("Atlas/UI/money1.png" is the sprite "money1" of the atlas "UI").
class SpriteAtlas {
 public:
  explicit SpriteAtlas(std::string name) : name_(std::move(name)) {}

  const std::string& name() const { return name_; }
  // The sprite of that name, or null.
  std::shared_ptr<const Sprite> GetSprite(const std::string& name) const;

  void Add(std::shared_ptr<const Sprite> sprite);

 private:
  std::string name_;
  std::map<std::string, std::shared_ptr<const Sprite>, std::less<>> sprites_;
};

}  // namespace engine
