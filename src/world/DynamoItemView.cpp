/*
 * Binds a pooled scene object to one generator's data and shows or hides its running look. SetData
 * finds the children, sets the look from the saved state and subscribes to the purchase, which
 * plays the grow-in. Clear undoes all of this before the object goes back to the pool, so the same
 * view can be bound again.
 */
#include "world/DynamoItemView.h"

#include "engine/core/Math.h"
#include "engine/tween/Tweens.h"
#include "framework/ObjectPool.h"
#include "world/DynamoItemInfo.h"

namespace rw {

using engine::GameObject;
using engine::Transform;
using engine::Tweens;
using engine::Vector3;

void DynamoItemView::SetData(GameObject* itemGO_, DynamoItemInfo* info_) {
  itemGO = itemGO_;
  info = info_;
  Transform* unlock = itemGO_->transform()->Find("Unlock");
  unlockGO = unlock != nullptr ? unlock->gameObject() : nullptr;
  Transform* ui = itemGO_->transform()->Find("UI");
  dynamoUI.SetData(ui != nullptr ? ui->gameObject() : nullptr, info_);
  InitView();
  info->unlockAction.Add(this, [this] { Unlock(); });
}

void DynamoItemView::InitView() {
  if (GameObject* unlock = unlockGO.get()) unlock->SetActive(info->State() == UnlockState::Unlock);
}

void DynamoItemView::Unlock() {
  GameObject* unlock = unlockGO.get();
  if (unlock == nullptr) return;
  unlock->SetActive(true);
  Transform* look = unlock->transform();
  // A scale tween still running would fight the new one over the same transform.
  Tweens::KillAll(look);
  look->SetLocalScale(Vector3::zero());
  Tweens::Scale(look, 1.0f, UNLOCK_DURATION);
}

void DynamoItemView::RefreshUI() {
  if (info != nullptr && info->State() == UnlockState::WaitUnlock) dynamoUI.RefreshUI();
}

void DynamoItemView::RefreshText() {
  if (info != nullptr && info->State() != UnlockState::Lock) dynamoUI.RefreshText();
}

void DynamoItemView::Clear() {
  GameObject* generator = itemGO.get();
  if (generator == nullptr) return;
  if (GameObject* unlock = unlockGO.get()) {
    Tweens::KillAll(unlock->transform());
    // Clearing in the middle of the grow-in would otherwise hand the pool an object stuck at a
    // partial scale.
    unlock->transform()->SetLocalScale(Vector3::one());
  }
  // SetData sets info together with itemGO, so it is valid once the check above has passed.
  info->unlockAction.Remove(this);
  dynamoUI.Clear();
  info = nullptr;
  unlockGO = nullptr;
  itemGO = nullptr;
  ObjectPool::Instance().Recycle(generator, true);
}

}  // namespace rw
