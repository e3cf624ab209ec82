/*
 * Runs the tow-boat upgrade window over a list of reusable rows. OnPreOpen makes any missing rows
 * and binds them to the current lines; InitMsg then listens for gold changes and tow-boat
 * upgrades, and both repaint the rows. ClearMsg removes those listeners and unbinds the rows but
 * keeps them for the next opening.
 */
#include "ui/BoatUpWindow.h"

#include "engine/scene/ComponentRegistry.h"
#include "facilities/lock/PullMgr.h"
#include "framework/ObjectPool.h"
#include "framework/Send.h"
#include "framework/SoundMgr.h"
#include "framework/Util.h"

namespace rw {

void BoatUpWindow::InitCtrl() {
  const engine::GameObject* window = gameObject();
  viewRoot = Util::GetChildControl<engine::Transform>(window, "Root/BG/Common");
  btnClose = Util::GetChildControl<engine::Button>(window, "Root/BG/btnClose");
}

void BoatUpWindow::OnPreOpen() {
  const std::vector<PullItemInfo*> lines = PullMgr::Instance().GetCurList();
  // Only the shortfall is taken from the pool: with three lines, the first opening adds three rows
  // and the next adds none.
  while (viewList.size() < lines.size()) {
    viewList.push_back(std::make_unique<BoatUpItemView>(
        ObjectPool::Instance().Get("UI", "FactoryUpgrade", viewRoot, false)));
  }
  for (std::size_t i = 0; i < lines.size(); ++i) viewList[i]->SetData(lines[i]);
}

void BoatUpWindow::InitMsg() {
  Send::RegisterMsg(SendType::GoldChange, BroadcastCallBack::Of<&BoatUpWindow::OnGoldChange>(this));
  Send::RegisterMsg(SendType::PullUpgrade, BroadcastCallBack::Of<&BoatUpWindow::OnPullUpgrade>(this));
  if (btnClose) closeListener = btnClose->onClick.AddListener([this] { OnCloseClick(); });
}

void BoatUpWindow::ClearMsg() {
  Send::UnregisterMsg(SendType::GoldChange, BroadcastCallBack::Of<&BoatUpWindow::OnGoldChange>(this));
  Send::UnregisterMsg(SendType::PullUpgrade, BroadcastCallBack::Of<&BoatUpWindow::OnPullUpgrade>(this));
  // Unbinding drops each row's line pointer, its button listeners and any pending ad-button wait,
  // so nothing acts on a line while the window is closed.
  for (const auto& row : viewList) row->Clear();
  if (btnClose) btnClose->onClick.RemoveListener(closeListener);
  closeListener = -1;
}

void BoatUpWindow::RefreshAll() {
  for (const auto& row : viewList) row->Refresh(false);
}

void BoatUpWindow::OnGoldChange(const MsgArgs&) { RefreshAll(); }

void BoatUpWindow::OnPullUpgrade(const MsgArgs&) { RefreshAll(); }

void BoatUpWindow::OnCloseClick() {
  SoundMgr::Instance().PlaySound("Lnterface click", 1, SoundVolumType::Loud);
  CloseWindow();
}

RW_REGISTER_COMPONENT(BoatUpWindow);

}  // namespace rw
