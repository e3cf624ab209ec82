/*
 * Shows a port according to its unlock state and passes clicks on to the port's model. SetData
 * finds the controls, paints the current state, then subscribes to the model and adds the click
 * listeners; from then on the model's callbacks repaint amounts, send coins flying or switch to
 * the unlocked look. Clear takes all of that back and has to run before the panel is bound to
 * another port.
 */
#include "ui/PortUI.h"

#include <cmath>

#include "facilities/port/PortInfo.h"
#include "facilities/port/PortMgr.h"
#include "framework/SettingsMgr.h"
#include "framework/SoundMgr.h"
#include "framework/ToolMgr.h"
#include "framework/Util.h"
#include "framework/WindowMgr.h"
#include "ui/FlyCoinHandOff.h"
#include "ui/PanelColors.h"
#include "ui/PortWindow.h"
#include "ui/PressPulse.h"

namespace rw {

using engine::GameObject;
using engine::Transform;

void PortUI::SetData(GameObject* _itemGO, PortInfo* _info) {
  itemGO_ = _itemGO;
  info_ = _info;
  if (_itemGO == nullptr || _info == nullptr) return;
  // The controls come first because InitView writes to them, and the callbacks last, so that they
  // find a finished panel.
  FindControls();
  InitView();
  info_->refreshGoldAction.Add(this, [this] { RefreshGold(); });
  info_->refreshDiamondAction.Add(this, [this] { RefreshDiamond(); });
  info_->flyMoneyAction.Add(this, [this] { FlyMoney(); });
  info_->flyDiamondAction.Add(this, [this] { FlyDiamond(); });
  info_->unlockAction.Add(this, [this] { Unlock(); });
  AddHandlers();
}

void PortUI::FindControls() {
  const Transform* root = itemGO_->transform();
  fishingUI = PanelChild(root, "Fishing groundUI");
  const Transform* stock = PanelTransform(fishingUI);
  txtGold = Util::GetChildControl<engine::Text>(stock, "Canvas/money");
  txtDiamond = Util::GetChildControl<engine::Text>(stock, "Canvas/diamond");
  btnCollect = Util::GetChildControl<engine::Button>(stock, "Canvas/btnCollect");
  imgCollect = ButtonPart<engine::Image>(btnCollect);
  shaCollect = ButtonPart<engine::Shadow>(btnCollect);

  lockUI = PanelChild(root, "BoatUnlockUI");
  const Transform* lock = PanelTransform(lockUI);
  btnUnlock = Util::GetChildControl<engine::Button>(lock, "btnUnlock");
  txtUnlockCost = Util::GetChildControl<engine::Text>(lock, "btnUnlock/Text");
  imgUnlock = ButtonPart<engine::Image>(btnUnlock);
  shaUnlock = ButtonPart<engine::Shadow>(btnUnlock);

  // A port without the upgrade panel has neither its button nor its hint dot.
  upgradeUI = PanelChild(root, "BoatUpUI");
  const Transform* upgrade = PanelTransform(upgradeUI);
  btnUpgrade = Util::GetChildControl<engine::Button>(upgrade, "btnUpgrade");
  tipGO = PanelChild(upgrade, "Tip");

  waitGO = Util::GetChildControl<engine::Animator>(root, "UnderConstructionUI");
}

// Each part is switched both on and off, since the panel may still carry the look of a port bound
// before. Lock shows the sign, WaitUnlock the price, and Unlock the stock together with the
// upgrade panel.
void PortUI::InitView() {
  const UnlockState state = info_->State();
  ShowPanelPart(lockUI, state == UnlockState::WaitUnlock);
  ShowPanelPart(fishingUI, state == UnlockState::Unlock);
  if (waitGO != nullptr) waitGO->gameObject()->SetActive(state == UnlockState::Lock);
  ShowPanelPart(upgradeUI, state == UnlockState::Unlock);
  Util::SetText(txtUnlockCost, ToolMgr::Instance().ACNum(info_->GetUnlockCost(), false, 3));
  RefreshUI();
  RefreshGold();
  RefreshDiamond();
  RefreshDiamondUI();
}

void PortUI::AddHandlers() {
  clicks.Add(btnCollect, [this] { OnCollectClick(); });
  clicks.Add(btnUnlock, [this] { TryUnlock(); });
  clicks.Add(btnUpgrade, [this] { OnUpgradeClick(); });
}

void PortUI::RefreshUI() {
  if (info_ != nullptr && info_->State() == UnlockState::WaitUnlock)
    PaintPanelButton(imgUnlock, shaUnlock, PanelButtonKind::Buy, info_->CanUnlock());
}

void PortUI::RefreshDiamondUI() {
  // The model serves only as the test for being bound; the answer comes from PortMgr. The dot lies
  // inside the upgrade panel, so it is seen only while that panel is shown.
  if (info_ != nullptr) ShowPanelPart(tipGO, PortMgr::Instance().CanUpgrade());
}

// The sign leaves through its "Out" trigger and its object stays active until Unlock. RefreshUI
// paints the price only in the WaitUnlock state, so the model must have reached it before this
// call.
void PortUI::SetToWait() {
  if (info_ == nullptr) return;
  ShowPanelPart(lockUI, true);
  if (waitGO != nullptr) waitGO->SetTrigger("Out");
  RefreshUI();
}

void PortUI::EnableBtnUpgrade(bool enable) { ShowPanelPart(upgradeUI, enable); }

void PortUI::OnCollectClick() {
  // When the model collects nothing, the click gives no sound, vibration or pulse.
  if (info_ == nullptr || !info_->Collect()) return;
  SoundMgr::Instance().PlaySound("ResourceCollect", 1, SoundVolumType::Small);
  SettingsMgr::Instance().Vibrate(SettingsMgr::kLightImpact);
  PressPulse(btnCollect->transform());
}

// Success is not handled here: it comes back through unlockAction, which runs Unlock. The model is
// present because Clear removes the click listeners before dropping it.
void PortUI::TryUnlock() { info_->TryUnlock(); }

void PortUI::OnUpgradeClick() {
  SoundMgr::Instance().PlaySound("Lnterface click", 1, SoundVolumType::Loud);
  // Hidden while the upgrade window is open; EnableBtnUpgrade is the way to show it again without
  // rebinding.
  ShowPanelPart(upgradeUI, false);
  WindowMgr::Instance().OpenWindow<PortWindow>();
}

void PortUI::RefreshGold() {
  Util::SetText(txtGold, ToolMgr::Instance().ACNum(info_->PortGold(), false, 3));
  RefreshBtnCollect();
}

void PortUI::RefreshDiamond() {
  Util::SetText(txtDiamond, ToolMgr::Instance().ACNum(info_->PortDiamond(), false, 3));
  RefreshBtnCollect();
}

void PortUI::RefreshBtnCollect() {
  // Asked again after either amount changes, as gold and diamonds share the one button.
  PaintPanelButton(imgCollect, shaCollect, PanelButtonKind::Collect, info_->CheckPortCurrency());
}

void PortUI::FlyMoney() {
  // Gold sends a fixed number of coins whatever the sum, while diamonds send one for each whole
  // diamond.
  if (btnCollect != nullptr)
    SendFlyCoin(btnCollect->transform(), CurrencyType::Gold, kFlyCoins, ScreenEdge::Excluded);
}

void PortUI::FlyDiamond() {
  // Rounds down, so 3.7 diamonds send 3. The amount is read from the port at this moment, so the
  // callback has to come before the stock is emptied.
  const int whole = static_cast<int>(std::floor(info_->PortDiamond()));
  if (btnCollect != nullptr)
    SendFlyCoin(btnCollect->transform(), CurrencyType::Diamond, whole, ScreenEdge::Excluded);
}

// Brings the parts to the look InitView gives the Unlock state, without binding again.
void PortUI::Unlock() {
  if (waitGO != nullptr) waitGO->gameObject()->SetActive(false);
  SoundMgr::Instance().PlaySound("Unlock", 1, SoundVolumType::Small);
  ShowPanelPart(lockUI, false);
  ShowPanelPart(fishingUI, true);
  ShowPanelPart(upgradeUI, true);
}

Transform* PortUI::GetCollectBtn() const { return btnCollect != nullptr ? btnCollect->transform() : nullptr; }

Transform* PortUI::GetPortBtnUpgrade() const {
  return btnUpgrade != nullptr ? btnUpgrade->transform() : nullptr;
}

void PortUI::Clear() {
  if (info_ == nullptr) {
    itemGO_ = nullptr;
    return;
  }
  // The callbacks are removed by the key they were added with, while the model is still known. One
  // left behind would reach RefreshGold or its like with a null model and crash.
  info_->refreshGoldAction.Remove(this);
  info_->refreshDiamondAction.Remove(this);
  info_->flyMoneyAction.Remove(this);
  info_->flyDiamondAction.Remove(this);
  info_->unlockAction.Remove(this);
  clicks.RemoveAll();
  info_ = nullptr;
  itemGO_ = nullptr;
}

}  // namespace rw
