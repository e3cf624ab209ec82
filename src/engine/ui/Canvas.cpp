/*
 * Converts between canvas units and screen pixels, and finds the root, sorting order and scale by
 * climbing the hierarchy anew on each call. Overlay canvases are scaled and centred on the screen;
 * world-space ones go through their transform and then one projection shared by all canvases.
 */
#include "engine/ui/Canvas.h"

#include "engine/device/Device.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/FieldReader.h"

namespace engine {
namespace {

Canvas::WorldToScreen& Projection() {
  static Canvas::WorldToScreen projection;
  return projection;
}

// The search starts at the parent because a canvas must not find itself, or the climb in
// rootCanvas would never end.
const Canvas* ParentCanvas(const Canvas& canvas) {
  const Transform* parent = canvas.transform()->parent();
  return parent ? parent->gameObject()->GetComponentInParent<Canvas>() : nullptr;
}

}  // namespace

void Canvas::SetWorldToScreen(WorldToScreen projection) { Projection() = std::move(projection); }

Vector3 Canvas::WorldToScreenPoint(Vector3 world) {
  const WorldToScreen& projection = Projection();
  return projection ? projection(world) : Vector3{world.x, world.y, 0};
}

const Canvas* Canvas::rootCanvas() const {
  const Canvas* root = this;
  for (const Canvas* above = ParentCanvas(*this); above; above = ParentCanvas(*above)) root = above;
  return root;
}

Canvas* Canvas::rootCanvas() { return const_cast<Canvas*>(static_cast<const Canvas*>(this)->rootCanvas()); }

int Canvas::EffectiveSortingOrder() const {
  const Canvas* above = ParentCanvas(*this);
  // A nested canvas of order 9 without the override, under a root of order 5, gives 5.
  return !above || overrideSorting ? sortingOrder : above->EffectiveSortingOrder();
}

float Canvas::scaleFactor() const {
  const Canvas* root = rootCanvas();
  if (root->renderMode == RenderMode::WorldSpace) return 1;
  const CanvasScaler* scaler = root->GetComponent<CanvasScaler>();
  return scaler ? scaler->ComputeScaleFactor() : 1;
}

RectTransform::Frame Canvas::rootFrame() const {
  if (renderMode == RenderMode::ScreenSpaceOverlay) {
    float scale = scaleFactor();
    // In canvas units: a 1500 x 2668 screen at scale 2 gives 750 x 1334, with its corner at (-375,
    // -667).
    Vector2 size{static_cast<float>(Screen::width) / scale, static_cast<float>(Screen::height) / scale};
    return {Affine2{}, Rect(-size.x / 2, -size.y / 2, size.x, size.y)};
  }
  RectTransform defaults;
  const RectTransform* own = GetComponent<RectTransform>();
  const RectTransform& shape = own ? *own : defaults;
  // The pivot lands on the origin: a size of 200 x 100 with pivot (0.5, 0.5) starts at (-100,
  // -50).
  Vector2 size = shape.sizeDelta;
  return {Affine2{}, Rect(-shape.pivot.x * size.x, -shape.pivot.y * size.y, size.x, size.y)};
}

std::optional<Vector3> Canvas::CanvasToScreen(Vector2 canvasPoint) const {
  if (renderMode == RenderMode::ScreenSpaceOverlay) {
    float scale = scaleFactor();
    return Vector3{canvasPoint.x * scale + static_cast<float>(Screen::width) / 2,
                   canvasPoint.y * scale + static_cast<float>(Screen::height) / 2, 0};
  }
  Vector3 screen = WorldToScreenPoint(transform()->TransformPoint({canvasPoint.x, canvasPoint.y, 0}));
  // Depth 0 must pass, as the default projection gives it to every point.
  if (screen.z < 0) return std::nullopt;
  return screen;
}

void Canvas::Deserialize(const nlohmann::json& fields) {
  FieldReader::Enum(fields, "renderMode", {"ScreenSpaceOverlay", "WorldSpace"}, renderMode);
  FieldReader::Int(fields, "sortingOrder", sortingOrder);
  FieldReader::Bool(fields, "overrideSorting", overrideSorting);
}

RW_REGISTER_COMPONENT(Canvas);

}  // namespace engine
