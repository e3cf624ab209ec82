/*
 * Draws the scene's canvases into a batch, back to front. Draw gathers the canvases that sort on
 * their own as layers, orders them, and walks the hierarchy below each one, handing alpha and clip
 * down by value so that siblings do not affect each other. Images and texts met on the way become
 * fans of target pixels. Draw must set height_ before the walk, because the clip boxes and the
 * pixel conversion use it to flip y. The image and text paths share pixels_ and uv_ as scratch
 * space, refilled for each graphic.
 */
#include "engine/render/CanvasRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_map>

#include "engine/render/DrawBatch.h"
#include "engine/render/ImageFill.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/TextRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"

namespace engine::render {
namespace {

// Adding 0.5 before the cast rounds to nearest instead of cutting off: 0.5 becomes 128. The clamp
// comes first because a value outside 0 to 1 would not fit a byte.
Uint8 Channel(float value) { return static_cast<Uint8>(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f); }

SDL_Color ToColour(Color c, float alpha) {
  return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a * alpha)};
}

bool Clips(const GameObject& object) {
  const Mask* mask = object.GetComponent<Mask>();
  const RectMask2D* rectMask = object.GetComponent<RectMask2D>();
  return (mask && mask->isActiveAndEnabled()) || (rectMask && rectMask->isActiveAndEnabled());
}

// A canvas is drawn when it and every canvas above it are enabled.
bool Drawn(const Canvas& canvas) {
  if (!canvas.isActiveAndEnabled()) return false;
  // Testing enabled() is enough for the ancestors: CollectLayers has already dropped objects that
  // are not active in the hierarchy.
  for (const Transform* t = canvas.transform()->parent(); t; t = t->parent()) {
    for (const Canvas* above : t->gameObject()->GetComponents<Canvas>()) {
      if (!above->enabled()) return false;
    }
  }
  return true;
}

// Lists sibling indices from the root down, so that comparing two paths gives depth-first order.
// {2, 0} sorts before its child {2, 0, 3}, which sorts before {2, 1}. Roots take their index from
// the map, since the loop stops at the node without a parent.
std::vector<int> HierarchyPath(const Transform& transform,
                               const std::unordered_map<const GameObject*, int>& roots) {
  std::vector<int> path;
  const Transform* t = &transform;
  for (; t->parent(); t = t->parent()) path.push_back(t->GetSiblingIndex());
  auto it = roots.find(t->gameObject());
  path.push_back(it == roots.end() ? 0 : it->second);
  std::reverse(path.begin(), path.end());
  return path;
}

// Must stay a strict ordering for the sort. Overlays come last and so end up on top; within a
// group the sorting order decides, then for the others the farther canvas goes first, and the
// hierarchy path settles what is left.
bool DrawnEarlier(const auto& a, const auto& b) {
  if (a.overlay != b.overlay) return !a.overlay;
  if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
  if (!a.overlay && a.distance != b.distance) return a.distance > b.distance;
  return a.path < b.path;
}

// Relies on the anchors being numbered row by row, three to a row: value 5 is column 2 (right)
// here and row 1 (middle) in DrawText.
TextRenderer::Align HorizontalOf(TextAnchor anchor) {
  switch (static_cast<int>(anchor) % 3) {
    case 1:
      return TextRenderer::Align::Center;
    case 2:
      return TextRenderer::Align::Right;
    default:
      return TextRenderer::Align::Left;
  }
}

}  // namespace

std::vector<CanvasRenderer::Layer> CanvasRenderer::CollectLayers() const {
  const Scene& scene = Scene::Current();
  std::unordered_map<const GameObject*, int> roots;
  std::vector<GameObject*> rootObjects = scene.RootObjects();
  for (std::size_t i = 0; i < rootObjects.size(); ++i) roots.emplace(rootObjects[i], static_cast<int>(i));

  std::vector<Layer> layers;
  for (const auto& object : scene.objects()) {
    if (object->IsDestroyed() || !object->activeInHierarchy()) continue;
    for (const Canvas* canvas : object->GetComponents<Canvas>()) {
      if (!(canvas->isRootCanvas() || canvas->overrideSorting) || !Drawn(*canvas)) continue;
      float distance = 0;
      if (!canvas->isScreenSpace()) {
        std::optional<RectTransform::Frame> frame = RectTransform::CanvasFrameOf(*canvas->transform());
        // The depth of the frame's local origin stands for the whole canvas, so large or tilted
        // canvases that cross are still ordered as wholes.
        std::optional<Vector3> screen =
            frame ? canvas->rootCanvas()->CanvasToScreen(frame->toCanvas.Apply({0, 0})) : std::nullopt;
        if (!screen) continue;  // behind the camera
        distance = screen->z;
      }
      layers.push_back({canvas, canvas->isScreenSpace(), canvas->EffectiveSortingOrder(), distance,
                        HierarchyPath(*canvas->transform(), roots)});
    }
  }
  // Canvases on one object have equal paths; the stable sort keeps them in component order when
  // all else ties.
  std::stable_sort(layers.begin(), layers.end(),
                   [](const Layer& a, const Layer& b) { return DrawnEarlier(a, b); });
  return layers;
}

void CanvasRenderer::Draw(DrawBatch& batch, int height) {
  height_ = static_cast<float>(height);
  graphicsDrawn_ = 0;
  for (const Layer& layer : CollectLayers()) {
    const Transform& start = *layer.canvas->transform();
    std::optional<RectTransform::Frame> frame = RectTransform::CanvasFrameOf(start);
    if (!frame) continue;
    Context context{batch, *layer.canvas, *layer.canvas->rootCanvas()};
    // Alpha starts from the parent because Walk applies the groups on the start node itself;
    // starting from the node would count them twice. The empty clip means a layer is not cut by
    // masks above its canvas.
    Walk(context, start, *frame, CanvasGroup::AlphaAt(start.parent()), std::nullopt);
  }
  // The last clip set during the walk would otherwise remain on the batch.
  batch.Clip(std::nullopt);
  batch.Flush();
}

void CanvasRenderer::Walk(Context& context, const Transform& node, const RectTransform::Frame& frame,
                          float alpha, std::optional<SDL_Rect> clip) {
  const GameObject& object = *node.gameObject();
  // The node's own flag is enough, as the walk does not descend below an inactive parent.
  if (!object.activeSelf() || object.IsDestroyed()) return;
  if (&node != context.layer.transform()) {
    // A nested canvas that sorts itself is its own layer; a disabled one hides what it holds.
    if (const Canvas* nested = object.GetComponent<Canvas>();
        nested && (!nested->enabled() || nested->overrideSorting))
      return;
  }
  // An inherited 0.5 and a group of 0.5 give 0.25, or 0.5 when the group ignores its parents.
  for (const CanvasGroup* group : object.GetComponents<CanvasGroup>()) {
    alpha = group->ignoreParentGroups ? group->alpha : alpha * group->alpha;
  }

  const Mask* mask = object.GetComponent<Mask>();
  bool showOwnGraphic = !(mask && mask->isActiveAndEnabled() && !mask->showMaskGraphic);
  if (showOwnGraphic) {
    // Set again for every node, since a sibling's subtree may have left another clip on the batch.
    // The node's own mask is not in it yet: it cuts the children, not its own graphic.
    context.batch.Clip(clip);
    for (const Graphic* graphic : object.GetComponents<Graphic>()) {
      if (!graphic->isActiveAndEnabled()) continue;
      if (auto* image = dynamic_cast<const Image*>(graphic)) DrawImage(context, *image, frame, alpha);
      if (auto* text = dynamic_cast<const Text*>(graphic)) DrawText(context, *text, frame, alpha);
    }
  }

  // The clip is the upright bounding box of the rectangle on screen, so a rotated mask lets
  // through more than its own outline, and the shape of a mask's image plays no part.
  if (Clips(object)) {
    std::optional<std::array<Vector3, 4>> quad = RectTransform::ScreenCorners(context.root, frame);
    if (!quad) return;
    float left = (*quad)[0].x, right = left, top = height_ - (*quad)[0].y, bottom = top;
    for (const Vector3& corner : *quad) {
      left = std::min(left, corner.x);
      right = std::max(right, corner.x);
      top = std::min(top, height_ - corner.y);
      bottom = std::max(bottom, height_ - corner.y);
    }
    // Edges round outwards so that partly covered pixels stay in: 10.2 to 20.1 gives x 10 and
    // width 11.
    SDL_Rect box{static_cast<int>(std::floor(left)), static_cast<int>(std::floor(top)), 0, 0};
    box.w = static_cast<int>(std::ceil(right)) - box.x;
    box.h = static_cast<int>(std::ceil(bottom)) - box.y;
    SDL_Rect inside;
    bool empty =
        clip ? SDL_IntersectRect(&*clip, &box, &inside) == SDL_FALSE : SDL_RectEmpty(&box) == SDL_TRUE;
    // Nothing below can show, so the whole subtree is skipped.
    if (empty) return;
    clip = clip ? inside : box;
  }
  // Children follow their parent's graphics and go in list order, so later siblings cover earlier
  // ones.
  for (const Transform* child : node.children()) {
    Walk(context, *child, RectTransform::ChildFrame(frame, *child), alpha, clip);
  }
}

// All or nothing: when one point has no screen position the result is false, and `pixels` may hold
// only the points before it, so callers must drop the graphic.
bool CanvasRenderer::ToPixels(const Context& context, const RectTransform::Frame& frame,
                              const std::vector<Vector2>& local, std::vector<SDL_FPoint>& pixels) const {
  pixels.clear();
  for (Vector2 point : local) {
    std::optional<Vector3> screen = context.root.CanvasToScreen(frame.toCanvas.Apply(point));
    if (!screen) return false;
    pixels.push_back({screen->x, height_ - screen->y});
  }
  return true;
}

void CanvasRenderer::DrawImage(Context& context, const Image& image, const RectTransform::Frame& frame,
                               float alpha) {
  SDL_Color colour = ToColour(image.color, alpha);
  if (colour.a == 0) return;
  std::vector<Vector2> polygon = FilledPolygon(image, frame.rect);
  if (polygon.size() < 3 || !ToPixels(context, frame, polygon, pixels_)) return;
  SDL_Texture* texture = sprites_.Find(image);
  uv_.clear();
  if (texture) {
    const Rect& r = frame.rect;
    for (Vector2 p : polygon) {
      // Texture v runs downwards while the rectangle's y runs up, hence the 1 minus. A partly
      // filled image keeps the coordinates of the full rectangle, so the fill cuts the picture
      // instead of squeezing it. A side without length gets 0, which avoids dividing by zero.
      uv_.push_back({r.width > 0 ? (p.x - r.x) / r.width : 0, r.height > 0 ? 1 - (p.y - r.y) / r.height : 0});
    }
  }
  if (texture) {
    context.batch.AddTexturedFan(pixels_, uv_, texture, colour);
  } else {
    // Rectangles are convex; a radial fill need not be.
    context.batch.AddFan(pixels_, colour, polygon.size() == 4);
  }
  ++graphicsDrawn_;
}

// Lays the text out at its size in target pixels, then converts the label's size back to rectangle
// units, so that its quad follows the canvas's rotation and perspective. A 200 unit wide rectangle
// shown 300 pixels wide has `across` 1.5, and a 150 pixel label takes up 100 units.
void CanvasRenderer::DrawText(Context& context, const Text& text, const RectTransform::Frame& frame,
                              float alpha) {
  SDL_Color colour = ToColour(text.color, alpha);
  const Rect& r = frame.rect;
  if (colour.a == 0 || text.text.empty() || !texts_.hasFont() || r.width <= 0 || r.height <= 0) return;
  std::optional<std::array<Vector3, 4>> quad = RectTransform::ScreenCorners(context.root, frame);
  if (!quad) return;
  // Target pixels per unit of the rectangle, across and up.
  auto length = [](Vector3 a, Vector3 b) { return Vector2::Distance({a.x, a.y}, {b.x, b.y}); };
  float across = length((*quad)[0], (*quad)[3]) / r.width;
  float up = length((*quad)[0], (*quad)[1]) / r.height;
  if (across <= 0 || up <= 0) return;

  int wrap = std::max(1, static_cast<int>(std::lround(r.width * across)));
  int size = static_cast<int>(std::lround(static_cast<float>(text.fontSize) * up));
  if (text.resizeTextForBestFit) {
    // The limits are scaled like the font size, because the fit is made in pixels; the result
    // replaces the size worked out above.
    size = texts_.BestFit(text.text,
                          static_cast<int>(std::lround(static_cast<float>(text.resizeTextMinSize) * up)),
                          static_cast<int>(std::lround(static_cast<float>(text.resizeTextMaxSize) * up)),
                          wrap, static_cast<int>(std::lround(r.height * up)));
  }
  if (size < 1) return;
  TextRenderer::Align align = HorizontalOf(text.alignment);
  const TextRenderer::Label* label = texts_.Layout(text.text, size, wrap, align);
  if (!label) return;

  float width = static_cast<float>(label->width) / across;
  float height = static_cast<float>(label->height) / up;
  float left = align == TextRenderer::Align::Left     ? r.xMin()
               : align == TextRenderer::Align::Center ? r.center().x - width / 2
                                                      : r.xMax() - width;
  int row = static_cast<int>(text.alignment) / 3;
  // Only the top edge is chosen; the bottom follows from the height. In a rectangle from 0 to 100,
  // a label 40 high in the middle row runs from 30 to 70. One taller than the rectangle sticks
  // out, as nothing here cuts it.
  float top = row == 0 ? r.yMax() : row == 1 ? r.center().y + height / 2 : r.yMin() + height;
  std::vector<Vector2> corners{
      {left, top - height}, {left, top}, {left + width, top}, {left + width, top - height}};
  if (!ToPixels(context, frame, corners, pixels_)) return;
  // Must match the order of `corners`: bottom left, top left, top right, bottom right, with v 0 at
  // the top of the texture.
  uv_.assign({{0, 1}, {0, 0}, {1, 0}, {1, 1}});
  context.batch.AddTexturedFan(pixels_, uv_, label->texture, colour);
  ++graphicsDrawn_;
}

}  // namespace engine::render
