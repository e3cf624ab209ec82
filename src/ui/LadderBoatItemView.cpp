/*
 * Ties the controls of one catalogue card to a boat kind. The constructor finds the parts and adds
 * the click listeners once; SetData binds a kind and writes what depends on its row; Refresh and
 * GoldRefresh then follow its state and price. Unlocking is left to the kind's CheckUnlock, and
 * the card changes when it is refreshed.
 */
#include "ui/LadderBoatItemView.h"

#include <cmath>

#include "engine/core/Format.h"
#include "facilities/lock/LadderBoatInfo.h"
#include "framework/SoundMgr.h"
#include "framework/ToolMgr.h"
#include "framework/Util.h"
#include "framework/refdata/RefLadderBoat.h"
#include "meta/ADHelper.h"
#include "ui/PanelColors.h"
#include "ui/PanelParts.h"
#include "ui/QVMsgTipWindow.h"

namespace rw {

using engine::Transform;

namespace {

void Show(engine::Component* part, bool shown) {
  if (part != nullptr) part->gameObject()->SetActive(shown);
}

void PlayClick() { SoundMgr::Instance().PlaySound("Lnterface click", 1, SoundVolumType::Loud); }

}  // namespace

LadderBoatItemView::LadderBoatItemView(engine::GameObject* itemGO_) : itemGO(itemGO_) {
  const Transform* root = itemGO_ != nullptr ? itemGO_->transform() : nullptr;
  adBG = PanelChild(root, "BG/bgAds");
  imgIcon = Util::GetChildControl<engine::Image>(root, "BG/imgIcon");
  imgMask = Util::GetChildControl<engine::Image>(root, "BG/imgMask");
  btnMask = Util::GetChildControl<engine::Button>(root, "BG/imgMask");
  lockGO = PanelChild(root, "BG/Lock");
  txtName = Util::GetChildControl<engine::Text>(root, "BG/txtName");
  txtQuestion = Util::GetChildControl<engine::Text>(root, "BG/txtQuestion");
  btnUnlock = Util::GetChildControl<engine::Button>(root, "BG/btnUnlock");
  imgUnlock = ButtonPart<engine::Image>(btnUnlock);
  shaUnlock = ButtonPart<engine::Shadow>(btnUnlock);
  imgDiamond = PanelChild(root, "BG/btnUnlock/imgDiamond");
  txtCost = Util::GetChildControl<engine::Text>(root, "BG/btnUnlock/txtCost");
  btnAD = Util::GetChildControl<engine::Button>(root, "BG/btnADS");
  addGO = PanelChild(root, "BG/Addition");
  txtAdd = Util::GetChildControl<engine::Text>(PanelTransform(addGO), "txt");
  // The listeners capture this card and are not removed here, so the card must live as long as its
  // buttons can be clicked.
  if (btnUnlock != nullptr) btnUnlock->onClick.AddListener([this] { OnBtnUnlockClick(); });
  if (btnAD != nullptr) btnAD->onClick.AddListener([this] { OnBtnADClick(); });
  if (btnMask != nullptr) btnMask->onClick.AddListener([this] { OnBtnMaskClick(); });
}

// A null kind unbinds the card and leaves its controls as they were. Otherwise the kind must have
// its row set, since it is read unchecked. ExtraGain is a fraction: 0.125 becomes 12.5 and is
// shown as +13%.
void LadderBoatItemView::SetData(LadderBoatInfo* info_) {
  info = info_;
  if (info_ == nullptr) return;
  const RefLadderBoat& row = *info_->refLadderBoat;
  Util::SetSprite(imgIcon, row.Icon, "UI");
  // The mask takes the same sprite as the icon, so the silhouette has the boat's outline.
  Util::SetSprite(imgMask, row.Icon, "UI");
  Util::SetText(txtName, row.Name);
  const bool free = info_->IsFree();
  ShowPanelPart(imgDiamond, !free);
  ShowPanelPart(adBG, !free);
  ShowPanelPart(addGO, !free);
  Util::SetText(txtCost, free ? "Unlock" : ToolMgr::Instance().ACNum(row.Price, false, 3));
  // The income bonus as a whole percentage, halves rounded away from zero.
  Util::SetText(txtAdd, engine::Format("+{0}%", std::lround(row.ExtraGain * 100)));
  Refresh(true);
}

// Lock shows the question mark, lock and mask; WaitUnlock keeps lock and mask and adds the unlock
// button; Unlock leaves the name. isInit is only passed on to GoldRefresh, which ignores it.
void LadderBoatItemView::Refresh(bool isInit) {
  if (info == nullptr) return;
  GoldRefresh(isInit);
  const UnlockState state = info->State();
  const bool owned = state == UnlockState::Unlock;
  const bool offered = state == UnlockState::WaitUnlock;
  Show(txtQuestion, state == UnlockState::Lock);
  Show(txtName, owned);
  ShowPanelPart(lockGO, !owned);
  Show(imgMask, !owned);
  Show(btnUnlock, offered);
  // The ad button appears beside the unlock button, not instead of it, and only when a priced kind
  // on offer can't be bought.
  Show(btnAD, offered && !info->IsFree() && !info->CanBuy());
}

void LadderBoatItemView::GoldRefresh(bool) {
  // Free and owned kinds have no price to judge, so the button keeps its colours.
  if (info == nullptr || info->IsFree() || info->State() == UnlockState::Unlock) return;
  PaintPanelButton(imgUnlock, shaUnlock, PanelButtonKind::Row, info->CanBuy());
}

void LadderBoatItemView::OnBtnUnlockClick() {
  PlayClick();
  if (info != nullptr) info->CheckUnlock(false);
}

void LadderBoatItemView::OnBtnADClick() {
  PlayClick();
  // The callback keeps the kind, not the card, so the ad unlocks the boat that was clicked even if
  // SetData binds the card to another one meanwhile. The kind must outlive the ad.
  LadderBoatInfo* kind = info;
  if (kind == nullptr) return;
  ADHelper::Instance().CheckShowRewardAD(
      AdType::UnlockLadderBoat, [kind] { kind->CheckUnlock(true); }, false);
}

void LadderBoatItemView::OnBtnMaskClick() {
  PlayClick();
  if (info == nullptr) return;
  // UnlockLine replaces {0}, so a value of 4 reads "Channel 4".
  if (QVMsgTipWindow* toast = QVMsgTipWindow::Instance())
    toast->ShowTip("Unlock this ship after unlocking Channel {0}", {info->refLadderBoat->UnlockLine});
}

}  // namespace rw
