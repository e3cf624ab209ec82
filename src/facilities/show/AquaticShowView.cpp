/*
 * Joins the show's spots to their scene objects and to the unlock UI. SetData finds the roots,
 * InitView gives each spot with a point its pooled look, and callbacks on the info then drive the
 * UI and reveal spots as they open. Clear takes the callbacks off again and uses the info pointer
 * as the sign of being bound, so a second call does nothing.
 */
#include "facilities/show/AquaticShowView.h"

#include "facilities/common/SpotTemplate.h"
#include "facilities/show/AquaticShowInfo.h"
#include "framework/ObjectPool.h"
#include "world/WorldMgr.h"

namespace rw {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;

void AquaticShowView::SetData(GameObject* itemGO_, AquaticShowInfo* info_) {
  itemGO = itemGO_;
  info = info_;
  const Transform* root = itemGO_->transform();
  pointRoot = root->Find("PointRoot");
  showRoot = root->Find("ShowRoot");
  uiPointRoot = root->Find("UIPointRoot");
  InitView();
  unlockUI.BindTo(root, info->GetNextUnlockSpot());
  info->enableUI.Add(this, [this] { unlockUI.SetEnable(true); });
  info->createNewAction.Add(this, [this](bool isInit, int index) { UnlockShow(isInit, index); });
}

void AquaticShowView::InitView() {
  const Transform* points = pointRoot.get();
  if (!showRoot || points == nullptr) return;
  const WorldType type = WorldMgr::Instance().GetWorldType();
  for (const auto& spot : info->InfoList()) {
    const int i = spot->curIndex;
    // A spot without a point gets no look; its view stays unbound, and showing it later does
    // nothing.
    if (i >= points->childCount()) continue;
    GameObject* look = ObjectPool::Instance().Get("Fishing", SpotTemplate(type, i), showRoot.get(), false);
    if (look == nullptr) continue;
    look->transform()->SetPosition(points->GetChild(i)->position());
    viewList[i].SetData(look, spot.get());
  }
}

void AquaticShowView::Clear() {
  if (info == nullptr) return;
  // The item views go first because each still has to remove its payment handler from its spot's
  // info.
  for (auto view = viewList.rbegin(); view != viewList.rend(); ++view) view->Clear();
  unlockUI.Clear();
  info->enableUI.Remove(this);
  info->createNewAction.Remove(this);
  info = nullptr;
  itemGO = nullptr;
  pointRoot = nullptr;
  showRoot = nullptr;
  uiPointRoot = nullptr;
}

void AquaticShowView::UnlockShow(bool isInit, int index) {
  // Only an unlock during play moves the UI on to the next spot; the opened spot is shown in
  // either case.
  if (!isInit) unlockUI.MoveTo(info->GetNextUnlockSpot());
  if (index >= 0 && index < static_cast<int>(viewList.size())) viewList[index].Show();
}

Vector3 AquaticShowView::GetShowPointByIndex(int index) const {
  const Transform* points = uiPointRoot.get();
  // The zero vector also stands for a missing point, so callers cannot tell it from a point at the
  // origin.
  if (points == nullptr || index < 0 || index >= points->childCount()) return Vector3::zero();
  return points->GetChild(index)->position();
}

}  // namespace rw
