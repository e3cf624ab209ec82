/*
 * Shows one model out of the children of a common root, chosen by the index a SetNewBoat message
 * carries, and closes on a button press. InitMsg registers the handler and ClearMsg drops it.
 */
#include "ui/NewBoatWindow.h"

#include "engine/scene/ComponentRegistry.h"
#include "framework/Send.h"
#include "framework/SoundMgr.h"
#include "framework/Util.h"

namespace rw {

void NewBoatWindow::InitCtrl() {
  modelRoot = Util::GetChildControl<engine::Transform>(gameObject(), "Root/Boat");
  btnClose = Util::GetChildControl<engine::Button>(gameObject(), "Root/btnOK");
}

void NewBoatWindow::InitMsg() {
  Send::RegisterMsg(SendType::SetNewBoat, BroadcastCallBack::Of<&NewBoatWindow::SetNewBoat>(this));
  if (btnClose != nullptr) closeListener = btnClose->onClick.AddListener([this] { OnCloseClick(); });
}

void NewBoatWindow::ClearMsg() {
  Send::UnregisterMsg(SendType::SetNewBoat, BroadcastCallBack::Of<&NewBoatWindow::SetNewBoat>(this));
  if (btnClose != nullptr) btnClose->onClick.RemoveListener(closeListener);
  closeListener = -1;
}

void NewBoatWindow::SetNewBoat(const MsgArgs& args) {
  if (modelRoot == nullptr) return;
  const int shown = ArgAt<int>(args, 0);
  // Every child is set, not just the chosen one, so the model of an earlier message goes off:
  // index 2 of four children hides 0, 1 and 3.
  for (int i = 0; i < modelRoot->childCount(); ++i)
    modelRoot->GetChild(i)->gameObject()->SetActive(i == shown);
}

void NewBoatWindow::OnCloseClick() {
  SoundMgr::Instance().PlaySound("Lnterface click", 1, SoundVolumType::Loud);
  CloseWindow();
}

RW_REGISTER_COMPONENT(NewBoatWindow);

}  // namespace rw
