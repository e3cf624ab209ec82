#pragma once

#include <SDL2/SDL.h>

#include <optional>
#include <span>
#include <vector>

#include "engine/render/SpanFiller.h"

namespace engine::render {

// Collects what a frame draws, in order, and hands it to SDL's renderer in as few calls as the
// state allows: a change of texture, blending or clip rectangle sends what came before first.
// Polygons are fans around their first point. On the accelerated renderer they go out as
// triangles (SDL_RenderGeometry). SDL's software renderer fills a triangle by testing every pixel
// of its bounding box and a flat rectangle through a queue of commands, both too slow for a
// world of thousands of faces, so given the surface it draws on (`direct`), flat polygons are
// filled straight into its pixels, and a textured axis-aligned rectangle is copied instead of
// mapped. The renderer's queue is flushed before each direct fill, so the order holds.
class DrawBatch {
 public:
  DrawBatch(SDL_Renderer* renderer, SDL_Surface* direct);
  ~DrawBatch() { Flush(); }
  DrawBatch(const DrawBatch&) = delete;
  DrawBatch& operator=(const DrawBatch&) = delete;

  // The clip rectangle for what follows; none draws on the whole target.
  void Clip(std::optional<SDL_Rect> clip);

  // A polygon in one colour; blended when the colour is not opaque.
  void AddFan(std::span<const SDL_FPoint> points, SDL_Color colour, bool convex);
  // A polygon showing a texture, each point at its texture coordinates, tinted and blended.
  void AddTexturedFan(std::span<const SDL_FPoint> points, std::span<const SDL_FPoint> uv,
                      SDL_Texture* texture, SDL_Color tint);
  void Flush();

 private:
  bool CopyRectangle(std::span<const SDL_FPoint> points, std::span<const SDL_FPoint> uv, SDL_Texture* texture,
                     SDL_Color tint);
  void AddTriangles(std::span<const SDL_FPoint> points, std::span<const SDL_FPoint> uv, SDL_Color colour);
  void Expect(SDL_Texture* texture, bool blend);
  // Before pixels are written directly: the renderer's work goes first.
  void SettleRenderer();

  SDL_Renderer* renderer_;
  std::optional<SpanFiller> direct_;
  std::optional<SDL_Rect> clip_;

  SDL_Texture* texture_ = nullptr;
  bool blend_ = false;
  bool rendererBusy_ = true;  // the renderer may hold commands not yet carried out
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
};

}  // namespace engine::render
