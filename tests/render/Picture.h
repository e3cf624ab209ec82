/*
 * Loads an image through SDL_image and converts it to three bytes per pixel, so that tests can
 * read sizes and colours whatever the file's own format.
 */
#pragma once

#include <SDL2/SDL_image.h>

#include <filesystem>
#include <set>

namespace engine::render {

struct Rgb {
  int r = 0, g = 0, b = 0;
};

// A screenshot read back from its PNG file.
class Picture {
 public:
  explicit Picture(const std::filesystem::path& file) {
    if (SDL_Surface* loaded = IMG_Load(file.c_str())) {
      surface_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0);
      SDL_FreeSurface(loaded);
    }
  }
  ~Picture() { SDL_FreeSurface(surface_); }
  // The destructor frees the surface, so a copy would free it twice.
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;

  // Check this first: the other accessors dereference the surface, which stays null when loading
  // fails.
  bool loaded() const { return surface_ != nullptr; }
  int width() const { return surface_->w; }
  int height() const { return surface_->h; }
  Rgb At(int x, int y) const {
    // Rows are pitch bytes apart, which can exceed 3 * width because of padding.
    const auto* row = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch;
    return {row[3 * x], row[3 * x + 1], row[3 * x + 2]};
  }
  int DistinctColours() const {
    std::set<int> colours;
    // Samples every fourth pixel each way, so small details can be missed.
    for (int y = 0; y < height(); y += 4) {
      for (int x = 0; x < width(); x += 4) {
        Rgb c = At(x, y);
        colours.insert(c.r << 16 | c.g << 8 | c.b);
      }
    }
    return static_cast<int>(colours.size());
  }

 private:
  SDL_Surface* surface_ = nullptr;
};

}  // namespace engine::render
