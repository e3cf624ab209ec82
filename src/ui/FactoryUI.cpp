/*
 * Binds one factory's model to the panel under its scene object. SetData looks up the controls,
 * draws the first view and subscribes to the model; after that a tap goes to a handler, the
 * handler asks the model, and the model's actions come back to redraw the panels. GoldRefresh
 * repaints the buttons and reads the panels' active flags, so panels must be shown or hidden
 * before it runs. SetData, EnableUnlockForkUI and Clear share the forklift panel's original scale.
 * Clear has to run before the panel is bound to another factory, because it removes the
 * subscriptions and restores that scale.
 */
#include "ui/FactoryUI.h"

#include "actors/CarMgr.h"
#include "engine/tween/Tweens.h"
#include "facilities/factory/FactoryInfo.h"
#include "facilities/factory/FactoryUpgradeMgr.h"
#include "framework/SoundMgr.h"
#include "framework/ToolMgr.h"
#include "framework/Util.h"
#include "framework/WindowMgr.h"
#include "meta/ADHelper.h"
#include "types/WorldType.h"
#include "ui/FactoryUpWindow.h"
#include "ui/PanelColors.h"
#include "world/WorldMgr.h"

namespace rw {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;

namespace {

void PlayUnlock() { SoundMgr::Instance().PlaySound("Unlock", 1, SoundVolumType::Small); }

void ShowButton(engine::Button* button, bool shown) {
  if (button != nullptr) button->gameObject()->SetActive(shown);
}

void SetCost(engine::Text* text, double cost) {
  Util::SetText(text, ToolMgr::Instance().ACNum(cost, false, 3));
}

}  // namespace

void FactoryUI::SetData(GameObject* _itemGO, FactoryInfo* _info) {
  itemGO_ = _itemGO;
  info_ = _info;
  if (_itemGO == nullptr || _info == nullptr) return;
  FindControls();
  // Read before the panel is scaled. In a Fantasy world RefreshUnlockForkliftPos leaves the scale
  // at zero, so without the reset in Clear a second SetData on the same object would store zero
  // here and the panel would never scale in.
  if (unlcokForkliftTrans != nullptr) defaultUnlockForkScale = unlcokForkliftTrans->localScale();
  InitView();
  // The subscriptions are keyed by this, which lets Clear drop the same three.
  info_->unlockAction.Add(this, [this] { Unlock(); });
  info_->unlockTruck.Add(this, [this] { RefreshUnlockTruckPos(); });
  info_->unlockForklift.Add(this, [this] { RefreshUnlockForkliftPos(); });
  AddHandlers();
}

// The three unlock panels use the same child names, so each lookup starts from its own panel's
// transform, which keeps the three btnUnlock buttons apart.
void FactoryUI::FindControls() {
  const Transform* root = itemGO_->transform();
  lockGO = PanelChild(root, "BoatUnlockUI");
  const Transform* lock = PanelTransform(lockGO);
  btnUnlock = Util::GetChildControl<engine::Button>(lock, "btnUnlock");
  txtUnlockCost = Util::GetChildControl<engine::Text>(lock, "btnUnlock/Text");
  imgUnlock = ButtonPart<engine::Image>(btnUnlock);
  shaUnlock = ButtonPart<engine::Shadow>(btnUnlock);

  unlockTruckGO = PanelChild(root, "TruckUnlockUI");
  unlcokTruckTrans = PanelTransform(unlockTruckGO);
  btnUnlockTruck = Util::GetChildControl<engine::Button>(unlcokTruckTrans, "btnUnlock");
  txtUnlockTruckCost = Util::GetChildControl<engine::Text>(unlcokTruckTrans, "btnUnlock/Text");
  imgUnlockTruck = ButtonPart<engine::Image>(btnUnlockTruck);
  shaUnlockTruck = ButtonPart<engine::Shadow>(btnUnlockTruck);
  btnADTruck = Util::GetChildControl<engine::Button>(unlcokTruckTrans, "btnADS");

  unlockForkliftGO = PanelChild(root, "ForkliftUnlockUI");
  unlcokForkliftTrans = PanelTransform(unlockForkliftGO);
  btnUnlockForklift = Util::GetChildControl<engine::Button>(unlcokForkliftTrans, "btnUnlock");
  txtUnlockForkliftCost = Util::GetChildControl<engine::Text>(unlcokForkliftTrans, "btnUnlock/Text");
  imgUnlockForklift = ButtonPart<engine::Image>(btnUnlockForklift);
  shaUnlockForklift = ButtonPart<engine::Shadow>(btnUnlockForklift);
  btnADForklift = Util::GetChildControl<engine::Button>(unlcokForkliftTrans, "btnADS");

  upgradeGO = PanelChild(root, "BoatUpUI");
  const Transform* upgrade = PanelTransform(upgradeGO);
  btnUpgrade = Util::GetChildControl<engine::Button>(upgrade, "btnUpgrade");
  tipGO = PanelChild(upgrade, "Tip");

  waitGO = Util::GetChildControl<engine::Animator>(root, "UnderConstructionUI");
}

void FactoryUI::InitView() {
  const UnlockState state = info_->State();
  const bool open = state == UnlockState::Unlock;
  ShowPanelPart(lockGO, state == UnlockState::WaitUnlock);
  ShowPanelPart(unlockTruckGO, open && !info_->CheckTruckMax());
  ShowPanelPart(unlockForkliftGO, open && !info_->CheckForkliftMax());
  ShowPanelPart(upgradeGO, open);
  if (waitGO != nullptr) waitGO->gameObject()->SetActive(state == UnlockState::Lock);
  // The price is written in Lock too, though its panel is hidden then, because SetToWait later
  // brings the panel up without setting any text or colour.
  if (state == UnlockState::Lock || state == UnlockState::WaitUnlock)
    SetCost(txtUnlockCost, info_->GetUnlockCost());
  if (open) {
    SetCost(txtUnlockTruckCost, info_->GetTruckUnlockCost());
    SetCost(txtUnlockForkliftCost, info_->GetForkliftUnlockCost());
  }
  // Comes last because it skips a vehicle panel that is not active, and those flags are set above.
  GoldRefresh();
}

void FactoryUI::AddHandlers() {
  clicks.Add(btnUnlock, [this] { TryUnlock(); });
  clicks.Add(btnUnlockTruck, [this] { TryUnlockTruck(); });
  clicks.Add(btnUnlockForklift, [this] { TryUnlockForklift(); });
  clicks.Add(btnADTruck, [this] { OnADTurckClick(); });
  clicks.Add(btnADForklift, [this] { OnADForkClick(); });
  clicks.Add(btnUpgrade, [this] { OnUpgradeClick(); });
}

void FactoryUI::GoldRefresh() {
  if (info_ == nullptr) return;
  const UnlockState state = info_->State();
  if (state == UnlockState::Lock || state == UnlockState::WaitUnlock) {
    PaintPanelButton(imgUnlock, shaUnlock, PanelButtonKind::Buy, info_->CheckCanUnlock());
    return;
  }
  if (state != UnlockState::Unlock) return;
  if (unlockTruckGO && unlockTruckGO->activeSelf()) {
    PaintPanelButton(imgUnlockTruck, shaUnlockTruck, PanelButtonKind::Buy, info_->CheckCanUnlockTruck());
    ShowButton(btnADTruck, info_->CheckCanADTruck());
  }
  if (unlockForkliftGO && unlockForkliftGO->activeSelf()) {
    PaintPanelButton(imgUnlockForklift, shaUnlockForklift, PanelButtonKind::Buy,
                     info_->CheckCanUnlockForklift());
    ShowButton(btnADForklift, info_->CheckCanADForklift());
  }
  ShowPanelPart(tipGO, FactoryUpgradeMgr::Instance().CanUpgrade());
}

void FactoryUI::StartBattle() {
  RefreshUnlockTruckPos();
  RefreshUnlockForkliftPos();
}

void FactoryUI::SetToWait() {
  if (info_ == nullptr) return;
  ShowPanelPart(lockGO, true);
  // The sign is only told to animate out; its object stays active until Unlock or the next
  // InitView switches it off.
  if (waitGO != nullptr) waitGO->SetTrigger("Out");
}

void FactoryUI::EnableUnlockForkUI(bool enable) {
  if (unlcokForkliftTrans == nullptr) return;
  // A scale still running is stopped first, or a quick out and in would leave two tweens pulling
  // the panel to different sizes.
  engine::Tweens::KillAll(unlcokForkliftTrans);
  engine::Tweens::Scale(unlcokForkliftTrans, enable ? defaultUnlockForkScale : Vector3::zero(),
                        FORK_SCALE_SECONDS);
}

void FactoryUI::TryUnlock() {
  // No sound here: the Unlock callback plays it when the model reports the change.
  if (info_->CheckCanUnlock()) info_->Unlock();
}

void FactoryUI::TryUnlockTruck() {
  if (!info_->CheckCanUnlockTruck()) return;
  info_->UpgradeTruck(false);
  PlayUnlock();
}

void FactoryUI::TryUnlockForklift() {
  if (!info_->CheckCanUnlockForklift()) return;
  info_->UpgradeForklift(false);
  PlayUnlock();
}

void FactoryUI::OnADTurckClick() {
  // The callback holds the factory itself and not this panel, so the reward goes to the factory
  // whose ad was started even if Clear or a new SetData has changed info_ meanwhile. The
  // FactoryInfo must therefore stay alive until the ad is over.
  FactoryInfo* factory = info_;
  ADHelper::Instance().CheckShowRewardAD(
      AdType::FreeUnlock_Truck,
      [factory] {
        factory->UpgradeTruck(true);
        PlayUnlock();
      },
      true);
}

void FactoryUI::OnADForkClick() {
  FactoryInfo* factory = info_;
  ADHelper::Instance().CheckShowRewardAD(
      AdType::FreeUnlock_Forklift,
      [factory] {
        factory->UpgradeForklift(true);
        PlayUnlock();
      },
      true);
}

void FactoryUI::OnUpgradeClick() {
  SoundMgr::Instance().PlaySound("Lnterface click", 1, SoundVolumType::Loud);
  WindowMgr::Instance().OpenWindow<FactoryUpWindow>();
}

void FactoryUI::Unlock() {
  if (waitGO != nullptr) waitGO->gameObject()->SetActive(false);
  ShowPanelPart(lockGO, false);
  // Both vehicle panels are switched on first; the two refreshes below hide one again if its
  // vehicle is already at its maximum, and GoldRefresh then paints what is left showing.
  ShowPanelPart(unlockTruckGO, true);
  ShowPanelPart(unlockForkliftGO, true);
  ShowPanelPart(upgradeGO, true);
  RefreshUnlockTruckPos();
  RefreshUnlockForkliftPos();
  GoldRefresh();
  PlayUnlock();
}

void FactoryUI::RefreshUnlockTruckPos() {
  if (info_ == nullptr) return;
  const bool shown = info_->State() == UnlockState::Unlock && !info_->CheckTruckMax();
  ShowPanelPart(unlockTruckGO, shown);
  if (!shown || unlcokTruckTrans == nullptr) return;
  // The current level picks the spot, so the panel is placed anew for each vehicle still to be
  // bought. A spot at (3, 0, 5) puts the panel at (3, 1, 5).
  unlcokTruckTrans->SetPosition(CarMgr::Instance().GetTruckLockPos(info_->TruckLevel()) +
                                Vector3{0, LOCK_HEIGHT, 0});
  SetCost(txtUnlockTruckCost, info_->GetTruckUnlockCost());
  ShowButton(btnADTruck, info_->CheckCanADTruck());
}

void FactoryUI::RefreshUnlockForkliftPos() {
  if (info_ == nullptr) return;
  const bool shown = info_->State() == UnlockState::Unlock && !info_->CheckForkliftMax();
  ShowPanelPart(unlockForkliftGO, shown);
  if (!shown || unlcokForkliftTrans == nullptr) return;
  unlcokForkliftTrans->SetPosition(CarMgr::Instance().GetForkliftLockPos(info_->ForkliftLevel()) +
                                   Vector3{0, LOCK_HEIGHT, 0});
  SetCost(txtUnlockForkliftCost, info_->GetForkliftUnlockCost());
  ShowButton(btnADForklift, info_->CheckCanADForklift());
  // The next forklift of a bakery waits inside until it drives out and asks for its panel.
  if (WorldMgr::Instance().GetWorldType() == WorldType::Fantasy) {
    // A scale-in still running would undo the zero, so it is stopped first. The panel stays active
    // at zero size, which lets GoldRefresh keep its colours up to date until
    // EnableUnlockForkUI(true) brings it back.
    engine::Tweens::KillAll(unlcokForkliftTrans);
    unlcokForkliftTrans->SetLocalScale(Vector3::zero());
  }
}

void FactoryUI::Clear() {
  // Nothing was subscribed without a factory, and a second Clear also ends here.
  if (info_ == nullptr) {
    itemGO_ = nullptr;
    return;
  }
  if (unlcokForkliftTrans != nullptr) {
    engine::Tweens::KillAll(unlcokForkliftTrans);
    unlcokForkliftTrans->SetLocalScale(defaultUnlockForkScale);
  }
  info_->unlockAction.Remove(this);
  info_->unlockTruck.Remove(this);
  info_->unlockForklift.Remove(this);
  clicks.RemoveAll();
  info_ = nullptr;
  itemGO_ = nullptr;
}

}  // namespace rw
