/*
 * Opens gates by lowering boards a fixed distance below their recorded heights and showing the
 * falls that go with them. RefreshHeightList must run while every board is closed, because the
 * positions it finds become the resting heights that RefreshModel measures from. RefreshModel
 * either sets the whole state at once or animates just the newest gate.
 */
#include "world/SingleFallCtrl.h"

#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "framework/refdata/RefGate.h"
#include "world/DamItemInfo.h"

namespace rw {

using engine::Ref;
using engine::Transform;
using engine::Tweens;

void SingleFallCtrl::RefreshHeightList() {
  boardHeightList.clear();
  for (Transform* model : ChildrenOf(allModelRoot.get())) {
    // A model or step model without boards still gets an entry, so record indices match child
    // indices.
    auto& steps = boardHeightList.emplace_back();
    for (Transform* step : StepModels(model)) {
      auto& heights = steps.emplace_back();
      for (Transform* board : Boards(step)) heights.push_back(board->localPosition().y);
    }
  }
}

void SingleFallCtrl::RefreshModel(bool isInit) {
  const Step step = StepOf(info->Level());
  if (!ShowStepModel(step)) return;
  const auto& falls = ChildrenOf(curFallRoot.get());
  const auto& boards = ChildrenOf(curBoardRoot.get());
  const int fallCount = static_cast<int>(falls.size());
  const int boardCount = static_cast<int>(boards.size());
  const int g = step.modelNum;
  const float d = RefGate::GetHeight(step.modelIndex);

  if (info->State() == UnlockState::WaitUnlock) {
    for (Transform* fall : falls) fall->gameObject()->SetActive(false);
    for (int b = 0; b < boardCount; ++b) SetLocalY(boards[b], RestHeight(step.modelIndex, b));
    return;
  }

  // Either one fall per gate or two, the second running once the first has grown.
  const bool twoPerGate = fallCount > boardCount;
  // With gate 1 newest, falls 0 to 3 show when there are two per gate, and falls 0 and 1
  // otherwise.
  const int lastShown = twoPerGate ? 2 * g + 1 : g;
  for (int f = 0; f < fallCount; ++f) falls[f]->gameObject()->SetActive(f <= lastShown);

  if (isInit) {
    for (int b = 0; b < boardCount; ++b) {
      const float rest = RestHeight(step.modelIndex, b);
      // With a rest of 2, a drop of 0.5 and g = 1, boards 0 and 1 stand at 1.5 and the others at
      // 2.
      SetLocalY(boards[b], b <= g ? rest - d : rest);
    }
    return;
  }

  // Only the newest board moves here; the earlier gates keep the positions an earlier refresh gave
  // them.
  Ref<Transform> board = g < boardCount ? SlidingBoard(boards[g]) : nullptr;
  const float open = RestHeight(step.modelIndex, g) - d;
  if (twoPerGate) {
    Ref<Transform> first = 2 * g < fallCount ? GrowingFall(falls[2 * g]) : nullptr;
    Ref<Transform> second = 2 * g + 1 < fallCount ? GrowingFall(falls[2 * g + 1]) : nullptr;
    if (first) first->SetLocalScale(engine::Vector3::zero());
    if (second) second->SetLocalScale(engine::Vector3::zero());
    // The second fall and the board start when the first fall is full, at 0.5 seconds. The
    // references are captured by value because this method has returned by then.
    Tweens::Scale(first.get(), 1.0f, 0.5f)->OnComplete([second, board, open] {
      Tweens::Scale(second.get(), 1.0f, 0.5f);
      Tweens::LocalMoveY(board.get(), open, 0.3f);
    });
  } else {
    Ref<Transform> fall = g < fallCount ? GrowingFall(falls[g]) : nullptr;
    if (fall) fall->SetLocalScale(engine::Vector3::zero());
    Tweens::Scale(fall.get(), 1.0f, 0.5f);
    Tweens::LocalMoveY(board.get(), open, 0.3f);
  }
}

}  // namespace rw
