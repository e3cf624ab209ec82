#include "facilities/lock/ServiceItemView.h"

#include "facilities/lock/ServiceItemInfo.h"
#include "framework/ObjectPool.h"

namespace rw {

using engine::GameObject;
using engine::Transform;

void ServiceItemView::SetData(GameObject* itemGO_, ServiceItemInfo* info_) {
  itemGO = itemGO_;
  info = info_;
  Transform* unlock = itemGO_->transform()->Find("Unlock");
  unlockGO = unlock != nullptr ? unlock->gameObject() : nullptr;
  Transform* ui = itemGO_->transform()->Find("UI");
  serviceUI.SetData(ui != nullptr ? ui->gameObject() : nullptr, info_);
  RefreshLook();
  info->unlockAction.Add(this, [this] { RefreshLook(); });
}

void ServiceItemView::RefreshLook() {
  if (GameObject* unlock = unlockGO.get()) unlock->SetActive(info->State() == UnlockState::Unlock);
}

void ServiceItemView::RefreshUI() {
  if (info != nullptr && info->State() == UnlockState::WaitUnlock) serviceUI.RefreshUI();
}

void ServiceItemView::Clear() {
  GameObject* station = itemGO.get();
  if (station == nullptr) return;
  info->unlockAction.Remove(this);
  serviceUI.Clear();
  info = nullptr;
  unlockGO = nullptr;
  itemGO = nullptr;
  ObjectPool::Instance().Recycle(station, true);
}

}  // namespace rw
