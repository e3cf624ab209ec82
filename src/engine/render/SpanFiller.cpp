#include "engine/render/SpanFiller.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace engine::render {
namespace {

// Far enough outside any surface; keeps the pixel numbers within int.
constexpr float kFarOutside = 1e7f;

// The first pixel whose centre lies at or past `edge`.
int FirstCovered(float edge) {
  return static_cast<int>(std::ceil(std::clamp(edge, -kFarOutside, kFarOutside) - 0.5f));
}

// One side of a convex polygon, walked down row by row: the edges from its top corner to its
// bottom corner going one way round. Each edge is taken from its upper end, so a neighbour that
// shares it cuts it at the same x.
class Chain {
 public:
  Chain(std::span<const SDL_FPoint> polygon, std::size_t top, std::size_t bottom, std::size_t step)
      : polygon_(polygon), at_(top), bottom_(bottom), step_(step) {
    Next();
  }

  // The side's x at height y; rows must come in order from the top. None past the bottom.
  std::optional<float> At(float y) {
    while (y >= lower_ && at_ != bottom_) Next();
    if (y < upper_ || y >= lower_) return std::nullopt;
    return x_ + slope_ * (y - upper_);
  }

 private:
  void Next() {
    const SDL_FPoint& a = polygon_[at_];
    at_ = (at_ + step_) % polygon_.size();
    const SDL_FPoint& b = polygon_[at_];
    upper_ = a.y;
    lower_ = b.y;
    x_ = a.x;
    slope_ = b.y > a.y ? (b.x - a.x) / (b.y - a.y) : 0;
  }

  std::span<const SDL_FPoint> polygon_;
  std::size_t at_, bottom_, step_;
  float upper_ = 0, lower_ = 0, x_ = 0, slope_ = 0;
};

}  // namespace

std::optional<SpanFiller> SpanFiller::For(SDL_Surface* surface) {
  if (!surface || !surface->format || surface->format->BytesPerPixel != 4 || SDL_MUSTLOCK(surface)) {
    return std::nullopt;
  }
  const SDL_PixelFormat& f = *surface->format;
  std::array<Uint8, 3> shifts{f.Rshift, f.Gshift, f.Bshift};
  std::sort(shifts.begin(), shifts.end());
  bool bytes = f.Rloss == 0 && f.Gloss == 0 && f.Bloss == 0 && shifts == std::array<Uint8, 3>{0, 8, 16};
  if (!bytes) return std::nullopt;
  return SpanFiller(surface);
}

void SpanFiller::FillRow(int row, int from, int to, uint32_t pixel, uint32_t alpha) const {
  auto* out =
      reinterpret_cast<uint32_t*>(static_cast<Uint8*>(surface_->pixels) + row * surface_->pitch) + from;
  auto count = static_cast<std::size_t>(to - from);
  if (alpha >= 255) {
    std::fill_n(out, count, pixel);
    return;
  }
  // Two pixels at a time, each as two pairs of bytes in 16-bit lanes, weighted out of 256.
  constexpr uint64_t kLanes = 0x00FF00FF00FF00FFull;
  uint64_t weight = alpha + (alpha >> 7);
  uint64_t keep = 256 - weight;
  uint64_t twice = static_cast<uint64_t>(pixel) << 32 | pixel;
  uint64_t low = (twice & kLanes) * weight;
  uint64_t high = ((twice >> 8) & kLanes) * weight;
  auto blend = [&](uint64_t under) {
    uint64_t lowBytes = (((under & kLanes) * keep + low) >> 8) & kLanes;
    uint64_t highBytes = ((((under >> 8) & kLanes) * keep + high) >> 8) & kLanes;
    return lowBytes | highBytes << 8;
  };
  std::size_t i = 0;
  for (; i + 2 <= count; i += 2) {
    uint64_t under;
    std::memcpy(&under, out + i, sizeof under);
    uint64_t blended = blend(under);
    std::memcpy(out + i, &blended, sizeof blended);
  }
  if (i < count) out[i] = static_cast<uint32_t>(blend(out[i]));
}

void SpanFiller::Fill(std::span<const SDL_FPoint> polygon, SDL_Color colour, const SDL_Rect* clip) const {
  std::size_t n = polygon.size();
  if (n < 3 || colour.a == 0) return;
  for (const SDL_FPoint& p : polygon) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
  }
  SDL_Rect bounds{0, 0, surface_->w, surface_->h};
  if (clip && !SDL_IntersectRect(clip, &bounds, &bounds)) return;

  std::size_t topIndex = 0, bottomIndex = 0;
  for (std::size_t i = 1; i < n; ++i) {
    if (polygon[i].y < polygon[topIndex].y) topIndex = i;
    if (polygon[i].y > polygon[bottomIndex].y) bottomIndex = i;
  }
  // The two chains of edges from the top corner down to the bottom one, one each way round.
  Chain forward(polygon, topIndex, bottomIndex, 1);
  Chain backward(polygon, topIndex, bottomIndex, n - 1);
  uint32_t pixel = SDL_MapRGB(surface_->format, colour.r, colour.g, colour.b);
  int firstRow = std::max(bounds.y, FirstCovered(polygon[topIndex].y));
  int endRow = std::min(bounds.y + bounds.h, FirstCovered(polygon[bottomIndex].y));
  for (int row = firstRow; row < endRow; ++row) {
    float centre = static_cast<float>(row) + 0.5f;
    std::optional<float> a = forward.At(centre), b = backward.At(centre);
    if (!a || !b) continue;
    int from = std::max(bounds.x, FirstCovered(std::min(*a, *b)));
    int to = std::min(bounds.x + bounds.w, FirstCovered(std::max(*a, *b)));
    if (to > from) FillRow(row, from, to, pixel, colour.a);
  }
}

}  // namespace engine::render
