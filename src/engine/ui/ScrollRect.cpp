/*
 * Scrolls by changing the content's anchoredPosition. Drags and normalized positions both become a
 * displacement in the viewport's space, which ToContentParent converts to the space
 * anchoredPosition is measured in. MoveContent then applies it, pulls the content back over the
 * viewport and reports the change. ComputeBounds supplies the measurements in viewport space,
 * where the two rectangles can be compared axis by axis even when the view is scaled or turned on
 * the screen. When a frame or an inverse is lacking, the step is skipped.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FieldReader.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Differences up to this size count as none, so rounding does not cause corrections or a division
// by almost nothing.
constexpr float kEpsilon = 0.001f;

float Axis(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }

// The box around `rect` mapped by `map`.
Rect MapBox(const Affine2& map, const Rect& rect) {
  std::array<Vector2, 4> corners{Vector2{rect.xMin(), rect.yMin()}, Vector2{rect.xMin(), rect.yMax()},
                                 Vector2{rect.xMax(), rect.yMax()}, Vector2{rect.xMax(), rect.yMin()}};
  Vector2 lo = map.Apply(corners[0]), hi = lo;
  for (const Vector2& corner : corners) {
    Vector2 p = map.Apply(corner);
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  return Rect::MinMax(lo, hi);
}

}  // namespace

RectTransform* ScrollRect::viewport() const {
  RectTransform* set = viewport_.get();
  return set ? set : GetComponent<RectTransform>();
}

void ScrollRect::Awake() {
  // An empty path leaves the reference alone, so one set from code before Awake survives. A path
  // that leads to no RectTransform is logged and clears the reference.
  auto resolve = [this](const std::string& path, Ref<RectTransform>& out) {
    if (path.empty()) return;
    Transform* found = transform()->Find(path);
    RectTransform* rect = found ? found->GetComponent<RectTransform>() : nullptr;
    if (!rect) Log::Error("ScrollRect on " + name() + ": no RectTransform at \"" + path + "\"");
    out = rect;
  };
  resolve(contentPath_, content_);
  resolve(viewportPath_, viewport_);
}

std::optional<ScrollRect::Bounds> ScrollRect::ComputeBounds() const {
  RectTransform* view = viewport();
  RectTransform* moved = content();
  if (!view || !moved) return std::nullopt;
  std::optional<RectTransform::Frame> viewFrame = RectTransform::CanvasFrameOf(*view->transform());
  std::optional<RectTransform::Frame> contentFrame = RectTransform::CanvasFrameOf(*moved->transform());
  if (!viewFrame || !contentFrame) return std::nullopt;
  // A view scaled to zero on an axis cannot be mapped back, so there are no bounds to give.
  std::optional<Affine2> fromCanvas = viewFrame->toCanvas.Inverse();
  if (!fromCanvas) return std::nullopt;

  // Content space to canvas space, then back into the view's space.
  Rect box = MapBox(*fromCanvas * contentFrame->toCanvas, contentFrame->rect);
  // Content smaller than the view stands where its pivot puts it, as if it were the view's size.
  Vector2 center = box.center();
  Vector2 size = box.size();
  // Example for a view from 0 to 100 and content from 0 to 60 with pivot x 0: the excess is 40,
  // the centre moves from 30 to 50 and the size becomes 100. The widened box matches the view, so
  // CoverOffset leaves the content at the left edge.
  Vector2 excess = viewFrame->rect.size() - size;
  if (excess.x > 0) {
    center.x -= excess.x * (moved->pivot.x - 0.5f);
    size.x = viewFrame->rect.width;
  }
  if (excess.y > 0) {
    center.y -= excess.y * (moved->pivot.y - 0.5f);
    size.y = viewFrame->rect.height;
  }
  return Bounds{viewFrame->rect, Rect(center.x - size.x / 2, center.y - size.y / 2, size.x, size.y)};
}

Vector2 ScrollRect::CoverOffset(const Bounds& bounds) const {
  Vector2 offset;
  const bool axes[2] = {horizontal, vertical};
  for (int axis = 0; axis < 2; ++axis) {
    if (!axes[axis]) continue;
    float toMin = Axis(bounds.view.min(), axis) - Axis(bounds.content.min(), axis);
    float toMax = Axis(bounds.view.max(), axis) - Axis(bounds.content.max(), axis);
    // Moves back an edge that has come inside the view. With the view from 0 to 100, content from
    // 10 to 210 gives toMin -10 and moves by -10; content from -150 to 50 gives toMax 50 and moves
    // by 50. Both cases cannot hold at once, because ComputeBounds makes the content at least as
    // large as the view.
    float move = toMin < -kEpsilon ? toMin : (toMax > kEpsilon ? toMax : 0.0f);
    (axis == 0 ? offset.x : offset.y) = move;
  }
  return offset;
}

std::optional<Vector2> ScrollRect::ToContentParent(Vector2 viewDelta) const {
  std::optional<RectTransform::Frame> viewFrame = RectTransform::CanvasFrameOf(*viewport()->transform());
  const Transform* parent = content()->transform()->parent();
  std::optional<RectTransform::Frame> parentFrame =
      parent ? RectTransform::CanvasFrameOf(*parent) : std::nullopt;
  if (!viewFrame || !parentFrame) return std::nullopt;
  std::optional<Affine2> fromCanvas = parentFrame->toCanvas.Inverse();
  if (!fromCanvas) return std::nullopt;
  // A displacement has no origin, so just the linear part of each map is applied.
  return fromCanvas->ApplyLinear(viewFrame->toCanvas.ApplyLinear(viewDelta));
}

std::optional<Vector2> ScrollRect::ScreenToView(Vector2 screenDelta) const {
  RectTransform* view = viewport();
  std::optional<std::array<Vector3, 4>> corners = view->GetScreenCorners();
  if (!corners) return std::nullopt;
  // Screen axes of the view's width and height; the delta is split along them.
  Vector2 origin{(*corners)[0].x, (*corners)[0].y};
  Vector2 across = Vector2{(*corners)[3].x, (*corners)[3].y} - origin;
  Vector2 up = Vector2{(*corners)[1].x, (*corners)[1].y} - origin;
  float det = across.x * up.y - across.y * up.x;
  // Close to zero when the view has no area on the screen, for instance seen edge-on; the split
  // below would then divide by almost nothing.
  if (std::fabs(det) < 1e-6f) return std::nullopt;
  // Solves screenDelta = alongWidth * across + alongHeight * up. For a view 200 units wide that
  // spans 400 pixels, a drag of 40 pixels along it gives 0.1, hence 20 units.
  float alongWidth = (screenDelta.x * up.y - screenDelta.y * up.x) / det;
  float alongHeight = (across.x * screenDelta.y - across.y * screenDelta.x) / det;
  Rect local = view->rect();
  return Vector2{alongWidth * local.width, alongHeight * local.height};
}

Vector2 ScrollRect::normalizedPosition() const {
  std::optional<Bounds> bounds = ComputeBounds();
  if (!bounds) return {};
  float result[2];
  for (int axis = 0; axis < 2; ++axis) {
    float hidden = Axis(bounds->content.size(), axis) - Axis(bounds->view.size(), axis);
    // The length of content hidden before the view's lower edge. With the view from 0 to 100 and
    // content from -30 to 170, hidden is 100 and gap is 30, so the position is 0.3.
    float gap = Axis(bounds->view.min(), axis) - Axis(bounds->content.min(), axis);
    if (hidden <= kEpsilon) {
      result[axis] = gap > 0 ? 1.0f : 0.0f;
    } else {
      result[axis] = gap / hidden;
    }
  }
  return {result[0], result[1]};
}

void ScrollRect::SetNormalizedPosition(Vector2 position) {
  // Each call measures the bounds anew, so the second axis builds on the first one's move, and
  // onValueChanged can run twice.
  SetAxis(0, position.x);
  SetAxis(1, position.y);
}

void ScrollRect::SetAxis(int axis, float value) {
  std::optional<Bounds> bounds = ComputeBounds();
  // A NaN is refused before it can reach anchoredPosition.
  if (!bounds || std::isnan(value)) return;
  float hidden = Axis(bounds->content.size(), axis) - Axis(bounds->view.size(), axis);
  if (hidden <= kEpsilon) return;
  // The reverse of normalizedPosition: with the view's lower edge at 0 and 100 hidden, a value of
  // 0.3 puts the content's lower edge at -30.
  float wantedMin = Axis(bounds->view.min(), axis) - Mathf::Clamp01(value) * hidden;
  float move = wantedMin - Axis(bounds->content.min(), axis);
  std::optional<Vector2> delta = ToContentParent(axis == 0 ? Vector2{move, 0} : Vector2{0, move});
  if (delta) MoveContent(content()->anchoredPosition + *delta);
}

void ScrollRect::MoveContent(Vector2 anchoredPosition) {
  RectTransform* moved = content();
  Vector2 before = moved->anchoredPosition;
  // Written before measuring, because ComputeBounds reads the content's current place; the
  // correction is then added to it.
  moved->anchoredPosition = anchoredPosition;
  if (std::optional<Bounds> bounds = ComputeBounds()) {
    Vector2 offset = CoverOffset(*bounds);
    if (offset != Vector2{}) {
      if (std::optional<Vector2> delta = ToContentParent(offset)) moved->anchoredPosition += *delta;
    }
  }
  // Compared after the correction, so pushing against an edge that holds the content raises no
  // event.
  if (moved->anchoredPosition != before) onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::OnBeginDrag(const PointerEventData& data) {
  if (!content() || !isActiveAndEnabled()) return;
  dragging_ = true;
  pointerStart_ = data.position;
  contentStart_ = content()->anchoredPosition;
}

void ScrollRect::OnDrag(const PointerEventData& data) {
  if (!dragging_ || !content() || !isActiveAndEnabled()) return;
  std::optional<Vector2> viewDelta = ScreenToView(data.position - pointerStart_);
  if (!viewDelta) return;
  // Locked axes are dropped in the view's space, so they follow the view's own width and height
  // even when it is turned.
  if (!horizontal) viewDelta->x = 0;
  if (!vertical) viewDelta->y = 0;
  std::optional<Vector2> delta = ToContentParent(*viewDelta);
  // Counted from where the drag began, not from the last frame. After the pointer has run past an
  // edge, the content waits until it comes back, and keeps its place under the pointer.
  if (delta) MoveContent(contentStart_ + *delta);
}

void ScrollRect::OnEndDrag(const PointerEventData&) { dragging_ = false; }

void ScrollRect::Deserialize(const nlohmann::json& fields) {
  FieldReader::Bool(fields, "horizontal", horizontal);
  FieldReader::Bool(fields, "vertical", vertical);
  // Just the paths are stored here; Awake looks them up.
  FieldReader::String(fields, "content", contentPath_);
  FieldReader::String(fields, "viewport", viewportPath_);
}

RW_REGISTER_COMPONENT(ScrollRect);

}  // namespace engine
