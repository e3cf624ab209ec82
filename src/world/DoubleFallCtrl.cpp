/*
 * Moves the boards and falls of a floor to match its level. RefreshHeightList records the closed
 * height of each board by model, step and board, and RefreshModel derives every position from that
 * list. With isInit the final picture is set directly; otherwise only the newest gate is animated.
 * The heights therefore have to be recorded while the boards are closed.
 */
#include "world/DoubleFallCtrl.h"

#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "world/DamItemInfo.h"

namespace rw {

using engine::Transform;
using engine::Tweens;

void DoubleFallCtrl::RefreshHeightList() {
  boardHeightList.clear();
  const auto& models = ChildrenOf(allModelRoot.get());
  for (std::size_t m = 0; m < models.size(); ++m) {
    auto& steps = boardHeightList.emplace_back();
    for (Transform* step : StepModels(models[m])) {
      auto& heights = steps.emplace_back();
      for (Transform* board : Boards(step)) {
        if (m == 0) {
          heights.push_back(board->localPosition().y);
        } else {
          // A leaved board is recorded by the distance of leaf 0 from the middle, because
          // PlaceBoard adds the sign for each leaf. A board without leaves still gets an entry, 0,
          // which keeps the list in step with the board indices.
          heights.push_back(board->childCount() > 0 ? std::fabs(board->GetChild(0)->localPosition().y)
                                                    : 0.0f);
        }
      }
    }
  }
}

void DoubleFallCtrl::PlaceBoard(Transform* board, bool leaves, float height) {
  if (!leaves) {
    SetLocalY(board, height);
    return;
  }
  if (board->childCount() > 0) SetLocalY(board->GetChild(0), height);
  if (board->childCount() > 1) SetLocalY(board->GetChild(1), -height);
}

void DoubleFallCtrl::PlaceRecordedBoard(Transform* board, std::size_t model, float height) {
  PlaceBoard(board, model != 0, height);
}

void DoubleFallCtrl::RefreshModel(bool isInit) {
  const Step step = StepOf(info->Level());
  if (!ShowStepModel(step)) return;
  const auto& falls = ChildrenOf(curFallRoot.get());
  const auto& boards = ChildrenOf(curBoardRoot.get());
  const int fallCount = static_cast<int>(falls.size());
  const int boardCount = static_cast<int>(boards.size());
  const int g = step.modelNum;
  // Only the prestige models have leaves; a floor without them keeps using model 0.
  const bool leaves = RecordIndex() != 0;

  if (info->State() == UnlockState::WaitUnlock) {
    for (Transform* fall : falls) fall->gameObject()->SetActive(false);
    for (int b = 0; b < boardCount; ++b) PlaceBoard(boards[b], leaves, RestHeight(step.modelIndex, b));
    return;
  }

  // With two falls per gate the first half always runs and the second half by gate.
  const bool twoPerGate = fallCount > boardCount;
  const int half = fallCount / 2;
  for (int f = 0; f < fallCount; ++f) {
    // With 10 falls, 5 boards and g = 2, half is 5: falls 0 to 4 run, and so do 5 to 7. With one
    // fall per gate, only 0 to 2 run.
    const bool shown = twoPerGate ? (f < half || f <= g + half) : f <= g;
    falls[f]->gameObject()->SetActive(shown);
  }

  if (isInit) {
    for (int b = 0; b < boardCount; ++b) {
      const float rest = RestHeight(step.modelIndex, b);
      PlaceBoard(boards[b], leaves, b <= g ? 2 * rest : rest);
    }
    return;
  }

  // From here only gate g moves, and the other boards stay where they are. In the example of 10
  // falls its fall is 2 + 5 = 7, which grows from zero in half a second.
  const int f = twoPerGate ? g + half : g;
  if (f < fallCount) {
    GrowingFall(falls[f])->SetLocalScale(engine::Vector3::zero());
    Tweens::Scale(falls[f], 1.0f, 0.5f);
  }
  // A step may have falls but no board for this gate; the fall has already been started by then.
  if (g >= boardCount) return;
  Transform* board = boards[g];
  const float open = 2 * RestHeight(step.modelIndex, g);
  if (!leaves) {
    Tweens::LocalMoveY(SlidingBoard(board), open, 0.3f);
    return;
  }
  if (board->childCount() > 0) Tweens::LocalMoveY(SlidingBoard(board->GetChild(0)), open, 0.3f);
  if (board->childCount() > 1) Tweens::LocalMoveY(SlidingBoard(board->GetChild(1)), -open, 0.3f);
}

}  // namespace rw
