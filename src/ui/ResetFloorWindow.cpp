/*
 * Stores a floor, opens the window and fills in its stage, icon and income texts, then upgrades
 * the floor when the rewarded ad's callback runs. SetData keeps the floor pointer that Refresh and
 * SuccessAD read later, so the floor has to outlive the open window.
 */
#include "ui/ResetFloorWindow.h"

#include <string>

#include "engine/scene/ComponentRegistry.h"
#include "framework/Send.h"
#include "framework/SoundMgr.h"
#include "framework/Util.h"
#include "framework/WindowMgr.h"
#include "framework/refdata/RefLanguage.h"
#include "meta/ADHelper.h"
#include "world/DamCurves.h"
#include "world/DamItemInfo.h"

namespace rw {

namespace {

void PlayClick() { SoundMgr::Instance().PlaySound("Lnterface click", 1, SoundVolumType::Loud); }

}  // namespace

void ResetFloorWindow::SetData(DamItemInfo* info) {
  floorInfo = info;
  WindowMgr::Instance().OpenWindow<ResetFloorWindow>();
  // Refresh writes to controls that stay null until InitCtrl has run, hence the call after
  // opening.
  Refresh();
}

void ResetFloorWindow::InitCtrl() {
  const engine::GameObject* root = gameObject();
  txtCurStage = Util::GetChildControl<engine::Text>(root, "Root/BG/txtCurStage");
  txtNextStage = Util::GetChildControl<engine::Text>(root, "Root/BG/BG/txtNextStage");
  txtProfit = Util::GetChildControl<engine::Text>(root, "Root/BG/BG/txtProfit");
  imgIcon = Util::GetChildControl<engine::Image>(root, "Root/BG/BG/imgIcon");
  btnClose = Util::GetChildControl<engine::Button>(root, "Root/BG/btnClose");
  btnReset = Util::GetChildControl<engine::Button>(root, "Root/BG/Buttons/btnAD");
  imgPrestige = Util::GetChildControl<engine::Image>(root, "Root/BG/BG/txtCount/Image");
}

void ResetFloorWindow::InitMsg() {
  if (btnClose) closeListener = btnClose->onClick.AddListener([this] { OnCloseClick(); });
  if (btnReset) resetListener = btnReset->onClick.AddListener([this] { OnResetClick(); });
}

void ResetFloorWindow::ClearMsg() {
  if (btnClose) btnClose->onClick.RemoveListener(closeListener);
  if (btnReset) btnReset->onClick.RemoveListener(resetListener);
  closeListener = -1;
  resetListener = -1;
}

void ResetFloorWindow::Refresh() {
  if (floorInfo == nullptr) return;
  const int prestige = floorInfo->PrestigeLv();
  const bool last = floorInfo->CheckNextStageMax();
  Util::SetSprite(imgIcon, "ranking" + std::to_string(prestige + 1), "UI");
  // With prestige 2 the current-stage text gets 2 and "3", or 2 and the translated "Max" when
  // `last` is true; the next-stage text gets 3 in both cases.
  const std::string next = last ? RefLanguage::GetValue("Max") : std::to_string(prestige + 1);
  Util::SetTextFormat(txtCurStage, "Stage {0} - {1}", {prestige, next});
  Util::SetTextFormat(txtNextStage, "Stage {0}", {prestige + 1});
  // The cast drops any fraction: a multiple of 2.5 would read as x2.
  Util::SetTextFormat(txtProfit, "Income x{0}", {static_cast<int>(DamCurves::PRESTIGE_MUL)});
}

void ResetFloorWindow::OnCloseClick() {
  PlayClick();
  CloseWindow();
}

void ResetFloorWindow::OnResetClick() {
  PlayClick();
  ADHelper::Instance().CheckShowRewardAD(
      AdType::Prestige, [this] { SuccessAD(); }, true);
}

void ResetFloorWindow::SuccessAD() {
  // The upgrade precedes the message, so a receiver that reads the floor finds its new stage. A
  // null floor skips the upgrade alone.
  if (floorInfo != nullptr) floorInfo->PrestigeUpgrade();
  Send::SendMsg(SendType::AddPrestigeEXP);
  CloseWindow();
}

RW_REGISTER_COMPONENT(ResetFloorWindow);

}  // namespace rw
