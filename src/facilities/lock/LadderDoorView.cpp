#include "facilities/lock/LadderDoorView.h"

#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "facilities/lock/LadderItemView.h"
#include "framework/ObjectPool.h"

namespace rw {

using engine::Ease;
using engine::Transform;
using engine::Tweens;
using engine::Vector3;

namespace {

constexpr float kFallScaleTime = 0.3f;
constexpr float kFallEndHeight = -1.65f;
constexpr float kFallRestHeight = 0.1f;
constexpr float kClearTime = 1;

void ShowVariant(Transform* group, int rank) {
  for (int i = 0; i < group->childCount(); ++i) group->GetChild(i)->gameObject()->SetActive(i == rank);
}

}  // namespace

void LadderDoorView::SetData(engine::GameObject* itemGO_, LadderItemView* ladderItemView_, int rank,
                             bool isFirst) {
  itemGO = itemGO_;
  ladderItemView = ladderItemView_;
  isShadowFixed = isFirst;
  Transform* root = itemGO_->transform();
  doorModelRoot = root->Find("Door/Model");
  leftDoor = root->Find("Door/Model/DoorLeft");
  rightDoor = root->Find("Door/Model/DoorRight");
  fallModel = root->Find("Fall_Door");
  if (Transform* fall = fallModel.get()) fall->gameObject()->SetActive(false);
  RefreshRank(rank);
}

void LadderDoorView::RefreshRank(int rank) {
  Transform* root = doorModelRoot.get();
  if (root == nullptr) return;
  for (int i = 0; i < root->childCount(); ++i) ShowVariant(root->GetChild(i), rank);
}

void LadderDoorView::OpenDoor(bool moveWater, bool isFirst, float moveTime) {
  Transform* fall = fallModel.get();
  if (moveWater && fall != nullptr && !isFirst) {
    Tweens::KillAll(fall);
    fall->gameObject()->SetActive(true);
    fall->SetLocalScale(Vector3::zero());
    Tweens::Scale(fall, 1, kFallScaleTime);
    Tweens::LocalMoveY(fall, kFallEndHeight, moveTime)->SetEase(Ease::Linear)->OnComplete([this] {
      if (Transform* done = fallModel.get()) done->gameObject()->SetActive(false);
    });
  }
  Transform* left = leftDoor.get();
  Transform* right = rightDoor.get();
  if (left == nullptr || right == nullptr) return;
  Tweens::KillAll(left);
  Tweens::KillAll(right);
  Tweens::LocalRotate(left, {0, -OPEN_ANGLE, 0}, moveTime)->SetEase(Ease::Linear);
  Tweens::LocalRotate(right, {0, OPEN_ANGLE, 0}, moveTime)->SetEase(Ease::Linear)->OnComplete([this] {
    ladderItemView->OpenDoorFinish();
  });
}

void LadderDoorView::CloseDoor(bool isLast) {
  if (Transform* fall = fallModel.get()) {
    Tweens::KillAll(fall);
    fall->SetLocalPosition({fall->localPosition().x, kFallRestHeight, fall->localPosition().z});
  }
  Transform* left = leftDoor.get();
  Transform* right = rightDoor.get();
  if (left == nullptr || right == nullptr) return;
  Tweens::KillAll(left);
  Tweens::KillAll(right);
  Tweens::LocalRotate(left, Vector3::zero(), CLOSE_TIME);
  Tweens::LocalRotate(right, Vector3::zero(), CLOSE_TIME)->OnComplete([this, isLast] {
    if (!isLast) ladderItemView->PullWater();
  });
}

void LadderDoorView::Clear() {
  engine::GameObject* go = itemGO.get();
  if (go == nullptr) return;
  if (Transform* fall = fallModel.get()) {
    Tweens::KillAll(fall);
    fall->gameObject()->SetActive(false);
    fall->SetLocalPosition(Vector3::zero());
  }
  for (Transform* leaf : {leftDoor.get(), rightDoor.get()}) {
    if (leaf == nullptr) continue;
    Tweens::KillAll(leaf);
    Tweens::LocalRotate(leaf, Vector3::zero(), kClearTime);
  }
  ladderItemView = nullptr;
  itemGO = nullptr;
  ObjectPool::Instance().Recycle(go, true);
}

}  // namespace rw
