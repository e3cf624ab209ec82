/*
 * Converts between PNG or JPEG bytes and RGBA pixels through the stb libraries, whose
 * implementations are compiled here.
 */
#include "engine/image/Texture2D.h"

#include <climits>
#include <cstring>

#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>
#define STBI_WRITE_NO_STDIO
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace engine {

std::optional<Texture2D> Texture2D::LoadImage(std::string_view bytes, std::string& error) {
  // stb takes the length as an int, so a larger size would not survive the cast below.
  if (bytes.size() > INT_MAX) {
    error = "too large";
    return std::nullopt;
  }
  int width = 0, height = 0, channels = 0;
  stbi_uc* decoded = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                           static_cast<int>(bytes.size()), &width, &height, &channels, 4);
  if (decoded == nullptr) {
    error = stbi_failure_reason();
    return std::nullopt;
  }
  Texture2D texture(width, height);
  // The 4 passed to the decoder forces RGBA whatever the source holds, so both buffers are width *
  // height * 4 bytes.
  std::memcpy(texture.pixels_.data(), decoded, texture.pixels_.size());
  stbi_image_free(decoded);
  return texture;
}

std::string Texture2D::EncodeToPNG() const {
  std::string png;
  // stb takes a plain function pointer, so the lambda captures nothing and reaches the string
  // through `context`.
  auto append = [](void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                               static_cast<std::size_t>(size));
  };
  stbi_write_png_to_func(append, &png, width_, height_, 4, pixels_.data(), width_ * 4);
  return png;
}

}  // namespace engine
