/*
 * Stores sprites under their own names, a later one replacing its namesake.
 */
#include "engine/image/SpriteAtlas.h"

namespace engine {

std::shared_ptr<const Sprite> SpriteAtlas::GetSprite(const std::string& name) const {
  auto it = sprites_.find(name);
  return it == sprites_.end() ? nullptr : it->second;
}

void SpriteAtlas::Add(std::shared_ptr<const Sprite> sprite) {
  // Copied first, since the pointer is moved below.
  std::string name = sprite->name();
  sprites_.insert_or_assign(std::move(name), std::move(sprite));
}

}  // namespace engine
