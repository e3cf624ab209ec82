/*
 * Works out the column count, then the rows, then the size of the whole block, which it aligns
 * within the area before placing the children by index.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/FieldReader.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void GridLayoutGroup::Arrange(const std::vector<RectTransform*>& children, const Rect& area) {
  int count = static_cast<int>(children.size());
  if (count == 0) return;
  // Keeps the divisor below at 1 or more.
  int fixed = std::max(constraintCount, 1);
  int columns = fixed;
  if (constraint == GridConstraint::Flexible) {
    float step = cellSize.x + spacing.x;
    // N columns need only N - 1 gaps, so one spacing is added to the width: (320 + 10) / 110 gives
    // 3 columns of 100. The 0.001 keeps rounding errors from losing a column that fits exactly. A
    // step of zero or less puts all in one row.
    columns = step > 0 ? static_cast<int>(std::floor((area.width + spacing.x + 0.001f) / step)) : count;
  } else if (constraint == GridConstraint::FixedRowCount) {
    // Rounds up: 7 children in 3 rows need 3 columns.
    columns = (count + fixed - 1) / fixed;
  }
  columns = std::clamp(columns, 1, count);
  int rows = (count + columns - 1) / columns;

  Vector2 block{static_cast<float>(columns) * cellSize.x + static_cast<float>(columns - 1) * spacing.x,
                static_cast<float>(rows) * cellSize.y + static_cast<float>(rows - 1) * spacing.y};
  Vector2 align = AlignmentFractions();
  // The fraction shares out the free space: 0 starts at the near edge, 0.5 centres. A block larger
  // than the area makes that space negative, so centring overflows both sides equally.
  Vector2 origin{area.x + (area.width - block.x) * align.x, area.y + (area.height - block.y) * align.y};
  for (int i = 0; i < count; ++i) {
    Vector2 cell{static_cast<float>(i % columns), static_cast<float>(i / columns)};
    PlaceChild(*children[static_cast<std::size_t>(i)],
               {origin.x + cell.x * (cellSize.x + spacing.x), origin.y + cell.y * (cellSize.y + spacing.y)},
               cellSize);
  }
}

void GridLayoutGroup::Deserialize(const nlohmann::json& fields) {
  LayoutGroup::Deserialize(fields);
  FieldReader::Vector(fields, "cellSize", cellSize);
  FieldReader::Vector(fields, "spacing", spacing);
  FieldReader::Enum(fields, "constraint", {"Flexible", "FixedColumnCount", "FixedRowCount"}, constraint);
  FieldReader::Int(fields, "constraintCount", constraintCount);
}

RW_REGISTER_COMPONENT(GridLayoutGroup);

}  // namespace engine
