/*
 * Resolves an image to a sprite and the sprite to an SDL texture, with a map behind each step:
 * atlases by name, textures by sprite address. Both maps keep failures as null, so a missing atlas
 * or a failed upload is not tried again. The textures belong to the renderer passed in, so the
 * library has to be destroyed before that renderer.
 */
#include "engine/render/SpriteLibrary.h"

#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"

namespace engine::render {

SpriteLibrary::~SpriteLibrary() {
  for (auto& [key, uploaded] : textures_) {
    if (uploaded.texture) SDL_DestroyTexture(uploaded.texture);
  }
}

SDL_Texture* SpriteLibrary::Find(const Image& image) {
  if (image.loadedSprite) return TextureOf(image.loadedSprite);
  if (image.sprite.empty()) return nullptr;
  auto it = atlases_.find(image.atlas);
  if (it == atlases_.end()) {
    std::string path = image.atlas.empty() ? "Atlas" : "Atlas/" + image.atlas;
    it = atlases_.emplace(image.atlas, Resources::LoadSpriteAtlas(path)).first;
  }
  if (!it->second) return nullptr;
  std::shared_ptr<const Sprite> sprite = it->second->GetSprite(image.sprite);
  return sprite ? TextureOf(sprite) : nullptr;
}

SDL_Texture* SpriteLibrary::TextureOf(const std::shared_ptr<const Sprite>& sprite) {
  auto it = textures_.find(sprite.get());
  if (it != textures_.end()) return it->second.texture;
  const Texture2D& pixels = sprite->texture();
  SDL_Texture* texture = nullptr;
  if (pixels.width() > 0 && pixels.height() > 0) {
    texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, pixels.width(),
                                pixels.height());
  }
  // RGBA32 takes four bytes per pixel, so a sprite 10 pixels wide has rows of 40 bytes.
  if (texture && SDL_UpdateTexture(texture, nullptr, pixels.pixel(0, 0), pixels.width() * 4) != 0) {
    SDL_DestroyTexture(texture);
    texture = nullptr;
  }
  textures_.emplace(sprite.get(), Uploaded{sprite, texture});
  return texture;
}

}  // namespace engine::render
