#pragma once

#include <SDL2/SDL.h>

#include <memory>
#include <string>
#include <unordered_map>

#include "engine/image/SpriteAtlas.h"

namespace engine {
class Image;
}

namespace engine::render {

// The textures of images: made once from the pixels of each sprite drawn. An image shows the sprite
// code loaded onto it, else the one its names give, looked up in the atlas "Atlas/<atlas>" ("Atlas"
// itself for an image without an atlas), which is read once. An image without a sprite is drawn as
// a coloured rectangle, so a missing atlas is remembered too.
class SpriteLibrary {
 public:
  explicit SpriteLibrary(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~SpriteLibrary();
  SpriteLibrary(const SpriteLibrary&) = delete;
  SpriteLibrary& operator=(const SpriteLibrary&) = delete;

  // Null when the image has no sprite.
  SDL_Texture* Find(const Image& image);

 private:
  struct Uploaded {
    // Held so that the sprite's address is not reused while its texture is kept.
    std::shared_ptr<const Sprite> sprite;
    SDL_Texture* texture = nullptr;
  };

  SDL_Texture* TextureOf(const std::shared_ptr<const Sprite>& sprite);

  SDL_Renderer* renderer_;
  std::unordered_map<std::string, std::shared_ptr<const SpriteAtlas>> atlases_;
  std::unordered_map<const Sprite*, Uploaded> textures_;
};

}  // namespace engine::render
