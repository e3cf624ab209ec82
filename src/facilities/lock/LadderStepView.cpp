/*
 * Moves the water of one lock chamber between full and drained, and keeps its pipes, water effects
 * and the far gate's shadows in step. SetData binds the scene pieces and must come first.
 * ReleaseWater then lowers the surface and Pull raises it, and the end of a raise goes to the lane
 * through PullFinish. While either tween runs, its updates pass the water height on to the gate.
 * isPulling marks a raise in progress, which lets a rank change carry it on with the new models.
 */
#include "facilities/lock/LadderStepView.h"

#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "facilities/lock/LadderDoorView.h"
#include "facilities/lock/LadderItemView.h"
#include "framework/ObjectPool.h"

namespace rw {

using engine::Ease;
using engine::Transform;
using engine::Tweens;
using engine::Vector3;

namespace {

constexpr float kPipeScaleTime = 0.3f;

// An index out of range gives null, so a rank without a model leaves the current pieces null and
// later steps skip them.
Transform* ChildOrNull(Transform* parent, int i) {
  return parent != nullptr && i >= 0 && i < parent->childCount() ? parent->GetChild(i) : nullptr;
}

void ShowOnly(Transform* parent, int shown) {
  if (parent == nullptr) return;
  for (int i = 0; i < parent->childCount(); ++i) parent->GetChild(i)->gameObject()->SetActive(i == shown);
}

void SetShown(Transform* t, bool shown) {
  if (t != nullptr) t->gameObject()->SetActive(shown);
}

}  // namespace

// The template can be defined here because it is private and only this file instantiates it. A
// grandchild without children is skipped.
template <typename F>
void LadderStepView::ForEachPiece(Transform* model, F&& f) {
  if (model == nullptr) return;
  for (int i = 0; i < model->childCount(); ++i) {
    Transform* group = model->GetChild(i);
    for (int j = 0; j < group->childCount(); ++j) {
      if (Transform* piece = ChildOrNull(group->GetChild(j), 0)) f(piece);
    }
  }
}

void LadderStepView::SetData(engine::GameObject* itemGO_, LadderItemView* ladderItemView_, int rank,
                             LadderDoorView* farDoor_) {
  itemGO = itemGO_;
  ladderItemView = ladderItemView_;
  farDoor = farDoor_;
  Transform* root = itemGO_->transform();
  waterTrans = root->Find("WA");
  waterFXRootL = root->Find("WA/WaterFXL");
  waterFXRootR = root->Find("WA/WaterFXR");
  pipeRoot = root->Find("DemRoot");
  boatPoint = root->Find("BoatPoint");
  InitView();
  RefreshRank(rank);
}

void LadderStepView::InitView() {
  if (Transform* water = waterTrans.get()) water->SetLocalPosition(Vector3::zero());
  for (int side = 0; side < 2; ++side) {
    Transform* pipes = ChildOrNull(pipeRoot.get(), side);
    for (int r = 0; pipes != nullptr && r < pipes->childCount(); ++r)
      ForEachPiece(pipes->GetChild(r), [](Transform* piece) { piece->SetLocalScale(Vector3::zero()); });
  }
  // No child has index -1, so this hides every effect.
  for (Transform* fxRoot : {waterFXRootL.get(), waterFXRootR.get()}) ShowOnly(fxRoot, -1);
}

void LadderStepView::RefreshRank(int rank) {
  Transform* left = ChildOrNull(pipeRoot.get(), 0);
  Transform* right = ChildOrNull(pipeRoot.get(), 1);
  curModelL = ChildOrNull(left, rank);
  curModelR = ChildOrNull(right, rank);
  ShowOnly(left, rank);
  ShowOnly(right, rank);
  curWaterFXL = ChildOrNull(waterFXRootL.get(), rank);
  curWaterFXR = ChildOrNull(waterFXRootR.get(), rank);
  RefreshDoorShadowHeight();
  // A running fill needs more than the switch of models: ShowWaterFX hides the old rank's effect,
  // which StopPull can no longer reach through curWaterFXL and curWaterFXR, and Pull grows the new
  // pipes from zero.
  if (!isPulling) return;
  ShowWaterFX(rank);
  Pull(ladderItemView->GetPullTime());
}

void LadderStepView::ShowWaterFX(int rank) {
  ShowOnly(waterFXRootL.get(), rank);
  ShowOnly(waterFXRootR.get(), rank);
}

void LadderStepView::ScalePieces(Transform* model, bool in) {
  ForEachPiece(model, [in](Transform* piece) {
    // An earlier scale tween has to go first, or both would write the same piece. Growing starts
    // from zero, shrinking from whatever size the piece has.
    Tweens::KillAll(piece);
    if (in) piece->SetLocalScale(Vector3::zero());
    Tweens::Scale(piece, in ? 1.0f : 0.0f, kPipeScaleTime);
  });
}

void LadderStepView::Pull(float moveTime) {
  isPulling = true;
  SetShown(curWaterFXL.get(), true);
  SetShown(curWaterFXR.get(), true);
  ScalePieces(curModelL.get(), true);
  ScalePieces(curModelR.get(), true);
  Transform* water = waterTrans.get();
  if (water == nullptr) return;
  Tweens::KillAll(water);
  // The speed depends on the height left. With a moveTime of 7, a start at -1.75 rises 0.25 per
  // unit of time, a restart at -0.7 only 0.1.
  Tweens::LocalMoveY(water, 0, moveTime)
      ->SetEase(Ease::Linear)
      ->OnUpdate([this] { RefreshDoorShadowHeight(); })
      ->OnComplete([this] {
        StopPull();
        ladderItemView->PullFinish();
        isPulling = false;
      });
}

void LadderStepView::StopPull() {
  SetShown(curWaterFXL.get(), false);
  SetShown(curWaterFXR.get(), false);
  ScalePieces(curModelL.get(), false);
  ScalePieces(curModelR.get(), false);
}

void LadderStepView::ReleaseWater(float moveTime) {
  Transform* water = waterTrans.get();
  if (water == nullptr) return;
  Tweens::KillAll(water);
  // Unlike a fill, the drain reports no end to the lane.
  Tweens::LocalMoveY(water, DRAINED_HEIGHT, moveTime)->SetEase(Ease::Linear)->OnUpdate([this] {
    RefreshDoorShadowHeight();
  });
}

void LadderStepView::RefreshDoorShadowHeight() {
  const Transform* water = waterTrans.get();
  if (water != nullptr && farDoor != nullptr) farDoor->RefreshShadowHeight(water->position().y);
}

void LadderStepView::Clear() {
  engine::GameObject* go = itemGO.get();
  if (go == nullptr) return;
  isPulling = false;
  if (Transform* water = waterTrans.get()) {
    // The tween's callbacks capture this and use ladderItemView, so it is killed before those
    // pointers are dropped.
    Tweens::KillAll(water);
    water->SetLocalPosition(Vector3::zero());
  }
  farDoor = nullptr;
  ladderItemView = nullptr;
  itemGO = nullptr;
  ObjectPool::Instance().Recycle(go, true);
}

}  // namespace rw
