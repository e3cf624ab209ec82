/*
 * Works out where UI elements lie by composing frames from the root canvas down to the element.
 * ChildFrame does one step, from a parent's frame to a child's; CanvasFrameOf finds the root and
 * chains the steps. Corners, screen boxes and hit tests build on that frame, and the root canvas
 * maps it to pixels. Frames are computed afresh at each call, so a changed anchor or Transform
 * shows at once; what is kept between calls is the element's own canvas.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FieldReader.h"

namespace engine {
namespace {

Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }

Vector2 LerpUnclamped(Vector2 a, Vector2 b, Vector2 t) {
  return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y};
}

// The order matters: callers take 0 as bottom-left, 1 as top-left and 3 as bottom-right.
std::array<Vector2, 4> Corners(const Rect& r) {
  return {Vector2{r.xMin(), r.yMin()}, Vector2{r.xMin(), r.yMax()}, Vector2{r.xMax(), r.yMax()},
          Vector2{r.xMax(), r.yMin()}};
}

// The topmost object with a canvas at or above `object`.
const Transform* RootCanvasTransform(const Transform& object) {
  const Transform* found = nullptr;
  for (const Transform* t = &object; t; t = t->parent()) {
    // The climb goes on past a canvas it finds, so a nested canvas is laid out as a child of the
    // outermost one.
    if (t->GetComponent<Canvas>()) found = t;
  }
  return found;
}

// The frame of `object`, a descendant of the root canvas at `root` or that root itself, built from
// the root down by recursion rather than in a list, so that laying out a frame allocates nothing.
RectTransform::Frame FrameUnder(const Transform& root, const Transform& object) {
  if (&object == &root) return root.GetComponent<Canvas>()->rootFrame();
  return RectTransform::ChildFrame(FrameUnder(root, *object.parent()), object);
}

}  // namespace

RectTransform::Frame RectTransform::ChildFrame(const Frame& parent, const Transform& child) {
  const RectTransform* own = child.GetComponent<RectTransform>();
  Vector2 lo = own ? own->anchorMin : Vector2{0, 0};
  Vector2 hi = own ? own->anchorMax : Vector2{1, 1};
  Vector2 pivotAt = own ? own->pivot : Vector2{0.5f, 0.5f};
  Vector2 anchored = own ? own->anchoredPosition : Vector2{};
  Vector2 delta = own ? own->sizeDelta : Vector2{};

  const Rect& p = parent.rect;
  // In a parent 400 wide, anchors at 0.25 and 0.75 span 200, and a sizeDelta of -20 leaves 180.
  Vector2 size = Scale(hi - lo, p.size()) + delta;
  // Starts from p.min() because the parent's rectangle is relative to its own pivot: with that
  // pivot centred and the width 400, min is -200, and an anchor fraction of 0.5 lands on 0.
  Vector2 anchorPoint = p.min() + Scale(LerpUnclamped(lo, hi, pivotAt), p.size());
  Vector3 offset = child.localPosition();
  Vector2 origin = anchorPoint + anchored + Vector2{offset.x, offset.y};

  Quaternion rotation = child.localRotation();
  Vector3 scale = child.localScale();
  // The scaled axes are turned in 3D and then lose their z, so a turn about x or y shows as a
  // narrowing: 60 degrees about y halves the width.
  Vector3 xAxis = rotation * Vector3{scale.x, 0, 0};
  Vector3 yAxis = rotation * Vector3{0, scale.y, 0};
  Affine2 local{xAxis.x, yAxis.x, xAxis.y, yAxis.y, origin.x, origin.y};

  // The local origin is the pivot, which makes the map's scale and rotation act about it; a width
  // of 180 with a centred pivot starts at -90.
  return {parent.toCanvas * local, Rect(-pivotAt.x * size.x, -pivotAt.y * size.y, size.x, size.y)};
}

std::optional<RectTransform::Frame> RectTransform::CanvasFrameOf(const Transform& object) {
  const Transform* root = RootCanvasTransform(object);
  if (!root) return std::nullopt;
  return FrameUnder(*root, object);
}

std::optional<std::array<Vector3, 4>> RectTransform::ScreenCorners(const Canvas& rootCanvas,
                                                                   const Frame& frame) {
  std::array<Vector3, 4> screen;
  std::array<Vector2, 4> local = Corners(frame.rect);
  for (std::size_t i = 0; i < 4; ++i) {
    std::optional<Vector3> point = rootCanvas.CanvasToScreen(frame.toCanvas.Apply(local[i]));
    // One corner without a screen point voids the whole quadrilateral.
    if (!point) return std::nullopt;
    screen[i] = *point;
  }
  return screen;
}

bool RectTransform::QuadContains(const std::array<Vector3, 4>& corners, Vector2 point) {
  float area = 0;
  for (std::size_t i = 0; i < 4; ++i) {
    const Vector3& a = corners[i];
    const Vector3& b = corners[(i + 1) % 4];
    // Sums to twice the signed area. A quadrilateral shrunk to a point would give zero for each
    // cross product below and so seem to hold every point, hence the early exit.
    area += a.x * b.y - b.x * a.y;
  }
  if (std::fabs(area) < 1e-6f) return false;
  bool anyPositive = false, anyNegative = false;
  for (std::size_t i = 0; i < 4; ++i) {
    const Vector3& a = corners[i];
    const Vector3& b = corners[(i + 1) % 4];
    // The sign tells on which side of the edge the point lies. Inside a convex shape the signs
    // agree, whichever way the corners run, so mirrored elements work too. For a square from (0,
    // 0) to (10, 10), the point (5, 5) gives -50 on each edge, while (15, 5) gives both -150 and
    // 50 and is outside.
    float cross = (b.x - a.x) * (point.y - a.y) - (b.y - a.y) * (point.x - a.x);
    anyPositive = anyPositive || cross > 1e-4f;
    anyNegative = anyNegative || cross < -1e-4f;
  }
  return !(anyPositive && anyNegative);
}

Rect RectTransform::rect() const {
  // Anchors at one point take nothing of the parent's size, so the rectangle is found without
  // climbing the tree; a root canvas is the screen's size whatever its anchors say.
  if (anchorMin != anchorMax || OwnCanvas()) {
    std::optional<Frame> frame = CanvasFrameOf(*transform());
    if (frame) return frame->rect;
  }
  // Outside every canvas the anchors span nothing: the size is sizeDelta.
  return Rect(-pivot.x * sizeDelta.x, -pivot.y * sizeDelta.y, sizeDelta.x, sizeDelta.y);
}

const Canvas* RectTransform::OwnCanvas() const {
  if (const Canvas* found = ownCanvas_.get()) return found;
  // Before it is attached the element has no object to ask, and nothing is kept.
  if (!gameObject()) return nullptr;
  // Applies when the last search found nothing. After a kept canvas has died foundCanvas_ is still
  // true, so the search below runs again even though the count is unchanged.
  if (!foundCanvas_ && canvasesMadeSeen_ == Canvas::madeCount()) return nullptr;
  ownCanvas_ = GetComponent<Canvas>();
  foundCanvas_ = ownCanvas_.get() != nullptr;
  canvasesMadeSeen_ = Canvas::madeCount();
  return ownCanvas_.get();
}

Canvas* RectTransform::canvas() const {
  return gameObject() ? gameObject()->GetComponentInParent<Canvas>() : nullptr;
}

std::array<Vector2, 4> RectTransform::GetCanvasCorners() const {
  std::optional<Frame> frame = CanvasFrameOf(*transform());
  // Outside every canvas there is no map to apply, and the corners stay in the element's local
  // space.
  std::array<Vector2, 4> corners = Corners(frame ? frame->rect : rect());
  if (frame) {
    for (Vector2& corner : corners) corner = frame->toCanvas.Apply(corner);
  }
  return corners;
}

std::optional<std::array<Vector3, 4>> RectTransform::GetScreenCorners() const {
  std::optional<Frame> frame = CanvasFrameOf(*transform());
  if (!frame) return std::nullopt;
  return ScreenCorners(*canvas()->rootCanvas(), *frame);
}

std::optional<Rect> RectTransform::screenRect() const {
  std::optional<std::array<Vector3, 4>> corners = GetScreenCorners();
  if (!corners) return std::nullopt;
  Vector2 lo{(*corners)[0].x, (*corners)[0].y}, hi = lo;
  for (const Vector3& c : *corners) {
    // The box is aligned to the screen, so for a turned element it is larger than the element;
    // ContainsScreenPoint tests the quadrilateral itself instead.
    lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
    hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
  }
  return Rect::MinMax(lo, hi);
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPoint) const {
  std::optional<std::array<Vector3, 4>> corners = GetScreenCorners();
  return corners && QuadContains(*corners, screenPoint);
}

void RectTransform::Deserialize(const nlohmann::json& fields) {
  FieldReader::Vector(fields, "anchorMin", anchorMin);
  FieldReader::Vector(fields, "anchorMax", anchorMax);
  FieldReader::Vector(fields, "pivot", pivot);
  FieldReader::Vector(fields, "anchoredPosition", anchoredPosition);
  FieldReader::Vector(fields, "sizeDelta", sizeDelta);
}

RW_REGISTER_COMPONENT(RectTransform);

}  // namespace engine
