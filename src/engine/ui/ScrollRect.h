#pragma once

#include <optional>
#include <string>

#include "engine/core/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class RectTransform;

// A scroll view: dragging moves the content under the finger along the allowed axes, always kept
// covering the viewport (content smaller than the viewport stays where its pivot puts it). The
// normalized position is 0 when the content's left or bottom edge meets the viewport's and 1 when
// its right or top edge does. Templates name the content and the viewport by their paths below
// this object ("content": "Viewport/Content", "viewport": "Viewport"); without a viewport the
// scroll view's own rectangle is the view.
class ScrollRect : public Behaviour, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
 public:
  bool horizontal = true;
  bool vertical = true;
  // Runs with the normalized position whenever the content moves.
  UIEvent<Vector2> onValueChanged;

  RectTransform* content() const { return content_.get(); }
  void SetContent(RectTransform* content) { content_ = content; }
  RectTransform* viewport() const;
  void SetViewport(RectTransform* viewport) { viewport_ = viewport; }

  Vector2 normalizedPosition() const;
  void SetNormalizedPosition(Vector2 position);
  float horizontalNormalizedPosition() const { return normalizedPosition().x; }
  void SetHorizontalNormalizedPosition(float value) { SetAxis(0, value); }
  float verticalNormalizedPosition() const { return normalizedPosition().y; }
  void SetVerticalNormalizedPosition(float value) { SetAxis(1, value); }

  void Awake() override;
  void OnBeginDrag(const PointerEventData& data) override;
  void OnDrag(const PointerEventData& data) override;
  void OnEndDrag(const PointerEventData& data) override;

  void Deserialize(const nlohmann::json& fields) override;

 private:
  // The viewport's and the content's rectangles in the viewport's local space.
  struct Bounds {
    Rect view;
    Rect content;
  };
  std::optional<Bounds> ComputeBounds() const;
  // How far the content must move (in viewport space) to cover the viewport again.
  Vector2 CoverOffset(const Bounds& bounds) const;
  // A viewport-space displacement as one of the content's anchored position.
  std::optional<Vector2> ToContentParent(Vector2 viewDelta) const;
  // A screen displacement as one in viewport space.
  std::optional<Vector2> ScreenToView(Vector2 screenDelta) const;
  void SetAxis(int axis, float value);
  void MoveContent(Vector2 anchoredPosition);

  std::string contentPath_;
  std::string viewportPath_;
  Ref<RectTransform> content_;
  Ref<RectTransform> viewport_;
  bool dragging_ = false;
  Vector2 pointerStart_;
  Vector2 contentStart_;
};

}  // namespace engine
