#include "facilities/lock/LadderStepView.h"

#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "facilities/lock/LadderItemView.h"
#include "framework/ObjectPool.h"

namespace rw {

using engine::Ease;
using engine::Transform;
using engine::Tweens;
using engine::Vector3;

void LadderStepView::SetData(engine::GameObject* itemGO_, LadderItemView* ladderItemView_, int rank) {
  itemGO = itemGO_;
  ladderItemView = ladderItemView_;
  Transform* root = itemGO_->transform();
  waterTrans = root->Find("WA");
  boatPoint = root->Find("BoatPoint");
  InitView();
  RefreshRank(rank);
}

void LadderStepView::InitView() {
  if (Transform* water = waterTrans.get()) water->SetLocalPosition(Vector3::zero());
}

void LadderStepView::RefreshRank(int /*rank*/) {
  if (isPulling) Pull(ladderItemView->GetPullTime());
}

void LadderStepView::Pull(float moveTime) {
  Transform* water = waterTrans.get();
  if (water == nullptr) return;
  isPulling = true;
  Tweens::KillAll(water);
  Tweens::LocalMoveY(water, 0, moveTime)->SetEase(Ease::Linear)->OnComplete([this] {
    ladderItemView->PullFinish();
    isPulling = false;
  });
}

void LadderStepView::ReleaseWater(float moveTime) {
  Transform* water = waterTrans.get();
  if (water == nullptr) return;
  Tweens::KillAll(water);
  Tweens::LocalMoveY(water, DRAINED_HEIGHT, moveTime)->SetEase(Ease::Linear);
}

void LadderStepView::Clear() {
  engine::GameObject* go = itemGO.get();
  if (go == nullptr) return;
  isPulling = false;
  if (Transform* water = waterTrans.get()) {
    Tweens::KillAll(water);
    water->SetLocalPosition(Vector3::zero());
  }
  ladderItemView = nullptr;
  itemGO = nullptr;
  ObjectPool::Instance().Recycle(go, true);
}

}  // namespace rw
