#pragma once

#include <SDL2/SDL.h>

#include <filesystem>
#include <string>
#include <unordered_map>

namespace engine::render {

// The pictures of images, read once each from "Atlas/<atlas>/<sprite>.png" under the data
// directory ("Atlas/<sprite>.png" for an image without an atlas). An image whose picture is not
// there is drawn as a coloured rectangle, so the lookup of a missing one is remembered too.
class SpriteLibrary {
 public:
  explicit SpriteLibrary(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~SpriteLibrary();
  SpriteLibrary(const SpriteLibrary&) = delete;
  SpriteLibrary& operator=(const SpriteLibrary&) = delete;

  // Null when the sprite has no picture; names that would leave the Atlas folder have none.
  SDL_Texture* Find(const std::string& atlas, const std::string& sprite);

  // The file a sprite's picture is read from; empty for a name that would leave the Atlas folder.
  static std::filesystem::path PathOf(const std::filesystem::path& dataDirectory, const std::string& atlas,
                                      const std::string& sprite);

 private:
  SDL_Renderer* renderer_;
  std::unordered_map<std::string, SDL_Texture*> textures_;
};

}  // namespace engine::render
