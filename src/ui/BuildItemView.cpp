/*
 * Binds a pooled row object to one worker's data and turns its buttons into hire, upgrade and ad
 * requests. SetData finds the controls, draws them and subscribes; Refresh redraws the whole row,
 * while GoldRefresh updates just what depends on the player's gold. Clear undoes the binding and
 * returns the row to the pool, so it must run before the view is bound again. A null info marks
 * the unbound state, which the refresh methods and the ad callback test.
 */
#include "ui/BuildItemView.h"

#include <cmath>
#include <string>

#include "engine/tween/Tweens.h"
#include "framework/ObjectPool.h"
#include "framework/SoundMgr.h"
#include "framework/ToolMgr.h"
#include "framework/Util.h"
#include "meta/ADHelper.h"
#include "meta/GuideMgr.h"
#include "ui/PanelColors.h"
#include "ui/PressPulse.h"
#include "world/BuildItemInfo.h"

namespace rw {

namespace {

void PlayUpgrade() { SoundMgr::Instance().PlaySound("UpgradeBtn", 1, SoundVolumType::Mid); }

void Show(engine::Component* control, bool shown) {
  if (control != nullptr) control->gameObject()->SetActive(shown);
}

// True only at the CloseUI step of an available worker guide; OnADClick uses it to ignore the ad
// button at that step.
bool GuideAtCloseUI() {
  const GuideMgr& guide = GuideMgr::Instance();
  return guide.CanGuideBuildWorker() && guide.GuideBuildType() == GuideBuildPeopleType::CloseUI;
}

}  // namespace

// Does nothing if either pointer is null, which leaves an earlier binding in place. Controls are
// looked up before InitView, which writes to them, and the click listeners come last.
void BuildItemView::SetData(engine::GameObject* _itemGO, BuildItemInfo* _info) {
  if (_itemGO == nullptr || _info == nullptr) return;
  itemGO_ = _itemGO;
  info = _info;
  FindControls();
  // Registered under this view as the key; Clear removes it with the same key.
  info->unlockAction.Add(this, [this] { Unlock(); });
  InitView();
  if (btnUpgrade) upgradeListener = btnUpgrade->onClick.AddListener([this] { TryUpgrade(); });
  if (btnAD) adListener = btnAD->onClick.AddListener([this] { OnADClick(); });
  if (btnUnlock) unlockListener = btnUnlock->onClick.AddListener([this] { OnUnlockClick(); });
}

void BuildItemView::FindControls() {
  const engine::GameObject* row = itemGO_.get();
  txtTitle = Util::GetChildControl<engine::Text>(row, "txtTitle");
  txtLevel = Util::GetChildControl<engine::Text>(row, "txtLevel");
  txtSpeed = Util::GetChildControl<engine::Text>(row, "imgSpeed/txtSpeed");
  txtCapacity = Util::GetChildControl<engine::Text>(row, "imgCapacity/txtCapacity");
  imgCapacityFill = Util::GetChildControl<engine::Image>(row, "imgCapacity/Progress/imgFill");
  btnUpgrade = Util::GetChildControl<engine::Button>(row, "Btns/Upgrade/btnUpgrade");
  // The image and shadow sit on the button itself and are kept so GoldRefresh can repaint both
  // without another lookup.
  imgUpgrade = btnUpgrade != nullptr ? btnUpgrade->GetComponent<engine::Image>() : nullptr;
  shaUpgrade = btnUpgrade != nullptr ? btnUpgrade->GetComponent<engine::Shadow>() : nullptr;
  txtUpgradeCost = Util::GetChildControl<engine::Text>(row, "Btns/Upgrade/btnUpgrade/txtCost");
  btnAD = Util::GetChildControl<engine::Button>(row, "Btns/Upgrade/btnAds");
  txtFreeCount = Util::GetChildControl<engine::Text>(row, "Btns/Upgrade/btnAds/txt");
  max = Util::GetChildControl<engine::GameObject>(row, "max");
  btnUnlock = Util::GetChildControl<engine::Button>(row, "Btns/btnUnlock");
  imgUnlock = btnUnlock != nullptr ? btnUnlock->GetComponent<engine::Image>() : nullptr;
  shaUnlock = btnUnlock != nullptr ? btnUnlock->GetComponent<engine::Shadow>() : nullptr;
  txtUnlockCost = Util::GetChildControl<engine::Text>(row, "Btns/btnUnlock/txtCost");
  imgIcon = Util::GetChildControl<engine::Image>(row, "icon/imgIcon");
}

void BuildItemView::InitView() {
  // curIndex counts from zero and the display from one: index 0 gives the title "Worker 1" and the
  // sprite "Worker1".
  Util::SetTextFormat(txtTitle, "Worker {0}", {info->curIndex + 1});
  Util::SetSprite(imgIcon, "Worker" + std::to_string(info->curIndex + 1), "UI");
  Refresh();
}

void BuildItemView::Refresh() {
  if (info == nullptr) return;
  const ToolMgr& tools = ToolMgr::Instance();
  const bool hired = info->IsUnlock();
  if (max) max->SetActive(info->IsMax());
  // Upgrade and hire exclude each other: an unhired worker shows hire, a hired one below the
  // maximum shows upgrade, and a hired one at the maximum shows neither.
  Show(btnUpgrade, hired && !info->IsMax());
  Show(btnUnlock, !hired);
  RefreshAD();
  Util::SetTextFormat(txtLevel, "LV {0}", {info->Level()});
  // The speed steps by 0.015 a level: three decimals show it whole, without the float's noise.
  Util::SetTextFormat(txtSpeed, "Speed:{0}", {std::round(static_cast<double>(info->speed) * 1000) / 1000});
  Util::SetTextFormat(txtCapacity, "Capacity:{0}", {info->capacity});
  if (imgCapacityFill != nullptr) imgCapacityFill->SetFillAmount(info->GetNextCapacityProgress());
  if (info->GetUnlockCost() == 0) {
    Util::SetText(txtUnlockCost, "Free");
  } else {
    Util::SetText(txtUnlockCost, tools.ACNum(info->GetUnlockCost(), false, 3));
  }
  Util::SetText(txtUpgradeCost, tools.ACNum(info->GetUpgradeCost(), false, 3));
  GoldRefresh();
}

// Repaints the one button that fits the hired state, so a change of gold needs no rewrite of the
// level, speed and cost texts.
void BuildItemView::GoldRefresh() {
  if (info == nullptr) return;
  if (info->IsUnlock()) {
    RefreshAD();
    PaintPanelButton(imgUpgrade, shaUpgrade, PanelButtonKind::Row, info->CanUpgrade());
  } else {
    PaintPanelButton(imgUnlock, shaUnlock, PanelButtonKind::Buy, info->CanUnlock());
  }
}

void BuildItemView::RefreshAD() {
  // Kept in a field because OnADClick grants the number last shown, not one computed anew at the
  // tap.
  freeUpgradeCount = info->CanFreeUpgradeCount();
  Show(btnAD, freeUpgradeCount > 0);
  if (freeUpgradeCount > 0) Util::SetTextFormat(txtFreeCount, "level+{0}", {freeUpgradeCount});
}

// The buttons are not switched here; that happens in Unlock, which runs through unlockAction.
void BuildItemView::OnUnlockClick() {
  PlayUpgrade();
  info->TryUnlock();
}

void BuildItemView::TryUpgrade() {
  // A refused upgrade gives no sound and no pulse.
  if (!info->TryUpgrade(false, 1)) return;
  PlayUpgrade();
  PressPulse(btnUpgrade->transform());
}

void BuildItemView::OnADClick() {
  if (GuideAtCloseUI() || freeUpgradeCount == 0) return;
  PlayUpgrade();
  // The level count is copied into the callback, so a RefreshAD during the ad cannot change what
  // was offered: an offer of 3 still grants 3. The callback also holds this view, which must stay
  // alive until the ad is over.
  ADHelper::Instance().CheckShowRewardAD(
      AdType::FreeUpgrade_Worker, [this, levels = freeUpgradeCount] { SuccessAD(levels); }, true);
}

void BuildItemView::SuccessAD(int levels) {
  // The window may have closed while the ad played.
  if (info != nullptr) info->TryUpgrade(true, levels);
}

// Switches the buttons at once on hiring and leaves the texts as they are.
void BuildItemView::Unlock() {
  Show(btnUnlock, false);
  Show(btnUpgrade, !info->IsMax());
  RefreshAD();
}

void BuildItemView::Clear() {
  // Makes a second call harmless, since the first one leaves info null.
  if (info == nullptr) return;
  if (btnUpgrade != nullptr) {
    // A press pulse may still be running. It is stopped and the scale restored before the row goes
    // back to the pool, or its next user could get a button of the wrong size.
    engine::Tweens::KillAll(btnUpgrade->transform());
    btnUpgrade->transform()->SetLocalScale(engine::Vector3::one());
    btnUpgrade->onClick.RemoveListener(upgradeListener);
  }
  if (btnAD != nullptr) btnAD->onClick.RemoveListener(adListener);
  if (btnUnlock != nullptr) btnUnlock->onClick.RemoveListener(unlockListener);
  upgradeListener = adListener = unlockListener = -1;
  // Has to come before info is cleared, because the subscription is reached through it.
  info->unlockAction.Remove(this);
  info = nullptr;
  if (itemGO_) ObjectPool::Instance().Recycle(itemGO_.get(), true);
  itemGO_ = nullptr;
}

}  // namespace rw
