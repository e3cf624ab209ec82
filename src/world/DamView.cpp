/*
 * Places a floor object for each floor that is no longer locked and passes refreshes on to the
 * view of the same index. SetData finds the scene's roots and creates the floors already on offer;
 * later ones arrive through createNewAction, and both ways end in CreateDam. One index is shared
 * by the floor list, the views and the children of "PointRoot", so their order must agree. Clear
 * unbinds everything but keeps the view objects for the next world.
 */
#include "world/DamView.h"

#include "framework/ObjectPool.h"
#include "world/DamInfo.h"
#include "world/WorldMgr.h"

namespace rw {

using engine::GameObject;
using engine::Transform;

std::string DamView::FloorTemplate(WorldType type) { return "Dam_" + EnumName(type); }

DamView::DamView() {
  for (auto& view : viewList) view = std::make_unique<DamItemView>();
}

void DamView::SetData(GameObject* itemGO_, DamInfo* info_) {
  itemGO = itemGO_;
  info = info_;
  Transform* root = itemGO_->transform();
  pointRoot = root->Find("PointRoot");
  damRoot = root->Find("DamRoot");
  snowRoot = root->Find("SnowRoot");
  cameraPointRoot = root->Find("CameraPointRoot");
  InitView();
  info->createNewAction.Add(this, [this](int index) { CreateDam(index); });
}

void DamView::InitView() {
  for (const auto& floor : info->infoList) {
    if (floor->State() != UnlockState::Lock) CreateDam(floor->curIndex);
  }
  RefreshSnow();
}

void DamView::Clear() {
  if (!itemGO) return;
  // The views go first, while the floors they are subscribed to are still bound. Views without a
  // floor object return at once.
  for (auto& view : viewList) view->Clear();
  info->createNewAction.Remove(this);
  info = nullptr;
  itemGO = nullptr;
}

void DamView::CreateDam(int index) {
  if (index < 0 || index >= static_cast<int>(viewList.size()) || !pointRoot || !damRoot) return;
  // A scene with fewer points than floors gets no object for the extra ones.
  if (index >= pointRoot->childCount()) return;
  GameObject* floor = ObjectPool::Instance().Get("Dam", FloorTemplate(WorldMgr::Instance().GetWorldType()),
                                                 damRoot.get(), false);
  if (floor == nullptr) return;
  const Transform* point = pointRoot->GetChild(index);
  floor->transform()->SetPosition(point->position());
  floor->transform()->SetRotation(point->rotation());
  // The view must be unbound at this point: its SetData replaces the old floor object without
  // returning it to the pool.
  viewList[index]->SetData(floor, info->infoList[index].get());
}

void DamView::RefreshSnow() {
  if (info == nullptr || !snowRoot) return;
  // Goes by the number of open floors, not by the state of each: with 3 open, caps 0 to 2 show.
  // This fits only floors that open in order from the first.
  const int open = info->GetUnlockCount();
  for (int k = 0; k < snowRoot->childCount(); ++k) snowRoot->GetChild(k)->gameObject()->SetActive(k < open);
}

void DamView::RefreshGoldUI() {
  if (info == nullptr) return;
  for (const auto& floor : info->infoList) {
    if (floor->State() != UnlockState::Lock) viewList[floor->curIndex]->RefreshGoldUI();
  }
}

void DamView::BuildUpgrade() {
  if (info == nullptr) return;
  const int index = info->GetWaitCountIndex();
  if (index >= 0) viewList[index]->RefreshGoldUI();
}

void DamView::CloseDetail(int index) {
  if (info == nullptr || index < 0 || index >= static_cast<int>(viewList.size())) return;
  // Floors in other states are passed over, so their panel stays as it is.
  if (info->infoList[index]->State() == UnlockState::Unlock) viewList[index]->CloseDetail();
}

engine::Vector3 DamView::GetDamCameraPosByIndex(int index) const {
  if (!cameraPointRoot || index < 0 || index >= cameraPointRoot->childCount()) return engine::Vector3::zero();
  return cameraPointRoot->GetChild(index)->position();
}

DamItemView* DamView::GetDamItemView(int index) const {
  if (index < 0 || index >= static_cast<int>(viewList.size())) return nullptr;
  return viewList[index].get();
}

Transform* DamView::GetDamPoint(int index) const {
  const DamItemView* view = GetDamItemView(index);
  return view != nullptr ? view->GetDamPoint() : nullptr;
}

Transform* DamView::GetFirstUnlockBtn() const { return viewList[0]->Panel().GetUnlockBtn(); }

Transform* DamView::GetDetailBtn() const { return viewList[0]->Panel().GetDetailBtn(); }

engine::Vector3 DamView::GetBtnBuildPos() const {
  // A negative index means that no floor is being built; callers then get the zero vector and
  // cannot tell it from a real position.
  const int index = info != nullptr ? info->GetBuildingIndex() : -1;
  return index >= 0 ? viewList[index]->GetBtnBuildPos() : engine::Vector3::zero();
}

}  // namespace rw
