/*
 * Shows and places the tutorial hands. Three guide messages, received between InitMsg and
 * ClearMsg, lead to handlers that show and move the tap hand, show it where it stands, or hide it.
 * SetCollectMoney and SetScale are called directly and open the window themselves. World points
 * are converted by ToolMgr, while positions of controls are measured from the corner of the hand's
 * parent.
 */
#include "ui/GuideWindow.h"

#include "engine/scene/ComponentRegistry.h"
#include "framework/Send.h"
#include "framework/ToolMgr.h"
#include "framework/Util.h"
#include "framework/WindowMgr.h"
#include "meta/GuideMgr.h"
#include "ui/MainWindow.h"
#include "world/WorldViewMgr.h"

namespace rw {

void GuideWindow::InitCtrl() {
  hand = Util::GetChildControl<engine::RectTransform>(gameObject(), "Root/Click");
  scaleHand = Util::GetChildControl<engine::GameObject>(gameObject(), "Root/ScaleHand");
}

// Resets both hands, so a pinch hand left by an earlier SetScale does not reappear.
void GuideWindow::OnPreOpen() {
  ShowHand(true);
  if (scaleHand) scaleHand->SetActive(false);
}

void GuideWindow::InitMsg() {
  Send::RegisterMsg(SendType::SetGuide, BroadcastCallBack::Of<&GuideWindow::SetGuide>(this));
  Send::RegisterMsg(SendType::SetPrestigeGuide, BroadcastCallBack::Of<&GuideWindow::SetPrestigeGuide>(this));
  Send::RegisterMsg(SendType::SetBuildGuide, BroadcastCallBack::Of<&GuideWindow::SetBuildGuide>(this));
}

// Each call builds a new callback, so message, method and object must match those in InitMsg for
// the registration to be found.
void GuideWindow::ClearMsg() {
  Send::UnregisterMsg(SendType::SetGuide, BroadcastCallBack::Of<&GuideWindow::SetGuide>(this));
  Send::UnregisterMsg(SendType::SetPrestigeGuide,
                      BroadcastCallBack::Of<&GuideWindow::SetPrestigeGuide>(this));
  Send::UnregisterMsg(SendType::SetBuildGuide, BroadcastCallBack::Of<&GuideWindow::SetBuildGuide>(this));
}

void GuideWindow::SetCollectMoney() {
  WindowMgr::Instance().OpenWindow<GuideWindow>();
  ShowHand(true);
  if (scaleHand) scaleHand->SetActive(false);
  if (MainWindow* main = MainWindow::Instance()) SetHandByControlPos(main->GetBtnCollectPos());
}

void GuideWindow::SetScale() {
  // The window is opened before the hands are switched, because OnPreOpen sets the opposite: tap
  // hand on, pinch hand off.
  WindowMgr::Instance().OpenWindow<GuideWindow>();
  ShowHand(false);
  if (scaleHand) scaleHand->SetActive(true);
}

void GuideWindow::SetGuide(const MsgArgs&) {
  switch (GuideMgr::Instance().CurGuideType()) {
    case GuideType::StartGuide:
    case GuideType::ClickDamTip:
      ShowHand(true);
      // Without a guide point the hand is still shown, at its last position.
      if (const engine::Transform* point = WorldViewMgr::Instance().GetGuidePoint())
        SetHandByWorldPos(Util::GetControlPos(point));
      break;
    case GuideType::FinishGuide:
      ShowHand(false);
      break;
  }
}

void GuideWindow::SetPrestigeGuide(const MsgArgs&) {
  switch (GuideMgr::Instance().GuidePrestigeType()) {
    case GuidePrestigeType::ClickAchievement:
      ShowHand(true);
      if (MainWindow* main = MainWindow::Instance()) SetHandByControlPos(main->GetBtnAchievementPos());
      break;
    // These steps show the hand without moving it, so it stays where the previous step put it.
    case GuidePrestigeType::ClickReward:
    case GuidePrestigeType::GetFreeReward:
      ShowHand(true);
      break;
    case GuidePrestigeType::WaitWindow:
      ShowHand(false);
      break;
    // Both leave the hand as it is; unlike in SetBuildGuide, FinishGuide does not hide it here.
    case GuidePrestigeType::None:
    case GuidePrestigeType::FinishGuide:
      break;
  }
}

void GuideWindow::SetBuildGuide(const MsgArgs&) {
  switch (GuideMgr::Instance().GuideBuildType()) {
    case GuideBuildPeopleType::ClickUpgrade:
      ShowHand(true);
      // The build button's position is a world point, so it takes the world conversion and not the
      // control one.
      SetHandByWorldPos(WorldViewMgr::Instance().GetBtnBuildPos());
      break;
    case GuideBuildPeopleType::Hire:
    case GuideBuildPeopleType::CloseUI:
      ShowHand(true);
      break;
    case GuideBuildPeopleType::CameraToDam:
    case GuideBuildPeopleType::WaitUIOpen:
    case GuideBuildPeopleType::FinishGuide:
      ShowHand(false);
      break;
    case GuideBuildPeopleType::None:
      break;
  }
}

void GuideWindow::ShowHand(bool show) {
  if (hand) hand->gameObject()->SetActive(show);
}

void GuideWindow::SetHandByWorldPos(engine::Vector3 worldPos) {
  if (!hand) return;
  const engine::Vector3 onCanvas = ToolMgr::Instance().GetScreenPos(worldPos);
  hand->anchoredPosition = {onCanvas.x, onCanvas.y};
}

// The control position and the parent's corners must be in the same canvas space; z is dropped.
// With the corner at (-375, -667) and a control at (0, -500), the hand goes to (375, 167). If the
// parent is missing or has no RectTransform, the hand does not move.
void GuideWindow::SetHandByControlPos(engine::Vector3 controlPos) {
  if (!hand) return;
  const auto* area = hand->transform()->parent() != nullptr
                         ? hand->transform()->parent()->GetComponent<engine::RectTransform>()
                         : nullptr;
  if (area == nullptr) return;
  // The hand hangs from its area's lower-left corner.
  const engine::Vector2 corner = area->GetCanvasCorners()[0];
  hand->anchoredPosition = {controlPos.x - corner.x, controlPos.y - corner.y};
}

RW_REGISTER_COMPONENT(GuideWindow);

}  // namespace rw
