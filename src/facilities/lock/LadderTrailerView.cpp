/*
 * Keeps the cars of one trailer together and passes the lane's calls on to each of them. SetData
 * builds one car for every child of the trailer's object, and the rank then decides how many are
 * shown and with which model. Clear releases the cars before the whole object returns to the pool.
 */
#include "facilities/lock/LadderTrailerView.h"

#include <array>

#include "engine/scene/Transform.h"
#include "framework/ObjectPool.h"

namespace rw {

namespace {

// Both tables start at rank 1: rank 3 reads entry 2, giving model 1 and three cars. A rank outside
// 1 to 5 falls back to model 0 and one car.
constexpr std::array<int, 5> kModelByRank{0, 1, 1, 1, 2};
constexpr std::array<int, 5> kCountByRank{2, 2, 3, 3, 3};

bool InTable(int rank) { return rank >= 1 && rank <= static_cast<int>(kModelByRank.size()); }

}  // namespace

int LadderTrailerView::ModelOf(int rank) { return InTable(rank) ? kModelByRank[rank - 1] : 0; }

int LadderTrailerView::CountOf(int rank) { return InTable(rank) ? kCountByRank[rank - 1] : 1; }

void LadderTrailerView::SetData(engine::GameObject* itemGO_, LadderItemView* ladderItemView_, int rank,
                                engine::SplinePath* spLine) {
  itemGO = itemGO_;
  trans = itemGO_->transform();
  ladderItemView = ladderItemView_;
  InitView(spLine);
  RefreshRank(rank);
}

void LadderTrailerView::InitView(engine::SplinePath* spLine) {
  trailerList.clear();
  engine::Transform* root = trans.get();
  for (int i = 0; i < root->childCount(); ++i) {
    trailerList.push_back(std::make_unique<LadderTrailerItemView>());
    // The child order sets the car's index, and with it the car's stretch of the spline.
    trailerList.back()->SetData(root->GetChild(i)->gameObject(), i, spLine, ladderItemView);
  }
}

void LadderTrailerView::RefreshRank(int rank) {
  const int model = ModelOf(rank);
  const int count = CountOf(rank);
  for (size_t i = 0; i < trailerList.size(); ++i) {
    // Hidden cars are still given the model and speed, so they stay in step with the shown ones.
    trailerList[i]->SetEnable(static_cast<int>(i) < count);
    trailerList[i]->RefreshModel(model);
    trailerList[i]->RefreshDragSpeed();
  }
}

void LadderTrailerView::SetLine(engine::Transform* point) {
  // Hidden cars are hooked and run too, so one revealed by a rank change during a passage is
  // already in its place.
  for (const auto& car : trailerList) car->SetLine(point);
}

void LadderTrailerView::ClearLine() {
  for (const auto& car : trailerList) {
    car->ClearLine();
    car->BackToStart();
  }
}

void LadderTrailerView::EnableSlow(bool enable) {
  for (const auto& car : trailerList) car->EnableSlow(enable);
}

void LadderTrailerView::RefreshDragSpeed() {
  for (const auto& car : trailerList) car->RefreshDragSpeed();
}

void LadderTrailerView::Clear() {
  engine::GameObject* go = itemGO.get();
  if (go == nullptr) return;
  // Each car's follower handlers point at the car, so it must be cleared before the list destroys
  // it.
  for (const auto& car : trailerList) car->Clear();
  trailerList.clear();
  ladderItemView = nullptr;
  itemGO = nullptr;
  trans = nullptr;
  ObjectPool::Instance().Recycle(go, true);
}

}  // namespace rw
