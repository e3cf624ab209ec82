/*
 * Places children in a column: one pass measures them, a second positions them from the measured
 * sizes.
 */
#include "engine/ui/VerticalLayoutGroup.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/FieldReader.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void VerticalLayoutGroup::Arrange(const std::vector<RectTransform*>& children, const Rect& area) {
  sizes_.clear();
  float total = 0;
  for (const RectTransform* child : children) {
    sizes_.push_back(child->rect().size());
    total += sizes_.back().y;
  }
  // Gaps lie only between children; the check keeps the unsigned size() - 1 from wrapping on an
  // empty list.
  if (!children.empty()) total += spacing * static_cast<float>(children.size() - 1);

  Vector2 align = AlignmentFractions();
  // Heights 20 and 30 with spacing 10 total 60; in an area 100 high at fraction 0.5, they start 20
  // and 50 in.
  float y = area.y + (area.height - total) * align.y;
  for (std::size_t i = 0; i < children.size(); ++i) {
    float x = area.x + (area.width - sizes_[i].x) * align.x;
    PlaceChild(*children[i], {x, y}, sizes_[i]);
    y += sizes_[i].y + spacing;
  }
}

void VerticalLayoutGroup::Deserialize(const nlohmann::json& fields) {
  LayoutGroup::Deserialize(fields);
  FieldReader::Float(fields, "spacing", spacing);
}

RW_REGISTER_COMPONENT(VerticalLayoutGroup);

}  // namespace engine
