/*
 * Shows a tow boat's look before and after a rise in rank. The pictures are not chosen on opening:
 * they come with the SetPullBoatUp broadcast, which must be sent while the handler is registered,
 * between InitMsg and ClearMsg.
 */
#include "ui/UPBoatWindow.h"

#include <string>

#include "engine/scene/ComponentRegistry.h"
#include "framework/Send.h"
#include "framework/SoundMgr.h"
#include "framework/Util.h"
#include "meta/ADHelper.h"
#include "world/camera/CameraMgr.h"

namespace rw {

void UPBoatWindow::InitCtrl() {
  const engine::GameObject* window = gameObject();
  tugboatUPTrans = Util::GetChildControl<engine::Transform>(window, "Root/TugboatUP");
  imgBefore = Util::GetChildControl<engine::Image>(window, "Root/TugboatUP/imgBefore");
  imgAfter = Util::GetChildControl<engine::Image>(window, "Root/TugboatUP/imgAfter");
  btnOK = Util::GetChildControl<engine::Button>(window, "Root/btnOK");
}

void UPBoatWindow::OnPreOpen() {
  // Scaled from one rather than from the current scale, so repeated openings do not add up.
  if (tugboatUPTrans != nullptr)
    tugboatUPTrans->SetLocalScale(engine::Vector3::one() * CameraMgr::Instance().windowScale);
  SoundMgr::Instance().PlaySound("Unlock", 1, SoundVolumType::Small);
}

void UPBoatWindow::InitMsg() {
  Send::RegisterMsg(SendType::SetPullBoatUp, BroadcastCallBack::Of<&UPBoatWindow::SetPullBoatUp>(this));
  if (btnOK != nullptr) okListener = btnOK->onClick.AddListener([this] { OnOKClick(); });
}

void UPBoatWindow::ClearMsg() {
  Send::UnregisterMsg(SendType::SetPullBoatUp, BroadcastCallBack::Of<&UPBoatWindow::SetPullBoatUp>(this));
  if (btnOK != nullptr) btnOK->onClick.RemoveListener(okListener);
  okListener = -1;
}

// The rank sent is the one shown as "before": rank 2 puts "Tugboat2" beside "Tugboat3".
void UPBoatWindow::SetPullBoatUp(const MsgArgs& args) {
  const int rank = ArgAt<int>(args, 0);
  Util::SetSprite(imgBefore, "Tugboat" + std::to_string(rank), "UI");
  Util::SetSprite(imgAfter, "Tugboat" + std::to_string(rank + 1), "UI");
}

void UPBoatWindow::OnOKClick() {
  SoundMgr::Instance().PlaySound("Lnterface click", 1, SoundVolumType::Loud);
  // The window is told to close before the ad check runs.
  CloseWindow();
  ADHelper::Instance().CheckShowInterAD(InterAdType::TugboatRankUp, true);
}

RW_REGISTER_COMPONENT(UPBoatWindow);

}  // namespace rw
