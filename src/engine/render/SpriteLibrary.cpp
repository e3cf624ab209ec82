#include "engine/render/SpriteLibrary.h"

#include <SDL2/SDL_image.h>

#include <system_error>

#include "engine/resources/Resources.h"

namespace engine::render {
namespace {

// A plain name: no folder separators, no parent or current folder, nothing absolute.
bool PlainName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string::npos &&
         name.find('\0') == std::string::npos;
}

}  // namespace

SpriteLibrary::~SpriteLibrary() {
  for (auto& [key, texture] : textures_) {
    if (texture) SDL_DestroyTexture(texture);
  }
}

std::filesystem::path SpriteLibrary::PathOf(const std::filesystem::path& dataDirectory,
                                            const std::string& atlas, const std::string& sprite) {
  if (!PlainName(sprite) || (!atlas.empty() && !PlainName(atlas))) return {};
  std::filesystem::path folder = dataDirectory / "Atlas";
  if (!atlas.empty()) folder /= atlas;
  return folder / (sprite + ".png");
}

SDL_Texture* SpriteLibrary::Find(const std::string& atlas, const std::string& sprite) {
  if (sprite.empty()) return nullptr;
  std::filesystem::path file = PathOf(Resources::DataDirectory(), atlas, sprite);
  if (file.empty()) return nullptr;
  std::string key = file.string();
  auto it = textures_.find(key);
  if (it != textures_.end()) return it->second;
  SDL_Texture* texture = nullptr;
  std::error_code error;
  if (std::filesystem::is_regular_file(file, error)) texture = IMG_LoadTexture(renderer_, key.c_str());
  textures_.emplace(std::move(key), texture);
  return texture;
}

}  // namespace engine::render
