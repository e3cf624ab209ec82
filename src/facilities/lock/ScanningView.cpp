/*
 * Shows a lock world's scanners as pooled scene objects and keeps the unlock button on the next
 * one to open. SetData has to come first: it looks up the roots, draws the scanners already
 * unlocked and then subscribes, so later ones arrive through createNewAction and CreateView. The
 * info pointer doubles as the bound flag, and Clear drops both subscriptions before setting it to
 * null.
 */
#include "facilities/lock/ScanningView.h"

#include <string>

#include "engine/scene/Transform.h"
#include "facilities/lock/ScanningInfo.h"
#include "framework/ObjectPool.h"
#include "world/WorldMgr.h"

namespace rw {

using engine::GameObject;
using engine::Transform;

ScanningView::ScanningView() {
  for (auto& view : viewList) view = std::make_unique<ScanningItemView>();
}

void ScanningView::SetData(GameObject* itemGO_, ScanningInfo* info_) {
  itemGO = itemGO_;
  info = info_;
  Transform* root = itemGO_->transform();
  pointRoot = root->Find("PointRoot");
  uiPointRoot = root->Find("UIPointRoot");
  scanningRoot = root->Find("ScanningRoot");
  Transform* panel = root->Find("ScanningUnlockUI");
  unlockUI.SetData(panel != nullptr ? panel->gameObject() : nullptr);
  InitView();
  info->createNewAction.Add(this, [this](bool isInit, int index) { CreateView(isInit, index); });
  info->enableUI.Add(this, [this] { EnableUI(); });
}

void ScanningView::InitView() {
  RefreshUnlockUI();
  for (const auto& spot : info->InfoList()) {
    // Passing true skips the button refresh in CreateView, since it was done once above for the
    // whole batch.
    if (spot->State() == UnlockState::Unlock) CreateView(true, spot->curIndex);
  }
}

void ScanningView::CreateView(bool isInit, int index) {
  Transform* points = pointRoot.get();
  // The index must fit both the view array and the children of PointRoot, so a scene with fewer
  // points shows fewer scanners.
  if (info == nullptr || points == nullptr || index < 0 || index >= static_cast<int>(viewList.size()) ||
      index >= points->childCount())
    return;
  // Template names count from 1: index 0 takes "Scanning_1".
  GameObject* scanner = ObjectPool::Instance().Get("Fishing", "Scanning_" + std::to_string(index + 1),
                                                   scanningRoot.get(), false);
  if (scanner == nullptr) return;
  const Transform* point = points->GetChild(index);
  scanner->transform()->SetPosition(point->position());
  scanner->transform()->SetRotation(point->rotation());
  scanner->transform()->SetLocalScale(engine::Vector3::one());
  viewList[index]->SetData(scanner, info->InfoList()[index].get());
  if (!isInit) RefreshUnlockUI();
}

void ScanningView::RefreshUnlockUI() {
  if (info == nullptr) return;
  info->RefreshUnlockState();
  unlockUI.SetInfo(info->GetNextUnlockSpot());
  // The button gets its spot before this check, so it is bound even while hidden. A count equal to
  // kEnableFloors still hides it.
  if (WorldMgr::Instance().GetUnlockDamCount() <= SpotUnlockUI::kEnableFloors) {
    unlockUI.SetEnable(false);
    return;
  }
  unlockUI.SetEnable(true);
  unlockUI.StartBattle();
}

void ScanningView::ChangeScanningState(int lineIndex, bool isStart) {
  if (info == nullptr || !info->IsScannerUnlock(lineIndex)) return;
  // The remainder picks one of two devices: lane 4 gives 0, lane 5 gives 1.
  viewList[ScanningInfo::GetSpotIndex(lineIndex)]->ChangeScannerState(lineIndex % 2, isStart);
}

engine::Vector3 ScanningView::GetScanningPointByIndex(int index) const {
  const Transform* points = uiPointRoot.get();
  if (points == nullptr || index < 0 || index >= points->childCount()) return engine::Vector3::zero();
  return points->GetChild(index)->position();
}

void ScanningView::Clear() {
  if (info == nullptr) return;
  unlockUI.Clear();
  for (auto& view : viewList) view->Clear();
  info->createNewAction.Remove(this);
  info->enableUI.Remove(this);
  info = nullptr;
  itemGO = nullptr;
}

}  // namespace rw
