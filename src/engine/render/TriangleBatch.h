#pragma once

#include <SDL2/SDL.h>

#include <optional>
#include <span>
#include <vector>

namespace engine::render {

// Collects triangles for SDL_RenderGeometry and draws them in as few calls as the state allows: a
// change of texture, blending or clip rectangle draws what came before first, so the drawing order
// is kept.
class TriangleBatch {
 public:
  explicit TriangleBatch(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~TriangleBatch() { Flush(); }
  TriangleBatch(const TriangleBatch&) = delete;
  TriangleBatch& operator=(const TriangleBatch&) = delete;

  // Texture (null: flat colour) and blending for what follows.
  void Use(SDL_Texture* texture, bool blend);
  // The clip rectangle for what follows; none draws on the whole target.
  void Clip(std::optional<SDL_Rect> clip);

  // A polygon that is a fan around its first point, in one colour; `uv` gives each point's
  // texture coordinates when a texture is in use.
  void AddFan(std::span<const SDL_FPoint> points, SDL_Color colour, std::span<const SDL_FPoint> uv = {});
  void Flush();

  int drawCalls() const { return drawCalls_; }

 private:
  SDL_Renderer* renderer_;
  SDL_Texture* texture_ = nullptr;
  bool blend_ = false;
  std::optional<SDL_Rect> clip_;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  int drawCalls_ = 0;
};

}  // namespace engine::render
