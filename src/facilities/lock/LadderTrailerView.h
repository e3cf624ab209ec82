// One trailer of a lock lane: a row of cars on the lane's trailer spline, their look by rank.
#pragma once

#include <memory>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/spline/SplinePath.h"
#include "facilities/lock/LadderTrailerItemView.h"

namespace rw {

class LadderItemView;

// Each child of the pooled "Trailer" piece is a car. By rank 1-5 the cars wear model variant
// [0, 1, 1, 1, 2] and [2, 2, 3, 3, 3] of them are shown; any other rank shows one car of variant 0.
// Hidden cars still follow the spline.
class LadderTrailerView {
 public:
  static int ModelOf(int rank);
  static int CountOf(int rank);

  void SetData(engine::GameObject* itemGO, LadderItemView* ladderItemView, int rank,
               engine::SplinePath* spLine);
  void InitView(engine::SplinePath* spLine);
  void RefreshRank(int rank);
  void SetLine(engine::Transform* point);
  // Drops every cable and sends the cars back to their starts.
  void ClearLine();
  void EnableSlow(bool enable);
  void RefreshDragSpeed();
  void Clear();

  const std::vector<std::unique_ptr<LadderTrailerItemView>>& Cars() const { return trailerList; }

 private:
  engine::Ref<engine::GameObject> itemGO;
  engine::Ref<engine::Transform> trans;
  LadderItemView* ladderItemView = nullptr;
  std::vector<std::unique_ptr<LadderTrailerItemView>> trailerList;
};

}  // namespace rw
