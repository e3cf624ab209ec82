/*
 * Fills a list with one row for each upgrade PortMgr currently lists and keeps the rows up to date
 * while open. OnPreOpen binds the rows, messages repaint them, and ClearMsg unregisters the
 * handlers and releases the rows. The purchase itself runs inside the row, so the window learns of
 * it only through messages.
 */
#include "ui/PortWindow.h"

#include "engine/scene/ComponentRegistry.h"
#include "facilities/port/PortMgr.h"
#include "framework/Send.h"
#include "framework/SoundMgr.h"
#include "framework/Util.h"
#include "types/WorldType.h"
#include "world/WorldMgr.h"

namespace rw {

void PortWindow::InitCtrl() {
  const engine::GameObject* window = gameObject();
  viewRoot = Util::GetChildControl<engine::Transform>(window, "Root/BG/Common");
  btnClose = Util::GetChildControl<engine::Button>(window, "Root/BG/btnClose");
  txtTitle = Util::GetChildControl<engine::Text>(window, "Root/BG/title");
}

void PortWindow::OnPreOpen() {
  // The list and the title are taken at each opening, because both depend on the current world.
  viewList.Bind(PortMgr::Instance().GetCurList(), "ShipUpgrade", viewRoot);
  Util::SetText(txtTitle,
                WorldMgr::Instance().GetWorldType() == WorldType::Ladder ? "Tower upgrade" : "Pier upgrade");
}

void PortWindow::InitMsg() {
  Send::RegisterMsg(SendType::DiamondChange, BroadcastCallBack::Of<&PortWindow::OnDiamondChange>(this));
  Send::RegisterMsg(SendType::BoatUpgrade, BroadcastCallBack::Of<&PortWindow::OnBoatUpgrade>(this));
  Send::RegisterMsg(SendType::LangChange, BroadcastCallBack::Of<&PortWindow::OnLangChange>(this));
  if (btnClose) closeListener = btnClose->onClick.AddListener([this] { OnCloseClick(); });
}

void PortWindow::ClearMsg() {
  Send::UnregisterMsg(SendType::DiamondChange, BroadcastCallBack::Of<&PortWindow::OnDiamondChange>(this));
  Send::UnregisterMsg(SendType::BoatUpgrade, BroadcastCallBack::Of<&PortWindow::OnBoatUpgrade>(this));
  Send::UnregisterMsg(SendType::LangChange, BroadcastCallBack::Of<&PortWindow::OnLangChange>(this));
  // Released after the handlers are unregistered, so no message asks for a repaint of unbound
  // rows.
  viewList.Clear();
  if (btnClose) btnClose->onClick.RemoveListener(closeListener);
  closeListener = -1;
}

void PortWindow::RefreshAll() {
  viewList.ForEach([](PortItemView& view) { view.Refresh(); });
}

// Every row is repainted, not just the one bought, because a changed diamond balance can alter
// which of the others are affordable.
void PortWindow::OnDiamondChange(const MsgArgs& /*args*/) { RefreshAll(); }

void PortWindow::OnBoatUpgrade(const MsgArgs& /*args*/) { RefreshAll(); }

void PortWindow::OnLangChange(const MsgArgs& /*args*/) {
  // Level and price are plain numbers, so only the descriptions are built again.
  viewList.ForEach([](PortItemView& view) { view.RefreshText(); });
}

void PortWindow::OnCloseClick() {
  // Tells the port's side that its upgrade button, hidden when this window was opened from it, may
  // return.
  Send::SendMsg(SendType::EnablePortUpgrade);
  CloseWindow();
  SoundMgr::Instance().PlaySound("Lnterface click", 1, SoundVolumType::Loud);
}

RW_REGISTER_COMPONENT(PortWindow);

}  // namespace rw
