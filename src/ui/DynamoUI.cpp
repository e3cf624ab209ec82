/*
 * Shows one generator's price panel until it is bought, then its waiting money, payout timer and
 * collect button. SetData finds the controls, draws the current state and subscribes to the
 * DynamoItemInfo; clicks then go to the model, whose actions redraw the time, the gain or the
 * whole switch to the bought state. The callbacks use info_ unchecked, so a bound panel must pass
 * through Clear before it is bound again.
 */
#include "ui/DynamoUI.h"

#include "engine/tween/Tweens.h"
#include "framework/SettingsMgr.h"
#include "framework/SoundMgr.h"
#include "framework/ToolMgr.h"
#include "framework/Util.h"
#include "framework/refdata/RefDescItem.h"
#include "framework/refdata/RefLanguage.h"
#include "ui/FlyCoinHandOff.h"
#include "ui/PanelColors.h"
#include "ui/PanelParts.h"
#include "ui/PressPulse.h"
#include "world/DynamoItemInfo.h"

namespace rw {

using engine::GameObject;
using engine::Transform;

void DynamoUI::SetData(GameObject* _itemGO, DynamoItemInfo* _info) {
  itemGO_ = _itemGO;
  info_ = _info;
  if (_itemGO == nullptr || _info == nullptr) return;
  FindControls();
  InitView();
  info_->refreshTimeAction.Add(this, [this] { RefreshTime(); });
  info_->refreshGainAction.Add(this, [this] { RefreshCurGain(); });
  info_->unlockAction.Add(this, [this] { Unlock(); });
  AddHandlers();
}

void DynamoUI::FindControls() {
  const Transform* root = itemGO_->transform();
  lockGO = PanelChild(root, "DynamoUnlockUI");
  const Transform* lock = PanelTransform(lockGO);
  btnUnlock = Util::GetChildControl<engine::Button>(lock, "BG/btnUpgrade");
  imgUnlock = ButtonPart<engine::Image>(btnUnlock);
  shaUnlock = ButtonPart<engine::Shadow>(btnUnlock);
  txtCost = Util::GetChildControl<engine::Text>(lock, "BG/btnUpgrade/Text");
  // An untitled panel leaves txtTitle null, and that null is what makes RefreshText return without
  // writing.
  txtTitle = titled ? Util::GetChildControl<engine::Text>(lock, "BG/txtTitle") : nullptr;

  gainGO = PanelChild(root, "DynamoUI");
  const Transform* gain = PanelTransform(gainGO);
  txtCurGain = Util::GetChildControl<engine::Text>(gain, "Canvas/txtNum");
  txtLeftTime = Util::GetChildControl<engine::Text>(gain, "Canvas/FillBG/txtEarn");
  imgFill = Util::GetChildControl<engine::Image>(gain, "Canvas/FillBG/imgFill");
  btnCollect = Util::GetChildControl<engine::Button>(gain, "Canvas/btnCollect");
  imgCollect = ButtonPart<engine::Image>(btnCollect);
  shaCollect = ButtonPart<engine::Shadow>(btnCollect);
  tipGO = PanelChild(gain, "Canvas/imgTip");
}

// Fills both panels whatever the state, so the gain panel already has its time and amount when
// Unlock reveals it.
void DynamoUI::InitView() {
  const UnlockState state = info_->State();
  ShowPanelPart(lockGO, state == UnlockState::WaitUnlock);
  ShowPanelPart(gainGO, state == UnlockState::Unlock);
  Util::SetText(txtCost, ToolMgr::Instance().ACNum(info_->GetUnlockCost(), false, 3));
  RefreshText();
  RefreshTime();
  RefreshCurGain();
  RefreshUI();
  RefreshTip();
}

void DynamoUI::AddHandlers() {
  clicks.Add(btnUnlock, [this] { TryUnlock(); });
  clicks.Add(btnCollect, [this] { OnCollectClick(); });
}

// Does nothing when unbound or already bought, so it can be called on any change of gold.
void DynamoUI::RefreshUI() {
  if (info_ == nullptr || info_->State() != UnlockState::WaitUnlock) return;
  PaintPanelButton(imgUnlock, shaUnlock, PanelButtonKind::Buy, info_->CanUnlock());
}

void DynamoUI::RefreshText() {
  if (info_ == nullptr || txtTitle == nullptr) return;
  // Set as it stands rather than as a key: the view redraws it when the language changes.
  txtTitle->text = RefLanguage::GetValue("UNLOCK") + " " +
                   RefLanguage::GetValue(RefDescItem::GetDesc(DescItemType::Generator));
}

void DynamoUI::TryUnlock() { info_->TryUnlock(); }

// A refused collect gives no feedback at all. After an accepted one the button is the starting
// point for the flying coins and the cash burst; it can't be null here, as this handler is
// registered only on a button that exists.
void DynamoUI::OnCollectClick() {
  if (!info_->TryCollect()) return;
  SoundMgr::Instance().PlaySound("ResourceCollect", 1, SoundVolumType::Small);
  SettingsMgr::Instance().Vibrate(SettingsMgr::kLightImpact);
  Transform* button = btnCollect->transform();
  SendFlyCoin(button, CurrencyType::Gold, kFlyCoins, ScreenEdge::Included);
  PlayCashBurst(button);
  PressPulse(button);
}

void DynamoUI::RefreshTime() {
  Util::SetText(txtLeftTime, ToolMgr::Instance().GetTimeDesc(info_->GetLeftTime(), true));
  if (imgFill != nullptr) imgFill->SetFillAmount(info_->GetGainPercent());
}

// The tip and the button colour both depend on the waiting money, so they are redrawn with the
// amount and can't fall behind it.
void DynamoUI::RefreshCurGain() {
  Util::SetText(txtCurGain, ToolMgr::Instance().ACNum(info_->CurGain(), false, 3));
  RefreshTip();
  RefreshBtnCollect();
}

void DynamoUI::Unlock() {
  SoundMgr::Instance().PlaySound("Unlock", 1, SoundVolumType::Small);
  ShowPanelPart(lockGO, false);
  ShowPanelPart(gainGO, true);
  RefreshCurGain();
}

// Any amount above zero brings up the tip, whereas the collect button's colour follows the model's
// CanCollect.
void DynamoUI::RefreshTip() { ShowPanelPart(tipGO, info_->CurGain() > 0); }

void DynamoUI::RefreshBtnCollect() {
  PaintPanelButton(imgCollect, shaCollect, PanelButtonKind::Collect, info_->CanCollect());
}

// The actions are removed before info_ is dropped, because they are reached through it. A panel
// that was never bound has only itemGO_ to let go.
void DynamoUI::Clear() {
  if (info_ == nullptr) {
    itemGO_ = nullptr;
    return;
  }
  if (btnCollect != nullptr) {
    // A press pulse may still be running; without the kill it would go on scaling the button after
    // the reset to one.
    engine::Tweens::KillAll(btnCollect->transform());
    btnCollect->transform()->SetLocalScale(engine::Vector3::one());
  }
  info_->refreshTimeAction.Remove(this);
  info_->refreshGainAction.Remove(this);
  info_->unlockAction.Remove(this);
  clicks.RemoveAll();
  info_ = nullptr;
  itemGO_ = nullptr;
}

}  // namespace rw
