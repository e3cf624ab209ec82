/*
 * Binds one upgrade row to a tow-boat line, paints it and passes taps on to that line. SetData
 * drops the previous binding, stores the line, paints the row in full and then attaches the button
 * listeners; Clear undoes all of this and leaves info null. Refresh repaints the changing parts
 * and decides when the ad button may appear. The tap handlers use info unchecked, which holds
 * because their listeners are attached only while a line is bound.
 */
#include "ui/BoatUpItemView.h"

#include <string>

#include "engine/core/Format.h"
#include "engine/tween/Tweens.h"
#include "facilities/lock/PullItemInfo.h"
#include "facilities/lock/PullMgr.h"
#include "framework/CoDelegator.h"
#include "framework/SoundMgr.h"
#include "framework/ToolMgr.h"
#include "framework/Util.h"
#include "framework/refdata/RefLanguage.h"
#include "framework/refdata/RefPull.h"
#include "meta/ADHelper.h"
#include "ui/PanelColors.h"
#include "ui/PressPulse.h"

namespace rw {
namespace {

// Seconds before a hidden ad button may show again.
constexpr float kADRecheckDelay = 1;
// The badge's sprite name of a line without one.
constexpr const char* kNoSmallIcon = "None";

void PlayUpgradeSound() { SoundMgr::Instance().PlaySound("UpgradeBtn", 1, SoundVolumType::Mid); }

}  // namespace

BoatUpItemView::BoatUpItemView(engine::GameObject* rowObject) : itemGO_(rowObject) {
  if (rowObject != nullptr) FindControls(rowObject);
}

void BoatUpItemView::SetData(PullItemInfo* line) {
  // Must come before info is set, since Clear nulls it; it also removes the old listeners, so a
  // rebound row does not handle one tap twice.
  Clear();
  info = line;
  if (line == nullptr) return;
  InitView();
  if (btnUpgrade) upgradeListener = btnUpgrade->onClick.AddListener([this] { TryUpgrade(); });
  if (btnAD) adListener = btnAD->onClick.AddListener([this] { TryAD(); });
}

void BoatUpItemView::InitView() {
  const RefPull& row = *info->refPull;
  Util::SetSprite(imgIcon, row.Icon, "UI");
  if (extraIcon != nullptr) {
    if (row.SmallIcon != kNoSmallIcon) Util::SetSprite(extraIcon, row.SmallIcon, "UI");
    extraIcon->color = engine::Color::black();
    extraIcon->gameObject()->SetActive(info->Type() != PullType::Profit);
  }
  Util::SetText(txtTitle, row.Title);
  Refresh(true);
}

void BoatUpItemView::Refresh(bool isInit) {
  if (info == nullptr) return;
  if (max) max->SetActive(info->IsMax());
  Util::SetTextFormat(txtLevel, "LV {0}", {info->Level()});
  if (txtDesc) {
    // A Count line shows its level as a plain number; the other types show their value as a
    // percentage.
    const std::string value = info->Type() == PullType::Count ? engine::Format("{0}", info->Level())
                                                              : engine::Format("{0:0%}", info->GetValue());
    txtDesc->text = RefLanguage::GetValueParam(info->refPull->Desc, value);
  }
  Util::SetText(txtCost, ToolMgr::Instance().ACNum(info->GetCost(), false, 3));
  PaintPanelButton(imgUpgrade, shaUpgrade, PanelButtonKind::Row, info->CanUpgrade());
  if (btnAD == nullptr) return;
  CoDelegator::StopRoutine(delayEnableAD);
  delayEnableAD = {};
  // A first paint or a visible button is updated at once, so the button can hide without delay. A
  // hidden one waits for DelayEnableAD, and a further refresh during the wait starts the second
  // over.
  if (isInit || btnAD->gameObject()->activeSelf()) {
    ShowAD(info->CanADUpgrade());
    return;
  }
  delayEnableAD = CoDelegator::StartRoutine(DelayEnableAD());
}

void BoatUpItemView::ShowAD(bool shown) {
  if (btnAD != nullptr) btnAD->gameObject()->SetActive(shown);
}

engine::Routine BoatUpItemView::DelayEnableAD() {
  co_await engine::WaitForSeconds{kADRecheckDelay};
  // The wait is over, so the handle is dropped before a later Refresh or Clear can try to stop
  // this finished routine.
  delayEnableAD = {};
  if (info != nullptr) ShowAD(info->CanADUpgrade());
}

void BoatUpItemView::TryUpgrade() {
  PlayUpgradeSound();
  if (info->TryUpgrade(false) && btnUpgrade != nullptr) PressPulse(btnUpgrade->transform());
}

void BoatUpItemView::TryAD() {
  PlayUpgradeSound();
  // The world and type are copied out because the row may be cleared or bound to another line
  // before the ad ends; the callback captures no pointer to the row.
  const int worldIndex = info->worldIndex;
  const PullType type = info->Type();
  ADHelper::Instance().CheckShowRewardAD(
      AdType::FreeUpgradeFactory, [worldIndex, type] { SuccessAD(worldIndex, type); }, true);
}

void BoatUpItemView::SuccessAD(int worldIndex, PullType type) {
  PullItemInfo* line = PullMgr::Instance().GetItemInfo(worldIndex, type);
  // The line is looked up afresh and its level checked again, as it may have reached the maximum
  // since the tap.
  if (line != nullptr && !line->IsMax()) line->TryUpgrade(true);
}

void BoatUpItemView::Clear() {
  CoDelegator::StopRoutine(delayEnableAD);
  delayEnableAD = {};
  if (btnUpgrade != nullptr) {
    // Stops a press pulse still running and restores full scale, so the kept row does not reopen
    // with a button stuck mid-pulse.
    engine::Tweens::KillAll(btnUpgrade->transform());
    btnUpgrade->transform()->SetLocalScale(engine::Vector3::one());
    if (upgradeListener >= 0) btnUpgrade->onClick.RemoveListener(upgradeListener);
  }
  if (btnAD != nullptr && adListener >= 0) btnAD->onClick.RemoveListener(adListener);
  upgradeListener = adListener = -1;
  info = nullptr;
}

}  // namespace rw
