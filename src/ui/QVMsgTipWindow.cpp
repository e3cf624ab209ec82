/*
 * Counts frame time up to closeTime, then triggers the close animation and starts a routine that
 * closes the window. coDelay marks that routine as pending: while it is set, Update stops counting
 * and the close button does nothing. OnPreOpen and OnOpen put the timer and the routine back to
 * their starting state.
 */
#include "ui/QVMsgTipWindow.h"

#include "engine/core/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "framework/CoDelegator.h"
#include "framework/Util.h"
#include "framework/WindowMgr.h"
#include "framework/refdata/RefLanguage.h"

namespace rw {

void QVMsgTipWindow::InitCtrl() {
  txtTitle = Util::GetChildControl<engine::Text>(gameObject(), "Root/imgBG/txtTitle");
  m_anim = Util::GetChildControl<engine::Animator>(gameObject(), "Root/imgBG");
  btnClose = Util::GetChildControl<engine::Button>(gameObject(), "Root/btnClose");
}

void QVMsgTipWindow::OnPreOpen() { curTime = 0; }

void QVMsgTipWindow::OnOpen() {
  if (m_anim) m_anim->Rebind();
  // A close still pending from an earlier showing would otherwise shut the newly opened window.
  if (coDelay) {
    CoDelegator::StopRoutine(coDelay);
    coDelay = {};
  }
}

void QVMsgTipWindow::InitMsg() {
  if (btnClose) closeListener = btnClose->onClick.AddListener([this] { OnCloseClick(); });
}

void QVMsgTipWindow::ClearMsg() {
  if (btnClose) btnClose->onClick.RemoveListener(closeListener);
}

void QVMsgTipWindow::Update() {
  if (coDelay) return;
  curTime += engine::Time::deltaTime;
  if (curTime < closeTime) return;
  curTime = 0;
  if (m_anim) m_anim->SetTrigger("Close");
  coDelay = CoDelegator::StartRoutine(DelayClose());
}

void QVMsgTipWindow::ShowTip(const std::string& title, std::vector<engine::FormatArg> args) {
  Util::SetTextFormat(txtTitle, title, std::move(args));
  WindowMgr::Instance().OpenWindow<QVMsgTipWindow>();
}

void QVMsgTipWindow::ShowNoAdTip() { ShowTip(RefLanguage::GetValue("No Ad Ready!")); }

void QVMsgTipWindow::OnCloseClick() {
  // Jumps the timer to its limit, so the next Update takes the same closing path as a timeout.
  if (!coDelay) curTime = closeTime;
}

engine::Routine QVMsgTipWindow::DelayClose() {
  co_await engine::WaitForSeconds{0.5f};
  CloseWindow();
  coDelay = {};
}

RW_REGISTER_COMPONENT(QVMsgTipWindow);

}  // namespace rw
