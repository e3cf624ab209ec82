// A picture in memory, made from PNG or JPEG bytes and written back as PNG.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Pixels as 8-bit RGBA, rows from the top.
class Texture2D {
 public:
  Texture2D(int width, int height)
      : width_(width), height_(height), pixels_(std::size_t(width) * height * 4) {}

  // The picture in `bytes` (PNG or JPEG); nullopt, with the reason in `error`, when it is neither.
  static std::optional<Texture2D> LoadImage(std::string_view bytes, std::string& error);
  std::string EncodeToPNG() const;

  int width() const { return width_; }
  int height() const { return height_; }
  // The 4 bytes of pixel (x, y).
  uint8_t* pixel(int x, int y) { return &pixels_[(std::size_t(y) * width_ + x) * 4]; }
  const uint8_t* pixel(int x, int y) const { return &pixels_[(std::size_t(y) * width_ + x) * 4]; }

 private:
  int width_;
  int height_;
  std::vector<uint8_t> pixels_;
};

}  // namespace engine
