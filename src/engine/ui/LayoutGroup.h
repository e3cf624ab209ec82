#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/ui/Rect.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

class RectTransform;

// Space kept free inside a layout's rectangle, in canvas units.
struct RectOffset {
  int left = 0, right = 0, top = 0, bottom = 0;
};

// Places the active children of its object (those with a RectTransform) inside its rectangle, at
// once through SetLayout, and in LateUpdate whenever the last layout no longer holds: a child was
// added, removed, moved among its siblings, shown, hidden or destroyed, a child's rectangle or the
// group's own changed size, or a child was moved off its place. Changing the group's own settings
// (padding, alignment and those of the kind of layout) takes effect at the next SetLayout or
// SetDirty. Placed children hang from the top-left corner (both anchors at (0, 1)); their pivots
// are kept. The block of children sits in the space left by the padding as childAlignment says.
// Templates give "padding" as [left, right, top, bottom].
class LayoutGroup : public Behaviour {
 public:
  RectOffset padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;

  void SetLayout();
  // Lays the children out again at the next LateUpdate.
  void SetDirty() { dirty_ = true; }
  void LateUpdate() override;
  void OnChildrenChanged() override { dirty_ = true; }
  void Deserialize(const nlohmann::json& fields) override;

 protected:
  // Where the children go: `area` is the rectangle inside the padding, relative to the top-left
  // corner of the group (x right, y down).
  virtual void Arrange(const std::vector<RectTransform*>& children, const Rect& area) = 0;

  // The fraction of free space left of and above the block, by childAlignment.
  Vector2 AlignmentFractions() const;
  // Puts `child` with its top-left corner at `topLeft` (x right, y down from the group's corner).
  static void PlaceChild(RectTransform& child, Vector2 topLeft, Vector2 size);

 private:
  // What a placed child's rectangle was left with by the last layout.
  struct Placed {
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    bool operator==(const Placed&) const = default;
  };
  static Placed PlacedOf(const RectTransform& child);
  // The group's own rectangle, looked up once and kept while it lives.
  const RectTransform* OwnRect() const;
  // True when a child or the group itself changed size, or a child its place, since the last layout.
  bool Resized() const;

  // The children placed in the last layout and what they were left with, kept so that a steady
  // layout allocates nothing. They are read only while no child was removed or destroyed since.
  mutable Ref<RectTransform> ownRect_;
  std::vector<RectTransform*> children_;
  std::vector<Placed> placed_;
  Rect laidOutRect_{};
  bool dirty_ = true;
};

}  // namespace engine
