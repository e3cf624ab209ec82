/*
 * Shows and hides the shortcuts of the top bar and turns their clicks into a broadcast or a
 * window. OnPreOpen sets the port, countdown and catalogue parts, OnOpen then hooks up the clicks
 * and broadcasts, and OnClose undoes those hooks. Visibility is not tracked here: the Refresh
 * methods work it out afresh from the world, camera and lock-boat managers, and the broadcast
 * handlers mostly just run them again.
 */
#include "ui/TopPanelProxy.h"

#include "facilities/lock/LadderBoatMgr.h"
#include "framework/Send.h"
#include "framework/SoundMgr.h"
#include "framework/Util.h"
#include "framework/WindowMgr.h"
#include "types/WorldType.h"
#include "ui/IllustratedWindow.h"
#include "world/WorldMgr.h"
#include "world/WorldViewMgr.h"
#include "world/camera/CameraMgr.h"

namespace rw {

// The controls are looked up once, by path, so moving or renaming a child of the bar needs its
// path changed here. A null item gives a null Trans.
TopPanelProxy::TopPanelProxy(engine::GameObject* itemGO)
    : ItemGO(itemGO), Trans(itemGO != nullptr ? itemGO->transform() : nullptr) {
  btnSpin = Util::GetChildControl<engine::Button>(Trans, "RightPanel/btnSpin");
  btnNewFloor = Util::GetChildControl<engine::Button>(Trans, "btnNewFloor");
  btnPort = Util::GetChildControl<engine::Button>(Trans, "RightPanel/btnPort");
  portTipGO = Util::GetChildControl<engine::GameObject>(Trans, "RightPanel/btnPort/imgTip");
  imgPort = Util::GetChildControl<engine::Image>(Trans, "RightPanel/btnPort/Image");
  btnLadderBoat = Util::GetChildControl<engine::Button>(Trans, "RightPanel/btnLadderBoat");
  ladderBoatTipGO = Util::GetChildControl<engine::GameObject>(Trans, "RightPanel/btnLadderBoat/imgTip");
  // Created whatever the lookup returns, which is why later calls go through timePanelProxy
  // without a null check.
  timePanelProxy = std::make_unique<CounterPanel>(
      Util::GetChildControl<engine::GameObject>(Trans, "LeftPanel/TimeProgress"));
}

// Leaves the new-floor button alone; OnOpen gives it its first state.
void TopPanelProxy::OnPreOpen() {
  RefreshPort();
  timePanelProxy->OnPreOpen();
  RefreshLadderBoat();
  RefreshPortImage();
}

void TopPanelProxy::OnOpen() {
  timePanelProxy->InitMsg();
  RefreshNewFloor();
  // The returned id is kept because a lambda cannot be found again by value; OnClose needs the id
  // to remove it.
  if (btnNewFloor != nullptr)
    newFloorListener = btnNewFloor->onClick.AddListener([this] { OnNewFloorClick(); });
  if (btnPort != nullptr) portListener = btnPort->onClick.AddListener([this] { OnPortClick(); });
  if (btnLadderBoat != nullptr)
    ladderBoatListener = btnLadderBoat->onClick.AddListener([this] { OnLadderBoatClick(); });
  // A broadcast is registered as a pair of method and object. OnClose has to name the same pair,
  // so a line added here needs its twin there.
  Send::RegisterMsg(SendType::GoldChange, BroadcastCallBack::Of<&TopPanelProxy::OnGoldChange>(this));
  Send::RegisterMsg(SendType::CameraClosetChange,
                    BroadcastCallBack::Of<&TopPanelProxy::OnCameraClosetChange>(this));
  Send::RegisterMsg(SendType::UnlockDam, BroadcastCallBack::Of<&TopPanelProxy::OnUnlockDam>(this));
  Send::RegisterMsg(SendType::ChangeFinish, BroadcastCallBack::Of<&TopPanelProxy::OnChangeFinish>(this));
  Send::RegisterMsg(SendType::ChangePortFocus,
                    BroadcastCallBack::Of<&TopPanelProxy::OnChangePortFocus>(this));
  Send::RegisterMsg(SendType::RefreshPortTip, BroadcastCallBack::Of<&TopPanelProxy::OnRefreshPortTip>(this));
  Send::RegisterMsg(SendType::RefreshLadderBoatTip,
                    BroadcastCallBack::Of<&TopPanelProxy::OnRefreshLadderBoatTip>(this));
}

void TopPanelProxy::OnClose() {
  timePanelProxy->ClearMsg();
  if (btnNewFloor != nullptr) btnNewFloor->onClick.RemoveListener(newFloorListener);
  if (btnPort != nullptr) btnPort->onClick.RemoveListener(portListener);
  if (btnLadderBoat != nullptr) btnLadderBoat->onClick.RemoveListener(ladderBoatListener);
  // Back to the initial "no listener" value, so that an old id is not carried into the next
  // opening.
  newFloorListener = portListener = ladderBoatListener = -1;
  Send::UnregisterMsg(SendType::GoldChange, BroadcastCallBack::Of<&TopPanelProxy::OnGoldChange>(this));
  Send::UnregisterMsg(SendType::CameraClosetChange,
                      BroadcastCallBack::Of<&TopPanelProxy::OnCameraClosetChange>(this));
  Send::UnregisterMsg(SendType::UnlockDam, BroadcastCallBack::Of<&TopPanelProxy::OnUnlockDam>(this));
  Send::UnregisterMsg(SendType::ChangeFinish, BroadcastCallBack::Of<&TopPanelProxy::OnChangeFinish>(this));
  Send::UnregisterMsg(SendType::ChangePortFocus,
                      BroadcastCallBack::Of<&TopPanelProxy::OnChangePortFocus>(this));
  Send::UnregisterMsg(SendType::RefreshPortTip,
                      BroadcastCallBack::Of<&TopPanelProxy::OnRefreshPortTip>(this));
  Send::UnregisterMsg(SendType::RefreshLadderBoatTip,
                      BroadcastCallBack::Of<&TopPanelProxy::OnRefreshLadderBoatTip>(this));
}

// With no spin button, null is passed on and GetControlPos decides the result.
engine::Vector3 TopPanelProxy::GetBtnSpinClick() const {
  return Util::GetControlPos(btnSpin != nullptr ? btnSpin->transform() : nullptr);
}

// Only records the flag; no control is touched here.
void TopPanelProxy::EnableView(bool enable) { isEnable = enable; }

void TopPanelProxy::RefreshNewFloor() {
  if (btnNewFloor == nullptr) return;
  // Both conditions must hold. If enough gold comes in while the camera is further out, the button
  // stays hidden until CameraClosetChange runs this check again.
  btnNewFloor->gameObject()->SetActive(WorldMgr::Instance().IsLastFloorCanUnlock() &&
                                       CameraMgr::Instance().IsClosest);
}

void TopPanelProxy::OnNewFloorClick() {
  SoundMgr::Instance().PlaySound("Lnterface click", 1, SoundVolumType::Loud);
  Send::SendMsg(SendType::CameraToLastLockFloor);
}

void TopPanelProxy::RefreshPort() {
  if (btnPort != nullptr) {
    btnPort->gameObject()->SetActive(WorldMgr::Instance().CheckPortUnlock() &&
                                     !CameraMgr::Instance().focusPort());
  }
  // Refreshed even when the button is hidden, so the badge already has a state when
  // OnChangePortFocus shows the button again.
  RefreshPortTip();
}

void TopPanelProxy::RefreshPortTip() {
  if (portTipGO != nullptr) portTipGO->SetActive(WorldMgr::Instance().CheckPortCurrency());
}

void TopPanelProxy::RefreshPortImage() {
  // The sprite name is built from the enum member's name, so each world type needs a "pier_"
  // sprite to match in "UI".
  Util::SetSprite(imgPort, "pier_" + EnumName(WorldMgr::Instance().GetWorldType()), "UI");
}

void TopPanelProxy::OnPortClick() {
  SoundMgr::Instance().PlaySound("Lnterface click", 1, SoundVolumType::Loud);
  // Without a collect point the click plays its sound and the camera gets no message.
  if (const engine::Transform* point = WorldViewMgr::Instance().GetCollectPoint()) {
    Send::SendMsg(SendType::CameraFocus, {point->position()});
  }
}

void TopPanelProxy::RefreshLadderBoat() {
  if (btnLadderBoat != nullptr)
    btnLadderBoat->gameObject()->SetActive(WorldMgr::Instance().GetWorldType() == WorldType::Ladder);
  // Set in every kind of world; the badge is a child of the button and so disappears with it.
  if (ladderBoatTipGO != nullptr) ladderBoatTipGO->SetActive(LadderBoatMgr::Instance().CheckTip());
}

void TopPanelProxy::OnLadderBoatClick() {
  SoundMgr::Instance().PlaySound("Lnterface click", 1, SoundVolumType::Loud);
  WindowMgr::Instance().OpenWindow<IllustratedWindow>();
}

void TopPanelProxy::OnGoldChange(const MsgArgs&) { RefreshNewFloor(); }

void TopPanelProxy::OnCameraClosetChange(const MsgArgs&) { RefreshNewFloor(); }

void TopPanelProxy::OnUnlockDam(const MsgArgs&) {
  if (!isEnable) EnableView(true);
  RefreshNewFloor();
}

// Recomputes everything that depends on the current world, not just the new-floor button. The flag
// follows the dam count: 0 unlocked dams turn it off, 1 or more turn it on.
void TopPanelProxy::OnChangeFinish(const MsgArgs&) {
  EnableView(WorldMgr::Instance().GetUnlockDamCount() > 0);
  RefreshNewFloor();
  RefreshPort();
  RefreshLadderBoat();
  RefreshPortImage();
}

// Takes the focus from the message, where RefreshPort asks CameraMgr, so the result does not
// depend on the camera's own state being up to date yet. A locked port stays hidden whatever the
// focus.
void TopPanelProxy::OnChangePortFocus(const MsgArgs& args) {
  if (btnPort == nullptr) return;
  const WorldMgr& worlds = WorldMgr::Instance();
  if (!worlds.CheckPortUnlock()) {
    btnPort->gameObject()->SetActive(false);
    return;
  }
  btnPort->gameObject()->SetActive(!ArgAt<bool>(args, 0));
  // When CheckCanTip says no, the badge keeps its last state.
  if (worlds.CheckCanTip()) RefreshPortTip();
}

void TopPanelProxy::OnRefreshPortTip(const MsgArgs&) { RefreshPortTip(); }

// Goes through the full refresh, so the button's visibility is checked again along with the badge.
void TopPanelProxy::OnRefreshLadderBoatTip(const MsgArgs&) { RefreshLadderBoat(); }

}  // namespace rw
