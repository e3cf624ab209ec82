/*
 * Spreads the shore over a fixed array of area views. SetData finds the scene roots, InitView
 * takes pooled area objects and binds each to the view of the same index, and RefreshArea then
 * shows, hides or clears them by the number of open floors. Calls for one area go through
 * GetItemView, so an index out of range gives null or does nothing. Clear releases the objects but
 * the views stay in the array, ready for the next SetData.
 */
#include "facilities/shore/TreeView.h"

#include "framework/ObjectPool.h"
#include "world/WorldMgr.h"

namespace rw {

using engine::GameObject;
using engine::Transform;

std::string TreeView::AreaTemplate(int index, WorldType type) {
  return "Shore_" + std::to_string(index) + "_" + EnumName(type);
}

void TreeView::SetData(GameObject* itemGO_, int unlockCount) {
  itemGO = itemGO_;
  const Transform* root = itemGO_->transform();
  resourseRoot = root->Find("TreeRoot");
  pointRoot = root->Find("PointRoot");
  itemRoot = root->Find("ResourceRoot");
  Transform* ladder = root->Find("Shore_Ladder");
  lastGO = ladder != nullptr ? ladder->gameObject() : nullptr;
  InitView(unlockCount);
  // InitView also fetches areas for floors that are already open; this pass hides those and gives
  // them back.
  RefreshArea(unlockCount, false);
}

void TreeView::InitView(int unlockCount) {
  Transform* areas = resourseRoot.get();
  const Transform* points = pointRoot.get();
  if (areas == nullptr || points == nullptr) return;
  const WorldType type = WorldMgr::Instance().GetWorldType();
  // Stops at the shorter of the two, so a scene with fewer points simply leaves the last views
  // unbound.
  for (int i = 0; i < kAreaCount && i < points->childCount(); ++i) {
    GameObject* area = ObjectPool::Instance().Get("Shore", AreaTemplate(i, type), areas, false);
    if (area == nullptr) continue;
    area->transform()->SetPosition(points->GetChild(i)->position());
    // Only areas from unlockCount on get their trees and rocks set up, since the earlier ones are
    // cleared right after.
    viewList[i].SetData(area, i, i >= unlockCount);
  }
  ShowLadder(unlockCount);
}

void TreeView::RefreshArea(int index, bool) {
  const bool ladderWorld = WorldMgr::Instance().GetWorldType() == WorldType::Ladder;
  for (int idx = 0; idx < kAreaCount; ++idx) {
    // In a Ladder world only the current area shows; elsewhere the later ones show too. With index
    // 2 that is area 2 alone, or areas 2, 3 and 4. Areas 0 and 1 are cleared in both cases, while
    // a hidden later area keeps its contents for its turn.
    const bool shown = ladderWorld ? idx == index : idx >= index;
    viewList[idx].SetEnable(shown, idx < index);
  }
  ShowLadder(index);
}

void TreeView::ShowLadder(int index) {
  // Appears once the index reaches 5, when no area is left to show.
  if (GameObject* ladder = lastGO.get()) ladder->SetActive(index > kAreaCount - 1);
}

void TreeView::Clear() {
  for (TreeItemView& view : viewList) view.Clear();
  if (const Transform* root = itemRoot.get()) {
    // Backwards, because a recycled object may leave the root and shift the indexes after it.
    for (int i = root->childCount() - 1; i >= 0; --i)
      ObjectPool::Instance().Recycle(root->GetChild(i)->gameObject(), true);
  }
  itemGO = nullptr;
  resourseRoot = nullptr;
  pointRoot = nullptr;
  itemRoot = nullptr;
  lastGO = nullptr;
}

TreeItemView* TreeView::GetItemView(int index) {
  return index >= 0 && index < kAreaCount ? &viewList[index] : nullptr;
}

const TreeItemView* TreeView::GetItemView(int index) const {
  return index >= 0 && index < kAreaCount ? &viewList[index] : nullptr;
}

ResourceProxy* TreeView::GetTargetTree(int index, BuildItemType type) const {
  const TreeItemView* view = GetItemView(index);
  return view != nullptr ? view->GetTargetTree(type) : nullptr;
}

Transform* TreeView::GetWaitPoint(int areaIndex, int index) const {
  const TreeItemView* view = GetItemView(areaIndex);
  return view != nullptr ? view->GetWaitPoint(index) : nullptr;
}

void TreeView::RefreshSandMachine(int index) {
  if (TreeItemView* view = GetItemView(index)) view->RefreshSandMachine();
}

void TreeView::BuildUpgrade(int index) {
  if (TreeItemView* view = GetItemView(index)) view->BuildUpgrade();
}

void TreeView::UseADCar(int index, bool enable) {
  if (TreeItemView* view = GetItemView(index)) view->UseADCar(enable);
}

void TreeView::DisableADCarCanUse(int index) {
  if (TreeItemView* view = GetItemView(index)) view->DisableADCarCanUse();
}

Transform* TreeView::GetBuildCarTakeSandPoint(int index) const {
  const TreeItemView* view = GetItemView(index);
  return view != nullptr ? view->GetBuildCarTakeSandPoint() : nullptr;
}

Transform* TreeView::GetCutPeopleTakeSandPoint(int index, int pointIndex) const {
  const TreeItemView* view = GetItemView(index);
  return view != nullptr ? view->GetCutPeopleTakeSandPoint(pointIndex) : nullptr;
}

}  // namespace rw
