/*
 * Sells the next tow boat at its berth and opens the upgrade window. SetData finds the controls,
 * places and paints the panel, then adds the clicks. RefreshUnlock decides visibility and position
 * and ends in GoldRefresh, which alone is enough when only the gold has changed. Price and
 * purchase both go through the world's Count item in PullMgr.
 */
#include "ui/PullUI.h"

#include "facilities/lock/PullInfo.h"
#include "facilities/lock/PullItemInfo.h"
#include "facilities/lock/PullMgr.h"
#include "facilities/lock/PullView.h"
#include "framework/SoundMgr.h"
#include "framework/ToolMgr.h"
#include "framework/Util.h"
#include "framework/WindowMgr.h"
#include "ui/BoatUpWindow.h"
#include "ui/PanelColors.h"
#include "world/WorldMgr.h"

namespace rw {

using engine::Transform;

void PullUI::SetData(engine::GameObject* _itemGO, PullInfo* _info, PullView* _view) {
  itemGO_ = _itemGO;
  info = _info;
  view = _view;
  if (_itemGO == nullptr || _info == nullptr) return;
  unlockUI = _itemGO->transform()->Find("TugboatUnlockUI");
  btnUnlock = Util::GetChildControl<engine::Button>(unlockUI.get(), "btnUnlock");
  txtUnlockCost = Util::GetChildControl<engine::Text>(unlockUI.get(), "btnUnlock/Text");
  imgUnlock = btnUnlock != nullptr ? btnUnlock->GetComponent<engine::Image>() : nullptr;
  shaUnlock = btnUnlock != nullptr ? btnUnlock->GetComponent<engine::Shadow>() : nullptr;
  const Transform* root = _itemGO->transform();
  upgradeUI = PanelChild(root, "BoatUpUI");
  // Without this panel the button and the dot stay null from the last Clear, and the later calls
  // skip them.
  if (Transform* upgrade = PanelTransform(upgradeUI)) {
    btnUpgrade = Util::GetChildControl<engine::Button>(upgrade, "btnUpgrade");
    tipGO = PanelChild(upgrade, "Tip");
  }
  RefreshUnlock();
  clicks.Add(btnUnlock, [this] { TryUnlock(); });
  clicks.Add(btnUpgrade, [this] { OnUpgradeClick(); });
}

void PullUI::RefreshUnlock() {
  if (info == nullptr) return;
  ShowPanelPart(upgradeUI, info->unlockCount > 0);
  Transform* panel = unlockUI.get();
  Transform* point = view != nullptr ? view->GetPullPoint() : nullptr;
  if (panel != nullptr) {
    // A null point leaves nowhere to stand, so the panel is hidden and keeps its old position.
    panel->gameObject()->SetActive(WorldMgr::Instance().GetUnlockDamCount() > 0 && point != nullptr);
    // The two offsets add up to (-0.25, 0.55, 0.22), so a berth at (1, 0, 2) puts the panel at
    // (0.75, 0.55, 2.22).
    if (point != nullptr)
      panel->SetPosition(point->position() + engine::Vector3{-0.38f, 0, 0} + offsetUnlock);
  }
  GoldRefresh();
}

void PullUI::GoldRefresh() {
  if (info == nullptr) return;
  const PullItemInfo* count = PullMgr::Instance().GetItemInfo(info->worldIndex, PullType::Count);
  if (count == nullptr) return;
  Util::SetText(txtUnlockCost, ToolMgr::Instance().ACNum(count->GetCost(), false, 3));
  PaintPanelButton(imgUnlock, shaUnlock, PanelButtonKind::Buy, count->CanUpgrade());
  // The dot covers the upgrades PullMgr checks as a whole, not just the Count item priced above.
  ShowPanelPart(tipGO, PullMgr::Instance().CanUpgrade());
}

void PullUI::TryUnlock() {
  // The sound answers the click itself and plays even when the purchase is refused.
  SoundMgr::Instance().PlaySound("Lnterface click", 1, SoundVolumType::Loud);
  if (PullItemInfo* count = PullMgr::Instance().GetItemInfo(info->worldIndex, PullType::Count))
    count->TryUpgrade(false);
}

void PullUI::OnUpgradeClick() {
  SoundMgr::Instance().PlaySound("Lnterface click", 1, SoundVolumType::Loud);
  WindowMgr::Instance().OpenWindow<BoatUpWindow>();
}

void PullUI::Clear() {
  // The listeners go first: TryUnlock reads info without a test, so no click may arrive once it is
  // null.
  clicks.RemoveAll();
  btnUnlock = nullptr;
  btnUpgrade = nullptr;
  upgradeUI = nullptr;
  tipGO = nullptr;
  info = nullptr;
  view = nullptr;
  unlockUI = nullptr;
  itemGO_ = nullptr;
}

}  // namespace rw
