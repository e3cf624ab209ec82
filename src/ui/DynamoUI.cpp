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
#include "ui/PressPulse.h"
#include "world/DynamoItemInfo.h"

namespace rw {

using engine::GameObject;
using engine::Transform;

namespace {

engine::Ref<GameObject> ChildObject(const Transform* root, const char* path) {
  Transform* found = root != nullptr ? root->Find(path) : nullptr;
  return found != nullptr ? found->gameObject() : nullptr;
}

Transform* TransformOf(const engine::Ref<GameObject>& go) { return go ? go->transform() : nullptr; }

void Show(const engine::Ref<GameObject>& go, bool shown) {
  if (go) go->SetActive(shown);
}

template <typename T>
T* ComponentOf(const engine::Button* button) {
  return button != nullptr ? button->GetComponent<T>() : nullptr;
}

}  // namespace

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
  lockGO = ChildObject(root, "DynamoUnlockUI");
  const Transform* lock = TransformOf(lockGO);
  btnUnlock = Util::GetChildControl<engine::Button>(lock, "BG/btnUpgrade");
  imgUnlock = ComponentOf<engine::Image>(btnUnlock);
  shaUnlock = ComponentOf<engine::Shadow>(btnUnlock);
  txtCost = Util::GetChildControl<engine::Text>(lock, "BG/btnUpgrade/Text");
  txtTitle = Util::GetChildControl<engine::Text>(lock, "BG/txtTitle");

  gainGO = ChildObject(root, "DynamoUI");
  const Transform* gain = TransformOf(gainGO);
  txtCurGain = Util::GetChildControl<engine::Text>(gain, "Canvas/txtNum");
  txtLeftTime = Util::GetChildControl<engine::Text>(gain, "Canvas/FillBG/txtEarn");
  imgFill = Util::GetChildControl<engine::Image>(gain, "Canvas/FillBG/imgFill");
  btnCollect = Util::GetChildControl<engine::Button>(gain, "Canvas/btnCollect");
  imgCollect = ComponentOf<engine::Image>(btnCollect);
  shaCollect = ComponentOf<engine::Shadow>(btnCollect);
  tipGO = ChildObject(gain, "Canvas/imgTip");
}

void DynamoUI::InitView() {
  const UnlockState state = info_->State();
  Show(lockGO, state == UnlockState::WaitUnlock);
  Show(gainGO, state == UnlockState::Unlock);
  Util::SetText(txtCost, ToolMgr::Instance().ACNum(info_->GetUnlockCost(), false, 3));
  RefreshText();
  RefreshTime();
  RefreshCurGain();
  RefreshUI();
  RefreshTip();
}

void DynamoUI::AddHandlers() {
  const auto add = [this](engine::Button* button, void (DynamoUI::*handler)()) {
    if (button == nullptr) return;
    handlers.push_back({button, button->onClick.AddListener([this, handler] { (this->*handler)(); })});
  };
  add(btnUnlock, &DynamoUI::TryUnlock);
  add(btnCollect, &DynamoUI::OnCollectClick);
}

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

void DynamoUI::RefreshCurGain() {
  Util::SetText(txtCurGain, ToolMgr::Instance().ACNum(info_->CurGain(), false, 3));
  RefreshTip();
  RefreshBtnCollect();
}

void DynamoUI::Unlock() {
  SoundMgr::Instance().PlaySound("Unlock", 1, SoundVolumType::Small);
  Show(lockGO, false);
  Show(gainGO, true);
  RefreshCurGain();
}

void DynamoUI::RefreshTip() { Show(tipGO, info_->CurGain() > 0); }

void DynamoUI::RefreshBtnCollect() {
  PaintPanelButton(imgCollect, shaCollect, PanelButtonKind::Collect, info_->CanCollect());
}

void DynamoUI::Clear() {
  if (info_ == nullptr) {
    itemGO_ = nullptr;
    return;
  }
  if (btnCollect != nullptr) {
    engine::Tweens::KillAll(btnCollect->transform());
    btnCollect->transform()->SetLocalScale(engine::Vector3::one());
  }
  info_->refreshTimeAction.Remove(this);
  info_->refreshGainAction.Remove(this);
  info_->unlockAction.Remove(this);
  for (const Handler& handler : handlers) handler.button->onClick.RemoveListener(handler.id);
  handlers.clear();
  info_ = nullptr;
  itemGO_ = nullptr;
}

}  // namespace rw
