/*
 * Two buttons that both close the window; the confirming one first broadcasts EnableDark with the
 * Reset kind and leaves the work to that message's receivers. Nothing in the window itself touches
 * a world.
 */
#include "ui/NewWorldWindow.h"

#include "engine/scene/ComponentRegistry.h"
#include "framework/Send.h"
#include "framework/Util.h"
#include "types/DarkType.h"

namespace rw {

void NewWorldWindow::InitCtrl() {
  btnOK = Util::GetChildControl<engine::Button>(gameObject(), "Root/BG/btnEnter");
  btnClose = Util::GetChildControl<engine::Button>(gameObject(), "Root/BG/btnClose");
}

void NewWorldWindow::InitMsg() {
  if (btnOK) okListener = btnOK->onClick.AddListener([this] { OnOKClick(); });
  if (btnClose) closeListener = btnClose->onClick.AddListener([this] { OnCloseClick(); });
}

void NewWorldWindow::ClearMsg() {
  // RemoveListener takes the id AddListener gave back, so each button needs its own stored id.
  if (btnOK) btnOK->onClick.RemoveListener(okListener);
  if (btnClose) btnClose->onClick.RemoveListener(closeListener);
}

void NewWorldWindow::OnOKClick() {
  Send::SendMsg(SendType::EnableDark, {DarkType::Reset});
  CloseWindow();
}

void NewWorldWindow::OnCloseClick() { CloseWindow(); }

RW_REGISTER_COMPONENT(NewWorldWindow);

}  // namespace rw
