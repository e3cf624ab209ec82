/*
 * Triangles gather in one vertex list and one index list that share a single texture, blend mode
 * and clip rectangle, and Flush sends them as one SDL_RenderGeometry call. Clip and Expect flush
 * before they change that shared state, so waiting triangles are drawn under the state they were
 * added with. With a direct surface, flat fans bypass the lists and write pixels once
 * SettleRenderer has emptied both the lists and SDL's queue. Textured fans still go through the
 * renderer, as a copy when CopyRectangle accepts them and as triangles otherwise.
 */
#include "engine/render/DrawBatch.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine::render {
namespace {

// Coordinates closer than this count as equal, so float rounding does not push a straight
// rectangle onto the triangle path.
constexpr float kAligned = 0.01f;  // pixels

bool SameRect(const std::optional<SDL_Rect>& a, const std::optional<SDL_Rect>& b) {
  if (a.has_value() != b.has_value()) return false;
  return !a || (a->x == b->x && a->y == b->y && a->w == b->w && a->h == b->h);
}

}  // namespace

DrawBatch::DrawBatch(SDL_Renderer* renderer, SDL_Surface* direct)
    : renderer_(renderer), direct_(SpanFiller::For(direct)) {}

void DrawBatch::Clip(std::optional<SDL_Rect> clip) {
  if (SameRect(clip, clip_)) return;
  Flush();
  clip_ = clip;
}

void DrawBatch::Expect(SDL_Texture* texture, bool blend) {
  if (texture == texture_ && blend == blend_) return;
  Flush();
  texture_ = texture;
  blend_ = blend;
}

void DrawBatch::SettleRenderer() {
  Flush();
  // In a run of direct fills only the first pays for the SDL flush. The flag starts out true, so
  // commands queued before the batch existed, such as a clear, are carried out before the first
  // pixels are written.
  if (!rendererBusy_) return;
  SDL_RenderFlush(renderer_);
  rendererBusy_ = false;
}

void DrawBatch::AddFan(std::span<const SDL_FPoint> points, SDL_Color colour, bool convex) {
  if (points.size() < 3) return;
  if (!direct_) {
    Expect(nullptr, colour.a < 255);
    AddTriangles(points, {}, colour);
    return;
  }
  SettleRenderer();
  const SDL_Rect* clip = clip_ ? &*clip_ : nullptr;
  if (convex) {
    direct_->Fill(points, colour, clip);
    return;
  }
  // Split around point 0: five points give the triangles (0,1,2), (0,2,3) and (0,3,4).
  for (std::size_t i = 1; i + 1 < points.size(); ++i) {
    direct_->Fill(std::array{points[0], points[i], points[i + 1]}, colour, clip);
  }
}

void DrawBatch::AddTexturedFan(std::span<const SDL_FPoint> points, std::span<const SDL_FPoint> uv,
                               SDL_Texture* texture, SDL_Color tint) {
  if (points.size() < 3 || uv.size() != points.size()) return;
  if (direct_ && CopyRectangle(points, uv, texture, tint)) return;
  Expect(texture, true);
  AddTriangles(points, uv, tint);
}

void DrawBatch::AddTriangles(std::span<const SDL_FPoint> points, std::span<const SDL_FPoint> uv,
                             SDL_Color colour) {
  // Indices count from the start of the shared list: a quad added while 10 vertices wait gets
  // 10,11,12 and 10,12,13.
  int first = static_cast<int>(vertices_.size());
  for (std::size_t i = 0; i < points.size(); ++i) {
    vertices_.push_back({points[i], colour, i < uv.size() ? uv[i] : SDL_FPoint{0, 0}});
  }
  for (int i = 1; i + 1 < static_cast<int>(points.size()); ++i) {
    indices_.insert(indices_.end(), {first, first + i, first + i + 1});
  }
}

// True means the fan is dealt with; false leaves it to the caller to draw as triangles, with
// nothing flushed or changed yet.
bool DrawBatch::CopyRectangle(std::span<const SDL_FPoint> points, std::span<const SDL_FPoint> uv,
                              SDL_Texture* texture, SDL_Color tint) {
  if (points.size() != 4) return false;
  // Axis-aligned: every corner shares its x with one neighbour and its y with the other.
  for (std::size_t i = 0; i < 4; ++i) {
    const SDL_FPoint& p = points[i];
    const SDL_FPoint& next = points[(i + 1) % 4];
    const SDL_FPoint& previous = points[(i + 3) % 4];
    bool sharesX = std::fabs(p.x - next.x) < kAligned && std::fabs(p.y - previous.y) < kAligned;
    bool sharesY = std::fabs(p.y - next.y) < kAligned && std::fabs(p.x - previous.x) < kAligned;
    if (!sharesX && !sharesY) return false;
  }
  // Not turned or mirrored: texture coordinates grow with x and y.
  std::size_t low = 0, high = 0;
  // The smallest and largest x + y find the top-left and bottom-right corners, whichever corner
  // the fan starts at.
  for (std::size_t i = 1; i < 4; ++i) {
    if (points[i].x + points[i].y < points[low].x + points[low].y) low = i;
    if (points[i].x + points[i].y > points[high].x + points[high].y) high = i;
  }
  // For a 10 by 20 rectangle at (0,0), corner (10,0) is right but not lower, so it must carry the
  // high u and the low v. A quarter turn fails here, a mirrored image at the check after the loop.
  for (std::size_t i = 0; i < 4; ++i) {
    bool rightHalf = points[i].x > points[low].x + kAligned;
    bool lowerHalf = points[i].y > points[low].y + kAligned;
    if (uv[i].x != (rightHalf ? uv[high].x : uv[low].x) || uv[i].y != (lowerHalf ? uv[high].y : uv[low].y)) {
      return false;
    }
  }
  if (uv[high].x <= uv[low].x || uv[high].y <= uv[low].y) return false;
  int width = 0, height = 0;
  SDL_QueryTexture(texture, nullptr, nullptr, &width, &height);
  // Both edges are rounded and the size is their difference, so regions sharing an edge coordinate
  // meet exactly. In a texture 64 wide, u from 0.25 to 0.5 gives x 16 and width 16.
  SDL_Rect source{static_cast<int>(std::lround(uv[low].x * static_cast<float>(width))),
                  static_cast<int>(std::lround(uv[low].y * static_cast<float>(height))), 0, 0};
  source.w = static_cast<int>(std::lround(uv[high].x * static_cast<float>(width))) - source.x;
  source.h = static_cast<int>(std::lround(uv[high].y * static_cast<float>(height))) - source.y;
  if (source.w <= 0 || source.h <= 0) return true;
  SDL_FRect target{points[low].x, points[low].y, points[high].x - points[low].x,
                   points[high].y - points[low].y};
  // The copy skips the lists, so waiting triangles must go out first to keep the drawing order.
  Flush();
  SDL_RenderSetClipRect(renderer_, clip_ ? &*clip_ : nullptr);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
  SDL_SetTextureAlphaMod(texture, tint.a);
  SDL_RenderCopyF(renderer_, texture, &source, &target);
  rendererBusy_ = true;
  // The modulation is stored in the texture, so without this reset the tint would carry over to
  // its next copy.
  SDL_SetTextureColorMod(texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(texture, 255);
  SDL_RenderSetClipRect(renderer_, nullptr);
  return true;
}

void DrawBatch::Flush() {
  if (indices_.empty()) return;
  SDL_BlendMode mode = blend_ ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE;
  SDL_RenderSetClipRect(renderer_, clip_ ? &*clip_ : nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, mode);
  if (texture_) SDL_SetTextureBlendMode(texture_, mode);
  SDL_RenderGeometry(renderer_, texture_, vertices_.data(), static_cast<int>(vertices_.size()),
                     indices_.data(), static_cast<int>(indices_.size()));
  SDL_RenderSetClipRect(renderer_, nullptr);
  vertices_.clear();
  indices_.clear();
  rendererBusy_ = true;
}

}  // namespace engine::render
