/*
 * Drives a loading bar from LoadingProgress messages, which it receives between InitMsg and
 * ClearMsg.
 */
#include "ui/LoadingWindow.h"

#include "engine/scene/ComponentRegistry.h"
#include "framework/Send.h"
#include "framework/Util.h"

namespace rw {

void LoadingWindow::InitCtrl() {
  imgFill = Util::GetChildControl<engine::Image>(gameObject(), "Bar/imgFill");
}

// Empties the bar, which would otherwise show the last load's fill until the first message.
void LoadingWindow::OnPreOpen() {
  if (imgFill) imgFill->SetFillAmount(0);
}

void LoadingWindow::InitMsg() {
  Send::RegisterMsg(SendType::LoadingProgress,
                    BroadcastCallBack::Of<&LoadingWindow::OnLoadingProgress>(this));
}

void LoadingWindow::ClearMsg() {
  Send::UnregisterMsg(SendType::LoadingProgress,
                      BroadcastCallBack::Of<&LoadingWindow::OnLoadingProgress>(this));
}

// Argument 0 must be a float; it is passed on without clamping.
void LoadingWindow::OnLoadingProgress(const MsgArgs& args) {
  if (imgFill) imgFill->SetFillAmount(ArgAt<float>(args, 0));
}

RW_REGISTER_COMPONENT(LoadingWindow);

}  // namespace rw
