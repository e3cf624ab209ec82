#include "ui/TopPanelProxy.h"

#include "framework/Send.h"
#include "framework/SoundMgr.h"
#include "framework/Util.h"
#include "world/WorldMgr.h"
#include "world/camera/CameraMgr.h"

namespace rw {

TopPanelProxy::TopPanelProxy(engine::GameObject* itemGO)
    : ItemGO(itemGO), Trans(itemGO != nullptr ? itemGO->transform() : nullptr) {
  btnSpin = Util::GetChildControl<engine::Button>(Trans, "RightPanel/btnSpin");
  btnNewFloor = Util::GetChildControl<engine::Button>(Trans, "btnNewFloor");
  timePanelProxy = std::make_unique<CounterPanel>(
      Util::GetChildControl<engine::GameObject>(Trans, "LeftPanel/TimeProgress"));
}

void TopPanelProxy::OnPreOpen() { timePanelProxy->OnPreOpen(); }

void TopPanelProxy::OnOpen() {
  timePanelProxy->InitMsg();
  RefreshNewFloor();
  if (btnNewFloor != nullptr)
    newFloorListener = btnNewFloor->onClick.AddListener([this] { OnNewFloorClick(); });
  Send::RegisterMsg(SendType::GoldChange, BroadcastCallBack::Of<&TopPanelProxy::OnGoldChange>(this));
  Send::RegisterMsg(SendType::CameraClosetChange,
                    BroadcastCallBack::Of<&TopPanelProxy::OnCameraClosetChange>(this));
  Send::RegisterMsg(SendType::UnlockDam, BroadcastCallBack::Of<&TopPanelProxy::OnUnlockDam>(this));
  Send::RegisterMsg(SendType::ChangeFinish, BroadcastCallBack::Of<&TopPanelProxy::OnChangeFinish>(this));
}

void TopPanelProxy::OnClose() {
  timePanelProxy->ClearMsg();
  if (btnNewFloor != nullptr) btnNewFloor->onClick.RemoveListener(newFloorListener);
  newFloorListener = -1;
  Send::UnregisterMsg(SendType::GoldChange, BroadcastCallBack::Of<&TopPanelProxy::OnGoldChange>(this));
  Send::UnregisterMsg(SendType::CameraClosetChange,
                      BroadcastCallBack::Of<&TopPanelProxy::OnCameraClosetChange>(this));
  Send::UnregisterMsg(SendType::UnlockDam, BroadcastCallBack::Of<&TopPanelProxy::OnUnlockDam>(this));
  Send::UnregisterMsg(SendType::ChangeFinish, BroadcastCallBack::Of<&TopPanelProxy::OnChangeFinish>(this));
}

engine::Vector3 TopPanelProxy::GetBtnSpinClick() const {
  return Util::GetControlPos(btnSpin != nullptr ? btnSpin->transform() : nullptr);
}

void TopPanelProxy::EnableView(bool enable) { isEnable = enable; }

void TopPanelProxy::RefreshNewFloor() {
  if (btnNewFloor == nullptr) return;
  btnNewFloor->gameObject()->SetActive(WorldMgr::Instance().IsLastFloorCanUnlock() &&
                                       CameraMgr::Instance().IsClosest);
}

void TopPanelProxy::OnNewFloorClick() {
  SoundMgr::Instance().PlaySound("Lnterface click", 1, SoundVolumType::Loud);
  Send::SendMsg(SendType::CameraToLastLockFloor);
}

void TopPanelProxy::OnGoldChange(const MsgArgs&) { RefreshNewFloor(); }

void TopPanelProxy::OnCameraClosetChange(const MsgArgs&) { RefreshNewFloor(); }

void TopPanelProxy::OnUnlockDam(const MsgArgs&) {
  if (!isEnable) EnableView(true);
  RefreshNewFloor();
}

void TopPanelProxy::OnChangeFinish(const MsgArgs&) {
  EnableView(WorldMgr::Instance().GetUnlockDamCount() > 0);
  RefreshNewFloor();
}

}  // namespace rw
