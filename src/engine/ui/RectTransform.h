#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/ui/Affine2.h"
#include "engine/ui/Rect.h"

namespace engine {

class Canvas;
class Transform;

// The rectangle of a UI element, a component beside its object's Transform. Its anchors are
// fractions of the parent's rectangle; with both anchors at one point the size is `sizeDelta`, and
// as they spread apart the element stretches with its parent, `sizeDelta` then being what it adds
// to the anchored span. Its pivot (a fraction of its own rectangle) sits at the anchor point
// (between the anchors by the pivot's fractions) plus `anchoredPosition`.
//
// The object's Transform acts on top of that: its localPosition (x, y) is added to the anchored
// position, and its localScale and localRotation scale and turn the rectangle about the pivot, so
// tweens and window animations on the Transform move the element. A child object without a
// RectTransform fills its parent's rectangle.
//
// Canvas space is the root canvas's rectangle, origin at its pivot (the screen's centre for an
// overlay canvas). Screen space is pixels from the bottom-left corner of the screen, y up.
class RectTransform : public Component {
 public:
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 anchoredPosition{};
  Vector2 sizeDelta{100, 100};

  // Where a rectangle lies: the map from its local space (origin at its pivot) to canvas space,
  // and its rectangle in local space.
  struct Frame {
    Affine2 toCanvas;
    Rect rect;
  };

  // The rectangle in local space, relative to the pivot.
  Rect rect() const;
  // The nearest canvas at or above this element; null outside every canvas.
  Canvas* canvas() const;
  // Corners in canvas space: bottom-left, top-left, top-right, bottom-right.
  std::array<Vector2, 4> GetCanvasCorners() const;
  // Corners in screen pixels (z: depth in front of the camera, 0 on overlay canvases), in the same
  // order; none outside every canvas or when a corner lies behind the camera.
  std::optional<std::array<Vector3, 4>> GetScreenCorners() const;
  // The screen box around the corners.
  std::optional<Rect> screenRect() const;
  bool ContainsScreenPoint(Vector2 screenPoint) const;

  // The frame of `child` inside the frame of its parent.
  static Frame ChildFrame(const Frame& parent, const Transform& child);
  // The frame of any object under a canvas (the root canvas itself included); none outside.
  static std::optional<Frame> CanvasFrameOf(const Transform& object);
  // The screen corners of a local rectangle placed by `frame` on `rootCanvas`.
  static std::optional<std::array<Vector3, 4>> ScreenCorners(const Canvas& rootCanvas, const Frame& frame);
  // True when the point lies in the quadrilateral (edges included); a flat one holds nothing.
  static bool QuadContains(const std::array<Vector3, 4>& corners, Vector2 point);

  void Deserialize(const nlohmann::json& fields) override;

 private:
  // The first live canvas on this element's own object. The one found is kept while it lives, and
  // its absence until another canvas is made, so the rectangle of a steady element asks nothing.
  const Canvas* OwnCanvas() const;

  mutable Ref<Canvas> ownCanvas_;
  mutable bool foundCanvas_ = false;
  mutable uint64_t canvasesMadeSeen_ = 0;
};

}  // namespace engine
