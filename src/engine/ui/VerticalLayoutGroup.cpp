#include "engine/ui/VerticalLayoutGroup.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/FieldReader.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void VerticalLayoutGroup::Arrange(const std::vector<RectTransform*>& children, const Rect& area) {
  std::vector<Vector2> sizes;
  float total = 0;
  for (const RectTransform* child : children) {
    sizes.push_back(child->rect().size());
    total += sizes.back().y;
  }
  if (!children.empty()) total += spacing * static_cast<float>(children.size() - 1);

  Vector2 align = AlignmentFractions();
  float y = area.y + (area.height - total) * align.y;
  for (std::size_t i = 0; i < children.size(); ++i) {
    float x = area.x + (area.width - sizes[i].x) * align.x;
    PlaceChild(*children[i], {x, y}, sizes[i]);
    y += sizes[i].y + spacing;
  }
}

void VerticalLayoutGroup::Deserialize(const nlohmann::json& fields) {
  LayoutGroup::Deserialize(fields);
  FieldReader::Float(fields, "spacing", spacing);
}

RW_REGISTER_COMPONENT(VerticalLayoutGroup);

}  // namespace engine
