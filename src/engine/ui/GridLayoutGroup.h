#pragma once

#include "engine/ui/LayoutGroup.h"

namespace engine {

enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

// Puts the children in cells of `cellSize`, row by row from the top-left, `spacing` apart. The
// number of columns is as many as fit across (Flexible), `constraintCount` (FixedColumnCount), or
// what `constraintCount` rows need (FixedRowCount).
class GridLayoutGroup : public LayoutGroup {
 public:
  Vector2 cellSize{100, 100};
  Vector2 spacing{};
  GridConstraint constraint = GridConstraint::Flexible;
  int constraintCount = 2;

  void Deserialize(const nlohmann::json& fields) override;

 protected:
  void Arrange(const std::vector<RectTransform*>& children, const Rect& area) override;
};

}  // namespace engine
