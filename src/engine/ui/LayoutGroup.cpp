/*
 * Collects the children that take part in a layout, hands them to the derived class's Arrange and
 * records how each was left. LateUpdate compares the children and the group's rectangle with that
 * record and lays out again when something differs. Derived layouts turn AlignmentFractions into a
 * starting point and place each child through PlaceChild.
 */
#include "engine/ui/LayoutGroup.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/scene/GameObject.h"
#include "engine/ui/FieldReader.h"
#include "engine/ui/RectTransform.h"

namespace engine {

const RectTransform* LayoutGroup::OwnRect() const {
  if (!ownRect_) ownRect_ = GetComponent<RectTransform>();
  return ownRect_.get();
}

void LayoutGroup::SetLayout() {
  const RectTransform* own = OwnRect();
  if (!own) return;
  children_.clear();
  for (Transform* child : transform()->children()) {
    RectTransform* rect = child->GetComponent<RectTransform>();
    if (rect && child->gameObject()->activeSelf() && !child->gameObject()->IsDestroyed())
      children_.push_back(rect);
  }
  Rect bounds = own->rect();
  // Measured from the group's top-left corner, so bounds.x and bounds.y play no part. A group 200
  // wide with left 10 and right 20 gives x 10 and width 170.
  Rect area(static_cast<float>(padding.left), static_cast<float>(padding.top),
            bounds.width - static_cast<float>(padding.left + padding.right),
            bounds.height - static_cast<float>(padding.top + padding.bottom));
  Arrange(children_, area);
  placed_.clear();
  // Recorded after Arrange, so the layout's own moves do not count as changes; placed_[i] belongs
  // to children_[i].
  for (const RectTransform* child : children_) placed_.push_back(PlacedOf(*child));
  laidOutRect_ = bounds;
  dirty_ = false;
}

void LayoutGroup::LateUpdate() {
  // dirty_ is tested first because Resized follows the stored child pointers, which a change of
  // children may have left stale.
  if (dirty_ || Resized()) SetLayout();
}

LayoutGroup::Placed LayoutGroup::PlacedOf(const RectTransform& child) {
  return {child.anchorMin, child.anchorMax, child.pivot, child.anchoredPosition, child.sizeDelta};
}

bool LayoutGroup::Resized() const {
  const RectTransform* own = OwnRect();
  if (!own) return false;
  if (own->rect() != laidOutRect_) return true;
  for (std::size_t i = 0; i < children_.size(); ++i) {
    if (!(PlacedOf(*children_[i]) == placed_[i])) return true;
  }
  return false;
}

Vector2 LayoutGroup::AlignmentFractions() const {
  int index = static_cast<int>(childAlignment);
  // Column and row of a three-wide grid, halved: index 5 gives column 2 and row 1, so (1, 0.5).
  return {static_cast<float>(index % 3) / 2, static_cast<float>(index / 3) / 2};
}

void LayoutGroup::PlaceChild(RectTransform& child, Vector2 topLeft, Vector2 size) {
  child.anchorMin = child.anchorMax = {0, 1};
  child.sizeDelta = size;
  // Turns a y-down corner into a y-up pivot position: topLeft (10, 20), size (100, 40) and a
  // centred pivot give (60, -40).
  child.anchoredPosition = {topLeft.x + child.pivot.x * size.x, -(topLeft.y + (1 - child.pivot.y) * size.y)};
}

void LayoutGroup::Deserialize(const nlohmann::json& fields) {
  if (auto it = fields.find("padding"); it != fields.end()) {
    if (!it->is_array() || it->size() != 4)
      throw std::invalid_argument("padding must be a list of 4 whole numbers");
    // All four are checked before the assignment, so a bad list leaves padding as it was.
    for (const auto& value : *it) {
      if (!value.is_number_integer())
        throw std::invalid_argument("padding must be a list of 4 whole numbers");
    }
    padding = {(*it)[0].get<int>(), (*it)[1].get<int>(), (*it)[2].get<int>(), (*it)[3].get<int>()};
  }
  FieldReader::Enum(fields, "childAlignment", kTextAnchorNames, childAlignment);
}

}  // namespace engine
