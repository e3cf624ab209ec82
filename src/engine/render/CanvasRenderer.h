#pragma once

#include <SDL2/SDL.h>

#include <optional>
#include <vector>

#include "engine/ui/RectTransform.h"

namespace engine {
class Canvas;
class Image;
class Text;
class Transform;
}  // namespace engine

namespace engine::render {

class SpriteLibrary;
class TextRenderer;
class DrawBatch;

// Draws the UI over the scene: world-space canvases first (the farthest first), then the overlay
// canvases, each group by sorting order and, within one order, in hierarchy order; a nested canvas
// that overrides sorting is a layer of its own. Within a canvas parents come before their children
// and earlier siblings before later ones. Images are coloured (or sprite) rectangles showing their
// fill, texts are tinted labels placed by their alignment, masks clip their children to their
// rectangle's screen box, and canvas groups multiply the alpha of everything below them.
class CanvasRenderer {
 public:
  CanvasRenderer(TextRenderer& texts, SpriteLibrary& sprites) : texts_(texts), sprites_(sprites) {}

  // Draws onto a target `height` pixels high (screen points have y up, the target y down).
  void Draw(DrawBatch& batch, int height);

  // Graphics drawn in the last frame.
  int graphicsDrawn() const { return graphicsDrawn_; }

 private:
  struct Layer {
    const Canvas* canvas;
    bool overlay;
    int sortingOrder;
    float distance;
    std::vector<int> path;  // sibling indices from the scene root
  };
  struct Context {
    DrawBatch& batch;
    const Canvas& layer;
    const Canvas& root;
  };

  std::vector<Layer> CollectLayers() const;
  void Walk(Context& context, const Transform& node, const RectTransform::Frame& frame, float alpha,
            std::optional<SDL_Rect> clip);
  void DrawImage(Context& context, const Image& image, const RectTransform::Frame& frame, float alpha);
  void DrawText(Context& context, const Text& text, const RectTransform::Frame& frame, float alpha);
  // Points of the frame's local space as target pixels; false when one lies behind the camera.
  bool ToPixels(const Context& context, const RectTransform::Frame& frame, const std::vector<Vector2>& local,
                std::vector<SDL_FPoint>& pixels) const;

  TextRenderer& texts_;
  SpriteLibrary& sprites_;
  float height_ = 0;
  int graphicsDrawn_ = 0;
  std::vector<SDL_FPoint> pixels_;
  std::vector<SDL_FPoint> uv_;
};

}  // namespace engine::render
