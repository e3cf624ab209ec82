/*
 * Binds one dam floor's panel to its DamItemInfo and keeps the two in step. SetData looks up the
 * controls, draws the floor's current state, then hooks up the buttons and the model's actions.
 * From then on a click asks the model to act, and the model's actions call back into the methods
 * that redraw the panel. Callbacks such as Upgrade use info_ without a check, so they may run only
 * between SetData and Clear, and a bound panel needs Clear before its next SetData. Ladder worlds
 * share this code, with their own titles and no money bubble.
 */
#include "ui/DamUI.h"

#include <string>
#include <utility>

#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "framework/CoDelegator.h"
#include "framework/ObjectPool.h"
#include "framework/Send.h"
#include "framework/SettingsMgr.h"
#include "framework/SoundMgr.h"
#include "framework/ToolMgr.h"
#include "framework/Util.h"
#include "framework/WindowMgr.h"
#include "meta/ADHelper.h"
#include "meta/GuideMgr.h"
#include "types/WorldType.h"
#include "ui/FlyCoinHandOff.h"
#include "ui/PanelColors.h"
#include "ui/ResetFloorWindow.h"
#include "ui/WorkerUpgradeWindow.h"
#include "world/BuildMgr.h"
#include "world/DamItemInfo.h"
#include "world/WorldMgr.h"
#include "world/WorldViewMgr.h"

namespace rw {

using engine::GameObject;
using engine::Transform;
using engine::Tweens;
using engine::Vector3;

namespace {

constexpr const char* kClickSound = "Lnterface click";
constexpr float kCardTween = 0.2f;
constexpr float kPulseTime = 0.1f;
constexpr float kPulseScale = 0.8f;

// Gives null both for a null root and for a path that isn't found, so a lookup can be chained
// through a panel the floor object lacks.
engine::Ref<GameObject> ChildObject(const Transform* root, const char* path) {
  Transform* found = root != nullptr ? root->Find(path) : nullptr;
  return found != nullptr ? found->gameObject() : nullptr;
}

Transform* TransformOf(const engine::Ref<GameObject>& go) { return go ? go->transform() : nullptr; }

void PlayClick() { SoundMgr::Instance().PlaySound(kClickSound, 1, SoundVolumType::Loud); }

}  // namespace

void DamUI::SetData(GameObject* _itemGO, DamItemInfo* _info) {
  itemGO_ = _itemGO;
  info_ = _info;
  // With either argument null the panel stays unbound: no handler or subscription is made, which
  // is why Clear's early exit has only itemGO_ to drop.
  if (_itemGO == nullptr || _info == nullptr) return;
  // Has to be read before FindControls and InitView, as both branch on it.
  ladder_ = WorldMgr::Instance().GetWorldType() == WorldType::Ladder;
  // The text remembered from the previous floor must go, or a new floor whose amount reads the
  // same would skip its first write in RefreshMoneyText.
  shownMoney_.clear();
  FindControls();
  BuildCounters();
  // Taken while the button is at rest. Clear restores this scale after stopping a running pulse,
  // so a rebind in the middle of a pulse doesn't record the shrunken size as the normal one.
  if (btnUpgrade != nullptr) defaultScale = btnUpgrade->transform()->localScale();
  InitView();
  AddHandlers();
  Subscribe();
}

// Each control may come out null, so the code that uses them checks first. The click handlers are
// the exception: they can use their own button freely, since AddHandlers registers them only on a
// button that was found.
void DamUI::FindControls() {
  const Transform* root = itemGO_->transform();
  lockGO = ChildObject(root, "DamUnlockUI");
  const Transform* lock = TransformOf(lockGO);
  btnUnlock = Util::GetChildControl<engine::Button>(lock, "btnUpgrade");
  txtUnlockCost = Util::GetChildControl<engine::Text>(lock, "btnUpgrade/Text");
  imgUnlock = btnUnlock != nullptr ? btnUnlock->GetComponent<engine::Image>() : nullptr;
  shaUnlock = btnUnlock != nullptr ? btnUnlock->GetComponent<engine::Shadow>() : nullptr;
  txtLockTitle = Util::GetChildControl<engine::Text>(lock, "txtTitle");
  unlockAnim = lockGO ? lockGO->GetComponent<engine::Animator>() : nullptr;

  tipGO = ChildObject(root, "DamUpUI");
  const Transform* tip = TransformOf(tipGO);
  txtTipLevel = Util::GetChildControl<engine::Text>(tip, "Text");
  btnDetail = Util::GetChildControl<engine::Button>(tip, "btnUpgrade");
  tipAnim = tipGO ? tipGO->GetComponent<engine::Animator>() : nullptr;

  detailGO = ChildObject(root, "DamUI");
  const Transform* detail = TransformOf(detailGO);
  txtDetailLevel = Util::GetChildControl<engine::Text>(detail, "level");
  imgPrestige = Util::GetChildControl<engine::Image>(detail, "level/IconMedal");
  starRoot = detail != nullptr ? detail->Find("stars") : nullptr;
  imgStepFill = Util::GetChildControl<engine::Image>(detail, "fillBg/fill");
  txtIncome = Util::GetChildControl<engine::Text>(detail, "txtIncome");
  btnUpgrade = Util::GetChildControl<engine::Button>(detail, "btnUpgrade");
  imgUpgrade = btnUpgrade != nullptr ? btnUpgrade->GetComponent<engine::Image>() : nullptr;
  shaUpgrade = btnUpgrade != nullptr ? btnUpgrade->GetComponent<engine::Shadow>() : nullptr;
  txtUpgradeCost = Util::GetChildControl<engine::Text>(detail, "btnUpgrade/Text");
  btnReset = Util::GetChildControl<engine::Button>(detail, "btnReset");
  maxGO = ChildObject(detail, "Max");

  // In a ladder world moneyGO stays empty, which turns every Show on it into a no-op.
  moneyGO = ladder_ ? nullptr : ChildObject(root, "money pile");
  txtMoney = Util::GetChildControl<engine::Text>(TransformOf(moneyGO), "Text");

  finishGO = ChildObject(root, "FactoryUI/BuildingFinish");
  const Transform* finish = TransformOf(finishGO);
  btnOK = Util::GetChildControl<engine::Button>(finish, "btnComplete");
  txtFinishTitle = Util::GetChildControl<engine::Text>(finish, "TextComplete");

  buildGO = ChildObject(root, "BuildUI");
  const Transform* build = TransformOf(buildGO);
  buildViewRoot = build != nullptr ? build->Find("Build progress/Need") : nullptr;
  btnBuildUpgrade = Util::GetChildControl<engine::Button>(build, "btnUpgrade");
  imgTotalProgress = Util::GetChildControl<engine::Image>(build, "Build progress/Progress/imgFill");
  buildUpgradeTipGO = ChildObject(build, "btnUpgrade/tip");
  btnADSkip = Util::GetChildControl<engine::Button>(build, "btnADS");
}

// A child's position under the root stands for a resource type. Children with no matching entry
// are hidden, and the shown ones take the entries in list order, so the list has to run in
// ascending order of type. With entries of types 0 and 2, child 0 gets the first entry, child 1 is
// hidden and child 2 gets the second.
void DamUI::BuildCounters() {
  Transform* root = buildViewRoot.get();
  if (root == nullptr) return;
  const auto& entries = info_->BuildInfoList();
  size_t next = 0;
  for (int i = 0; i < root->childCount(); ++i) {
    bool shown = false;
    for (const auto& entry : entries) shown = shown || static_cast<int>(entry->type) == i;
    GameObject* counter = root->GetChild(i)->gameObject();
    counter->SetActive(shown);
    if (shown && next < entries.size()) {
      buildViewList.push_back(std::make_unique<BuildView>(counter, entries[next].get()));
      ++next;
    }
  }
}

// Sets each panel on or off explicitly, because the same objects served another floor before and
// may still show its state. At most one of the lock, tip, construction and finished panels ends up
// visible.
void DamUI::InitView() {
  const UnlockState state = info_->State();
  Show(lockGO, state == UnlockState::WaitUnlock);
  Show(tipGO, state == UnlockState::Unlock);
  Show(buildGO, state == UnlockState::WaitCount);
  Show(finishGO, state == UnlockState::CountFinish);
  Show(moneyGO, state == UnlockState::Unlock && info_->curCount > 0);
  // The detail card is hidden by scale and not by SetActive, so EnableDetail can open and close it
  // with a scale tween alone.
  if (detailGO) detailGO->transform()->SetLocalScale(Vector3::zero());
  Util::SetText(txtLockTitle, ladder_ ? "UNLOCK NEW CANAL" : "UNLOCK NEW DAM");
  Util::SetText(txtFinishTitle, ladder_ ? "CANAL CONSTRUCTION COMPLETED!" : "DAM CONSTRUCTION COMPLETED!");
  switch (state) {
    case UnlockState::Unlock:
      RefreshTipLevel();
      RefreshTipAnim(info_->CanUpgrade());
      RefreshMoney();
      break;
    case UnlockState::WaitCount:
      RefreshMoneyBtn();
      break;
    case UnlockState::WaitUnlock:
      Util::SetText(txtUnlockCost, ToolMgr::Instance().ACNum(info_->GetUnlockCost(-1), false, 3));
      RefreshMoneyBtn();
      break;
    default:
      break;
  }
  RefreshTotalBuild();
}

void DamUI::AddHandlers() {
  const auto add = [this](engine::Button* button, void (DamUI::*handler)()) {
    if (button == nullptr) return;
    // The listener id is kept beside its button because Clear needs both to remove exactly this
    // listener.
    handlers.push_back({button, button->onClick.AddListener([this, handler] { (this->*handler)(); })});
  };
  add(btnUnlock, &DamUI::TryUnlock);
  add(btnUpgrade, &DamUI::TryUpgrade);
  add(btnDetail, &DamUI::OnDetailClick);
  add(btnReset, &DamUI::OnResetClick);
  add(btnOK, &DamUI::OnOKClick);
  add(btnBuildUpgrade, &DamUI::OnBuildUpgradeClick);
  add(btnADSkip, &DamUI::OnADSkipClick);
}

// Each action is keyed by this panel, and Clear removes by the same key. An action added here
// needs its matching Remove there, or the model would call a panel that no longer has an info_.
void DamUI::Subscribe() {
  info_->unlockAcion.Add(this, [this] { Unlock(); });
  info_->upgradeAction.Add(this, [this] { Upgrade(); });
  info_->refreshModelAction.Add(this, [this](bool isInit) { RefreshStar(isInit); });
  info_->resetAction.Add(this, [this] { RefreshPrestige(); });
  info_->waitCountAction.Add(this, [this] { SetToWait(); });
  info_->refreshMoneyAction.Add(this, [this] { RefreshMoney(); });
  info_->refreshMoneyTextAction.Add(this, [this] { RefreshMoneyText(); });
  info_->countFinishAction.Add(this, [this] { CountFinish(); });
  info_->refreshTotalBuild.Add(this, [this] { RefreshTotalBuild(); });
}

void DamUI::TryUnlock() { info_->TryUnlock(); }

// The sound, vibration, cash burst and pulse follow only a level-up the model accepted. The new
// numbers are not drawn here; they come through upgradeAction, which runs Upgrade.
void DamUI::TryUpgrade() {
  if (!info_->TryUpgrade()) return;
  SoundMgr::Instance().PlaySound("UpgradeBtn", 1, SoundVolumType::Mid);
  SettingsMgr::Instance().Vibrate(SettingsMgr::kLightImpact);
  PlayCashBurst(btnUpgrade->transform());
  PulseUpgrade();
}

void DamUI::OnDetailClick() {
  PlayClick();
  EnableDetail(true);
  Send::SendMsg(SendType::CameraFocus, {WorldViewMgr::Instance().GetDamCameraPosByIndex(info_->curIndex)});
  const GuideMgr& guide = GuideMgr::Instance();
  // The tutorial moves on only if it is waiting for this very click; opening a card during another
  // step must not skip that step.
  if (guide.IsGuide() && guide.CurGuideType() == GuideType::ClickDamTip) Send::SendMsg(SendType::NextGuide);
}

// Only the model is told; the panels switch when unlockAcion reaches Unlock.
void DamUI::OnOKClick() { info_->Unlock(); }

void DamUI::OnResetClick() {
  PlayClick();
  if (ResetFloorWindow* window = ResetFloorWindow::Instance()) window->SetData(info_);
}

void DamUI::OnBuildUpgradeClick() {
  const GuideMgr& guide = GuideMgr::Instance();
  if (guide.CanGuideBuildWorker()) {
    // The tutorial's camera is still on its way to the dam.
    if (guide.GuideBuildType() == GuideBuildPeopleType::CameraToDam) return;
    if (guide.GuideBuildType() == GuideBuildPeopleType::ClickUpgrade) Send::SendMsg(SendType::NextBuildGuide);
  }
  WindowMgr::Instance().OpenWindow<WorkerUpgradeWindow>();
  PlayClick();
}

void DamUI::OnADSkipClick() {
  if (info_ == nullptr) return;
  PlayClick();
  ADHelper::Instance().CheckShowRewardAD(
      AdType::SkipDamTime, [this] { SuccessAD(); }, true);
}

void DamUI::SuccessAD() {
  // A second grant within the 0.1 s restarts the wait, so at most one delayed finish is pending.
  CoDelegator::StopRoutine(delayUnlock);
  delayUnlock = CoDelegator::StartRoutine(DelayUnlock());
}

engine::Routine DamUI::DelayUnlock() {
  co_await engine::WaitForSeconds{0.1f};
  // Cleared as soon as the wait is over, so that a later StopRoutine isn't handed a routine that
  // has already run.
  delayUnlock = {};
  // Deliveries may have finished the construction while the ad played.
  if (info_ != nullptr && info_->State() == UnlockState::WaitCount) info_->SetToCountFinish();
}

// Only the control belonging to the current state is touched. A finished construction has nothing
// to buy and falls through to the default.
void DamUI::RefreshMoneyBtn() {
  if (info_ == nullptr) return;
  switch (info_->State()) {
    case UnlockState::WaitUnlock: {
      const bool canUnlock = info_->CanUnlock();
      PaintPanelButton(imgUnlock, shaUnlock, PanelButtonKind::Buy, canUnlock);
      RefreshUnlockAnim(canUnlock);
      break;
    }
    case UnlockState::WaitCount:
      Show(buildUpgradeTipGO, BuildMgr::Instance().CanUpgrade());
      break;
    case UnlockState::Unlock: {
      const bool canUpgrade = info_->CanUpgrade();
      PaintPanelButton(imgUpgrade, shaUpgrade, PanelButtonKind::LevelUp, canUpgrade);
      RefreshTipAnim(canUpgrade);
      break;
    }
    default:
      break;
  }
}

void DamUI::RefreshTipAnim(bool canUpgrade) {
  if (tipAnim != nullptr) tipAnim->SetBool("CanUpgrade", canUpgrade);
}

void DamUI::RefreshUnlockAnim(bool canUnlock) {
  if (unlockAnim != nullptr) unlockAnim->SetBool("Tip", canUnlock);
}

// The tip and the card take turns: opening hides the tip and grows the card from zero to full size
// in 0.2 s, closing shows the tip at once while the card shrinks. The card's contents are redrawn
// on each opening.
void DamUI::EnableDetail(bool enable) {
  if (info_ == nullptr) return;
  Transform* card = TransformOf(detailGO);
  if (enable) {
    Send::SendMsg(SendType::EnableDetail, {true, info_->curIndex});
    Show(tipGO, false);
    if (card != nullptr) {
      card->SetLocalScale(Vector3::zero());
      Tweens::Scale(card, 1.0f, kCardTween);
    }
    RefreshDetail();
    RefreshStar(false);
    RefreshPrestige();
    return;
  }
  Show(tipGO, true);
  if (card != nullptr) Tweens::Scale(card, 0.0f, kCardTween);
  RefreshTipAnim(info_->CanUpgrade());
}

void DamUI::RefreshDetail() {
  const ToolMgr& tools = ToolMgr::Instance();
  Util::SetTextFormat(txtDetailLevel, "LV {0}", {info_->Level()});
  if (imgStepFill != nullptr) imgStepFill->SetFillAmount(info_->GetStepProgress());
  // A ladder floor shows its plain gain, while a dam shows income per second with "/s" after it.
  Util::SetText(txtIncome, ladder_ ? tools.ACNum(info_->gain, false, 3)
                                   : tools.ACNum(info_->GetPerSecondIncome(), false, 3) + "/s");
  Util::SetText(txtUpgradeCost, tools.ACNum(info_->GetUpgradeCost(), false, 3));
  if (btnReset != nullptr) btnReset->gameObject()->SetActive(info_->CanReset());
  Show(maxGO, info_->CheckAllMax());
  RefreshMoneyBtn();
}

void DamUI::RefreshTipLevel() {
  // Reaching the top level isn't enough for "MAX": while a further prestige is possible the tip
  // keeps showing the level number.
  if (info_->IsMax() && info_->IsPrestigeMax()) {
    Util::SetText(txtTipLevel, "MAX");
  } else {
    Util::SetTextFormat(txtTipLevel, "LV {0}", {info_->Level()});
  }
}

// Leaves the construction panel alone, since CountFinish has already hidden it by the time a
// finished floor is confirmed.
void DamUI::Unlock() {
  Show(lockGO, false);
  Show(finishGO, false);
  Show(tipGO, true);
  RefreshTipLevel();
}

void DamUI::Upgrade() {
  RefreshDetail();
  RefreshTipLevel();
}

// Each star's first child is its lit picture. With GetShowStep at 3, stars 0, 1 and 2 are lit and
// the rest go dark, so a drop after a prestige is drawn as well.
void DamUI::RefreshStar(bool /*isInit*/) {
  Transform* stars = starRoot.get();
  if (stars == nullptr) return;
  const int lit = info_->GetShowStep();
  for (int i = 0; i < stars->childCount(); ++i) {
    Transform* star = stars->GetChild(i);
    if (star->childCount() > 0) star->GetChild(0)->gameObject()->SetActive(i < lit);
  }
}

void DamUI::RefreshPrestige() {
  if (imgPrestige == nullptr) return;
  const int prestige = info_->PrestigeLv();
  // The level is part of the sprite name: prestige 2 gives "ranking2", and 0 gives the dashed
  // circle.
  Util::SetSprite(imgPrestige, prestige > 0 ? "ranking" + std::to_string(prestige) : "circle-dashed", "UI");
}

void DamUI::SetToWait() {
  Show(lockGO, false);
  Show(finishGO, false);
  Show(buildGO, true);
  // This reads the state again, so the model must already be in WaitCount when it raises
  // waitCountAction, or the upgrade hint would not be refreshed.
  RefreshMoneyBtn();
}

void DamUI::CountFinish() {
  Show(buildGO, false);
  Show(finishGO, true);
}

// Decides on the bubble by curCount alone; RefreshMoneyText changes only the amount and leaves the
// visibility as it is.
void DamUI::RefreshMoney() {
  if (ladder_) return;
  Show(moneyGO, info_->curCount > 0);
  RefreshMoneyText();
}

void DamUI::RefreshMoneyText() {
  if (ladder_) return;
  std::string money = ToolMgr::Instance().ACNum(info_->OffsetGold(), false, 3);
  if (money == shownMoney_) return;
  Util::SetText(txtMoney, money);
  shownMoney_ = std::move(money);
}

void DamUI::RefreshTotalBuild() {
  if (imgTotalProgress != nullptr) imgTotalProgress->SetFillAmount(info_->GetTotalBuildRate());
}

// Shrinks to 0.8 of the resting scale and back, 0.1 s each way. Working from defaultScale keeps a
// button whose normal scale isn't one at its own size: 1.5 goes to 1.2 and returns to 1.5.
void DamUI::PulseUpgrade() {
  Transform* button = btnUpgrade->transform();
  Tweens::NewSequence()
      ->Append(Tweens::Scale(button, defaultScale * kPulseScale, kPulseTime))
      ->Append(Tweens::Scale(button, defaultScale, kPulseTime));
}

void DamUI::Show(const engine::Ref<GameObject>& go, bool shown) {
  if (go) go->SetActive(shown);
}

Transform* DamUI::GetUnlockBtn() const { return btnUnlock != nullptr ? btnUnlock->transform() : nullptr; }

Transform* DamUI::GetDetailBtn() const { return btnDetail != nullptr ? btnDetail->transform() : nullptr; }

Vector3 DamUI::GetBtnBuildPos() const {
  return Util::GetControlPos(btnBuildUpgrade != nullptr ? btnBuildUpgrade->transform() : nullptr);
}

// Undoes SetData and may be called repeatedly. The model's actions have to be removed while info_
// is still set, so the pointers are dropped last.
void DamUI::Clear() {
  if (info_ == nullptr) {
    itemGO_ = nullptr;
    return;
  }
  // Stops a granted ad skip that is still waiting, which could otherwise finish whichever floor is
  // bound next.
  CoDelegator::StopRoutine(delayUnlock);
  delayUnlock = {};
  for (const auto& view : buildViewList) view->Clear();
  buildViewList.clear();
  Transform* card = TransformOf(detailGO);
  if (btnUpgrade != nullptr) {
    Tweens::KillAll(btnUpgrade->transform());
    btnUpgrade->transform()->SetLocalScale(defaultScale);
  }
  if (card != nullptr) {
    Tweens::KillAll(card);
    // Back to full size for now; the next InitView folds the card to zero again.
    card->SetLocalScale(Vector3::one());
  }
  for (const Handler& handler : handlers) handler.button->onClick.RemoveListener(handler.id);
  handlers.clear();
  info_->unlockAcion.Remove(this);
  info_->upgradeAction.Remove(this);
  info_->refreshModelAction.Remove(this);
  info_->resetAction.Remove(this);
  info_->waitCountAction.Remove(this);
  info_->refreshMoneyAction.Remove(this);
  info_->refreshMoneyTextAction.Remove(this);
  info_->countFinishAction.Remove(this);
  info_->refreshTotalBuild.Remove(this);
  info_ = nullptr;
  itemGO_ = nullptr;
}

}  // namespace rw
