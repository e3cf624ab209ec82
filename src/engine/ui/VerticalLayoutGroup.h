#pragma once

#include "engine/ui/LayoutGroup.h"

namespace engine {

// Stacks the children from the top down at their own sizes, `spacing` apart.
class VerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0;

  void Deserialize(const nlohmann::json& fields) override;

 protected:
  void Arrange(const std::vector<RectTransform*>& children, const Rect& area) override;

 private:
  // The children's sizes in the last layout, kept so that a steady layout allocates nothing.
  std::vector<Vector2> sizes_;
};

}  // namespace engine
