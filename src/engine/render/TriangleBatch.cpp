/*
 * Gathers polygons as indexed triangles that share one texture, blend mode and clip rectangle, and
 * hands them to SDL in a single call. Use and Clip flush before they change that state, because
 * the pending triangles must be drawn with the old one.
 */
#include "engine/render/TriangleBatch.h"

namespace engine::render {
namespace {

bool SameRect(const std::optional<SDL_Rect>& a, const std::optional<SDL_Rect>& b) {
  if (a.has_value() != b.has_value()) return false;
  return !a || (a->x == b->x && a->y == b->y && a->w == b->w && a->h == b->h);
}

}  // namespace

void TriangleBatch::Use(SDL_Texture* texture, bool blend) {
  if (texture == texture_ && blend == blend_) return;
  Flush();
  texture_ = texture;
  blend_ = blend;
}

void TriangleBatch::Clip(std::optional<SDL_Rect> clip) {
  if (SameRect(clip, clip_)) return;
  Flush();
  clip_ = clip;
}

void TriangleBatch::AddFan(std::span<const SDL_FPoint> points, SDL_Color colour, std::span<const SDL_FPoint> uv) {
  if (points.size() < 3) return;
  int first = static_cast<int>(vertices_.size());
  for (std::size_t i = 0; i < points.size(); ++i) {
    vertices_.push_back({points[i], colour, i < uv.size() ? uv[i] : SDL_FPoint{0, 0}});
  }
  // Indices count from the start of the whole batch: four points added after eight vertices give
  // (8, 9, 10) and (8, 10, 11).
  for (int i = 1; i + 1 < static_cast<int>(points.size()); ++i) {
    indices_.insert(indices_.end(), {first, first + i, first + i + 1});
  }
}

void TriangleBatch::Flush() {
  if (indices_.empty()) return;
  SDL_BlendMode mode = blend_ ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE;
  // SDL takes the blend mode from the renderer for untextured geometry and from the texture
  // otherwise, so both are set.
  SDL_SetRenderDrawBlendMode(renderer_, mode);
  if (texture_) SDL_SetTextureBlendMode(texture_, mode);
  SDL_RenderSetClipRect(renderer_, clip_ ? &*clip_ : nullptr);
  SDL_RenderGeometry(renderer_, texture_, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                     static_cast<int>(indices_.size()));
  // The clip is lifted again so that it does not cut what others draw on this renderer.
  SDL_RenderSetClipRect(renderer_, nullptr);
  vertices_.clear();
  indices_.clear();
  ++drawCalls_;
}

}  // namespace engine::render
