#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Rect.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

class RectTransform;

// Space kept free inside a layout's rectangle, in canvas units.
struct RectOffset {
  int left = 0, right = 0, top = 0, bottom = 0;
};

// Places the active children of its object (those with a RectTransform) inside its rectangle,
// once a frame in LateUpdate, or at once through SetLayout. Placed children hang from the top-left
// corner (both anchors at (0, 1)); their pivots are kept. The block of children sits in the space
// left by the padding as childAlignment says. Templates give "padding" as [left, right, top, bottom].
class LayoutGroup : public Behaviour {
 public:
  RectOffset padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;

  void SetLayout();
  void LateUpdate() override { SetLayout(); }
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
  // The children placed in the last layout, kept so that a steady layout allocates nothing.
  std::vector<RectTransform*> children_;
};

}  // namespace engine
