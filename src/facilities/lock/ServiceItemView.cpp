/*
 * Binds one station's data to its pooled object and hands out the places where visitors stand.
 * SetData finds the child nodes, marks every place free and listens for the purchase that switches
 * on the open look. A visitor asks TryGetTargetIndex for a place, and SetTargetState must then
 * mark it taken, because the search itself reserves nothing. Clear undoes the binding and ends by
 * returning the object to the pool.
 */
#include "facilities/lock/ServiceItemView.h"

#include <algorithm>

#include "engine/core/Random.h"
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
  targetRoot = itemGO_->transform()->Find("Unlock/TargetRoot");
  useRoot = itemGO_->transform()->Find("Unlock/UseRoot");
  // One entry per child of TargetRoot. Without that root the list is empty and the station counts
  // as full.
  targetStateList.assign(targetRoot ? targetRoot->childCount() : 0, true);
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
  // Kept in a local because itemGO is reset before the object goes back to the pool at the end.
  GameObject* station = itemGO.get();
  if (station == nullptr) return;
  info->unlockAction.Remove(this);
  targetStateList.clear();
  targetRoot = nullptr;
  useRoot = nullptr;
  serviceUI.Clear();
  info = nullptr;
  unlockGO = nullptr;
  itemGO = nullptr;
  ObjectPool::Instance().Recycle(station, true);
}

bool ServiceItemView::TryGetTargetIndex(int& targetIndex) const {
  targetIndex = -1;
  if (info == nullptr || info->State() != UnlockState::Unlock) return false;
  const int free = static_cast<int>(std::count(targetStateList.begin(), targetStateList.end(), true));
  if (free == 0) return false;
  // Draws the n-th free place, then walks the list to find it. With places free, taken, free, free
  // and a pick of 1, index 0 uses up the pick, the taken one is skipped without counting, and
  // index 2 is returned.
  int pick = engine::Random::Range(0, free);
  for (size_t i = 0; i < targetStateList.size(); ++i) {
    if (!targetStateList[i] || pick-- > 0) continue;
    targetIndex = static_cast<int>(i);
    return true;
  }
  return false;
}

void ServiceItemView::SetTargetState(int targetIndex, bool isCanUse) {
  if (targetIndex < 0 || targetIndex >= static_cast<int>(targetStateList.size())) return;
  targetStateList[targetIndex] = isCanUse;
}

// An index of -1, as left by a failed search, gives null here and in GetUsePoint.
Transform* ServiceItemView::GetTargetPoint(int targetIndex) const {
  Transform* root = targetRoot.get();
  return root != nullptr && targetIndex >= 0 && targetIndex < root->childCount() ? root->GetChild(targetIndex)
                                                                                 : nullptr;
}

Transform* ServiceItemView::GetUsePoint(int targetIndex) const {
  Transform* root = useRoot.get();
  return root != nullptr && targetIndex >= 0 && targetIndex < root->childCount() ? root->GetChild(targetIndex)
                                                                                 : nullptr;
}

int ServiceItemView::GetCurIndex() const { return info != nullptr ? info->curIndex : -1; }

}  // namespace rw
