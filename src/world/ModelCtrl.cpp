/*
 * Holds the part of a floor's gate display that does not depend on how a gate opens: binding to a
 * model root, choosing the model and step model, placing boards and stopping tweens. SetData comes
 * first and empties the height record; a subclass's RefreshHeightList fills it from the scene,
 * ResetModel picks the model, and RefreshModel builds on both. Moving parts are noted before their
 * tweens start, so that Clear can stop them before the floor object is used again.
 */
#include "world/ModelCtrl.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "world/DamItemInfo.h"

namespace rw {

using engine::Transform;
using engine::Tweens;

ModelCtrl::Step ModelCtrl::StepOf(int level) {
  static constexpr Step kSteps[] = {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {2, 0}};
  const int s = level / DamItemInfo::STEP_MUL;
  // With five levels per gate, level 17 gives 3, the first gate of step model 1. A level past the
  // table, from 30 on, falls back to the first gate of step model 0.
  if (s < 0 || s > 5) return {0, 0};
  return kSteps[s];
}

void ModelCtrl::SetData(Transform* allModelRoot_, DamItemInfo* info_) {
  allModelRoot = allModelRoot_;
  info = info_;
  // The old heights belong to the previous root. Until RefreshHeightList runs again, ResetAllBoard
  // moves nothing and RestHeight answers 0.
  boardHeightList.clear();
}

void ModelCtrl::Unlock() {
  Transform* model = modelTrans.get();
  if (model == nullptr) return;
  model->SetLocalScale(engine::Vector3::zero());
  Tweens::Scale(model, 1.0f, 0.4f);
}

void ModelCtrl::Clear() {
  // A gate still opening or a fall still growing would go on moving the pooled object and leave
  // it half open for the floor that takes it next.
  for (const auto& part : growingFalls) {
    if (Transform* fall = part.get()) {
      Tweens::KillAll(fall);
      fall->SetLocalScale(engine::Vector3::one());
    }
  }
  for (const auto& part : slidingBoards) {
    if (Transform* board = part.get()) Tweens::KillAll(board);
  }
  growingFalls.clear();
  slidingBoards.clear();
  // Must follow the stopped slides, or a live tween would pull a board off its resting height
  // again. It still needs the root and the height record, which Clear leaves in place.
  ResetAllBoard();
  if (Transform* model = modelTrans.get()) {
    Tweens::KillAll(model);
    model->SetLocalScale(engine::Vector3::one());
  }
  modelTrans = nullptr;
  modelRoot = nullptr;
  curFallRoot = nullptr;
  curBoardRoot = nullptr;
  info = nullptr;
}

void ModelCtrl::ResetModel() {
  const auto& models = ChildrenOf(allModelRoot.get());
  modelTrans = nullptr;
  modelRoot = nullptr;
  if (models.empty()) return;
  if (models.size() > 1) {
    // A prestige level beyond the models shipped shows the last one.
    const int index = std::clamp(info->PrestigeLv(), 0, static_cast<int>(models.size()) - 1);
    for (int i = 0; i < static_cast<int>(models.size()); ++i) models[i]->gameObject()->SetActive(i == index);
    modelTrans = models[index];
  } else {
    // A lone model serves every prestige level; its visibility is left to ShowStepModel.
    modelTrans = models[0];
  }
  modelRoot = modelTrans->Find("Model");
  ResetAllBoard();
}

// Walks the scene tree and the record side by side and stops at the shorter one, so an empty
// record or a child added later leaves those boards untouched.
void ModelCtrl::ResetAllBoard() {
  const auto& models = ChildrenOf(allModelRoot.get());
  for (std::size_t m = 0; m < models.size() && m < boardHeightList.size(); ++m) {
    const auto& steps = StepModels(models[m]);
    for (std::size_t s = 0; s < steps.size() && s < boardHeightList[m].size(); ++s) {
      const auto& boards = Boards(steps[s]);
      for (std::size_t b = 0; b < boards.size() && b < boardHeightList[m][s].size(); ++b) {
        PlaceRecordedBoard(boards[b], m, boardHeightList[m][s][b]);
      }
    }
  }
}

// Noting a part once keeps the list no longer than the number of parts, however often a gate is
// replayed.
void ModelCtrl::Note(std::vector<engine::Ref<Transform>>& parts, Transform* part) {
  if (part == nullptr) return;
  const bool noted =
      std::any_of(parts.begin(), parts.end(), [part](const auto& p) { return p.get() == part; });
  if (!noted) parts.emplace_back(part);
}

Transform* ModelCtrl::GrowingFall(Transform* fall) {
  Note(growingFalls, fall);
  return fall;
}

Transform* ModelCtrl::SlidingBoard(Transform* board) {
  Note(slidingBoards, board);
  return board;
}

void ModelCtrl::PlaceRecordedBoard(Transform* board, std::size_t, float height) { SetLocalY(board, height); }

const std::vector<Transform*>& ModelCtrl::ChildrenOf(const Transform* parent) {
  // The shared empty list lets callers loop over a missing parent without a test of their own, and
  // keeps the returned reference valid.
  static const std::vector<Transform*> none;
  return parent != nullptr ? parent->children() : none;
}

const std::vector<Transform*>& ModelCtrl::StepModels(const Transform* model) {
  return ChildrenOf(model != nullptr ? model->Find("Model") : nullptr);
}

const std::vector<Transform*>& ModelCtrl::Boards(const Transform* stepModel) {
  return ChildrenOf(stepModel->Find("BoardRoot"));
}

void ModelCtrl::SetLocalY(Transform* transform, float y) {
  engine::Vector3 p = transform->localPosition();
  p.y = y;
  transform->SetLocalPosition(p);
}

// Uses the same clamp as ResetModel, so the heights read belong to the model shown: prestige level
// 5 with three records gives index 2.
int ModelCtrl::RecordIndex() const {
  if (boardHeightList.size() <= 1 || info == nullptr) return 0;
  return std::clamp(info->PrestigeLv(), 0, static_cast<int>(boardHeightList.size()) - 1);
}

float ModelCtrl::RestHeight(int step, int board) const {
  if (boardHeightList.empty()) return 0;
  const auto& steps = boardHeightList[RecordIndex()];
  if (step < 0 || step >= static_cast<int>(steps.size())) return 0;
  const auto& boards = steps[step];
  if (board < 0 || board >= static_cast<int>(boards.size())) return 0;
  return boards[board];
}

bool ModelCtrl::ShowStepModel(const Step& step) {
  Transform* model = modelTrans.get();
  if (model == nullptr || !modelRoot) return false;
  // Visibility is set before the step model is looked up, so it changes even when the answer is
  // false for a missing step model.
  model->gameObject()->SetActive(info->State() == UnlockState::Unlock);
  const auto& steps = ChildrenOf(modelRoot.get());
  if (step.modelIndex >= static_cast<int>(steps.size())) return false;
  for (int i = 0; i < static_cast<int>(steps.size()); ++i)
    steps[i]->gameObject()->SetActive(i == step.modelIndex);
  Transform* shown = steps[step.modelIndex];
  curFallRoot = shown->Find("FallRoot");
  curBoardRoot = shown->Find("BoardRoot");
  return true;
}

}  // namespace rw
