#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
#include <optional>
#include <span>

namespace engine::render {

// Fills convex polygons straight into the pixels of a 32-bit surface (the window surface SDL's
// software renderer draws on), one row of pixels at a time: a pixel is filled when its centre
// lies inside, edges included on the left and top only, so polygons that share an edge share no
// pixel. Colours that are not opaque are blended over what is there.
class SpanFiller {
 public:
  // None unless the surface holds 32-bit pixels with 8-bit red, green and blue in its low three bytes.
  static std::optional<SpanFiller> For(SDL_Surface* surface);

  // The polygon in surface pixels (y down), cut to `clip` when given.
  void Fill(std::span<const SDL_FPoint> convexPolygon, SDL_Color colour, const SDL_Rect* clip) const;

 private:
  explicit SpanFiller(SDL_Surface* surface) : surface_(surface) {}
  void FillRow(int row, int from, int to, uint32_t pixel, uint32_t alpha) const;

  SDL_Surface* surface_;
};

}  // namespace engine::render
