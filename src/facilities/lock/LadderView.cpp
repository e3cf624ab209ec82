/*
 * Puts a lane into the scene for each dam floor that has left Lock and binds it to the
 * LadderItemView in the slot of the same index. SetData finds the anchor transforms, builds the
 * lanes already due and then listens to createNewAction for later ones. Clear undoes the binding,
 * so the same five views can serve the next world. The lookups take a lane index and fall back to
 * zero or nullptr when it has no slot or point.
 */
#include "facilities/lock/LadderView.h"

#include "framework/ObjectPool.h"
#include "world/DamInfo.h"
#include "world/WorldMgr.h"

namespace rw {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;

namespace {

bool InRange(int index) { return index >= 0 && index < LadderView::LANE_COUNT; }

}  // namespace

LadderView::LadderView() {
  // The slots are filled once, so viewList[index] is non-null for 0..4 even while no lane is bound
  // to it.
  for (auto& view : viewList) view = std::make_unique<LadderItemView>();
}

void LadderView::SetData(GameObject* itemGO_, DamInfo* info_) {
  itemGO = itemGO_;
  info = info_;
  Transform* root = itemGO_->transform();
  pointRoot = root->Find("PointRoot");
  damRoot = root->Find("DamRoot");
  cameraPointRoot = root->Find("CameraPointRoot");
  // The roots must be found first: CreateDam reads pointRoot and damRoot and returns without a
  // lane if either is missing.
  InitView();
  info->createNewAction.Add(this, [this](int index) { CreateDam(index); });
}

void LadderView::InitView() {
  for (const auto& floor : info->infoList) {
    if (floor->State() != UnlockState::Lock) CreateDam(floor->curIndex);
  }
}

void LadderView::Clear() {
  // A second Clear, or one before any SetData, ends here.
  if (info == nullptr) return;
  for (auto& view : viewList) view->Clear();
  info->createNewAction.Remove(this);
  info = nullptr;
  itemGO = nullptr;
}

void LadderView::CreateDam(int index) {
  Transform* points = pointRoot.get();
  // A lane needs a slot, a point and a floor. With four children under PointRoot, index 4 passes
  // InRange but still gets no lane.
  if (!InRange(index) || points == nullptr || !damRoot || index >= points->childCount()) return;
  if (index >= static_cast<int>(info->infoList.size())) return;
  const std::string name = "Dam_" + EnumName(WorldMgr::Instance().GetWorldType()) + std::to_string(index);
  GameObject* lane = ObjectPool::Instance().Get(LadderItemView::FOLDER, name, damRoot.get(), false);
  if (lane == nullptr) return;
  const Transform* point = points->GetChild(index);
  lane->transform()->SetPosition(point->position());
  lane->transform()->SetRotation(point->rotation());
  viewList[index]->SetData(lane, info->infoList[index].get());
}

void LadderView::RefreshGoldUI() {
  if (info == nullptr) return;
  for (const auto& floor : info->infoList) {
    // InitView makes no lane for a locked floor, and curIndex is used as the slot number, so both
    // are checked before the lookup.
    if (floor->State() != UnlockState::Lock && InRange(floor->curIndex))
      viewList[floor->curIndex]->RefreshGoldUI();
  }
}

void LadderView::CloseDetail(int index) {
  if (info == nullptr || !InRange(index) || index >= static_cast<int>(info->infoList.size())) return;
  if (info->infoList[index]->State() == UnlockState::Unlock) viewList[index]->CloseDetail();
}

void LadderView::BuildUpgrade() {
  if (info == nullptr) return;
  const int index = info->GetWaitCountIndex();
  if (InRange(index)) viewList[index]->RefreshGoldUI();
}

Vector3 LadderView::GetDamCameraPosByIndex(int index) const {
  const Transform* points = cameraPointRoot.get();
  if (points == nullptr || index < 0 || index >= points->childCount()) return Vector3::zero();
  return points->GetChild(index)->position();
}

Vector3 LadderView::GetViewPointByIndex(int index) const {
  if (!InRange(index)) return Vector3::zero();
  const Transform* point = viewList[index]->GetViewPoint();
  return point != nullptr ? point->position() : Vector3::zero();
}

Transform* LadderView::GetDamPoint(int index) const {
  return InRange(index) ? viewList[index]->GetDamPoint() : nullptr;
}

LadderItemView* LadderView::GetLadderItemView(int index) const {
  return InRange(index) ? viewList[index].get() : nullptr;
}

Vector3 LadderView::GetBtnBuildPos() const {
  if (info == nullptr) return Vector3::zero();
  const int index = info->GetBuildingIndex();
  return InRange(index) ? viewList[index]->GetBtnBuildPos() : Vector3::zero();
}

}  // namespace rw
