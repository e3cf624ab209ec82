/*
 * Lists the CEOs of CEOMgr and offers the paid hire. OnPreOpen fills the window, and the messages
 * registered in InitMsg keep it current until ClearMsg: an upgrade rebuilds the list, while a
 * change of currency touches just the buttons and the piece count. RefreshList binds views to CEOs
 * by position and then lets Reorder move the owned special ones forward, so a view may show a
 * different CEO after each rebuild.
 */
#include "ui/CEOWindow.h"

#include <string>

#include "engine/scene/ComponentRegistry.h"
#include "framework/CurrencyMgr.h"
#include "framework/ObjectPool.h"
#include "framework/Send.h"
#include "framework/SoundMgr.h"
#include "framework/ToolMgr.h"
#include "framework/Util.h"
#include "meta/CEOMgr.h"
#include "world/camera/CameraMgr.h"

namespace rw {
namespace {

void PlayClick() { SoundMgr::Instance().PlaySound("Lnterface click", 1, SoundVolumType::Loud); }

}  // namespace

void CEOWindow::InitCtrl() {
  const engine::GameObject* window = gameObject();
  bg = Util::GetChildControl<engine::Transform>(window, "Root/BG");
  btnClose = Util::GetChildControl<engine::Button>(window, "Root/BG/btnClose");
  txtPiece = Util::GetChildControl<engine::Text>(window, "Root/BG/txtPiece");
  if (auto* hire = Util::GetChildControl<engine::Transform>(window, "Root/BG/hire"))
    hireGO = hire->gameObject();
  btnHire = Util::GetChildControl<engine::Button>(window, "Root/BG/hire/btnHire");
  imgHire = btnHire != nullptr ? btnHire->GetComponent<engine::Image>() : nullptr;
  shaHire = btnHire != nullptr ? btnHire->GetComponent<engine::Shadow>() : nullptr;
  txtHire = Util::GetChildControl<engine::Text>(window, "Root/BG/hire/btnHire/txtCount");
  if (auto* entry = Util::GetChildControl<engine::Transform>(window, "Root/BG/CEOBG/CEOS/CEO")) {
    // The entry in the layout is never bound to a CEO; it stays hidden and tells RefreshList under
    // which parent to place the pooled ones.
    viewTemplate = entry->gameObject();
    viewTemplate->SetActive(false);
  }
}

void CEOWindow::OnPreOpen() {
  if (bg) Util::SetScale(bg, CameraMgr::Instance().windowScale);
  RefreshPiece();
  RefreshList();
  // RefreshList has already drawn the buttons of the entries, but the colours of the hire button
  // are set only here.
  RefreshBtn();
}

void CEOWindow::InitMsg() {
  Send::RegisterMsg(SendType::CEOUpgrade, BroadcastCallBack::Of<&CEOWindow::OnCEOUpgrade>(this));
  Send::RegisterMsg(SendType::DiamondChange, BroadcastCallBack::Of<&CEOWindow::OnDiamondChange>(this));
  Send::RegisterMsg(SendType::ChangeCEOPiece, BroadcastCallBack::Of<&CEOWindow::OnChangeCEOPiece>(this));
  if (btnHire) hireListener = btnHire->onClick.AddListener([this] { OnHireClick(); });
  if (btnClose) closeListener = btnClose->onClick.AddListener([this] { OnCloseClick(); });
}

// Mirrors InitMsg. The callbacks are built anew from the same method and object, which is what
// identifies them for removal.
void CEOWindow::ClearMsg() {
  Send::UnregisterMsg(SendType::CEOUpgrade, BroadcastCallBack::Of<&CEOWindow::OnCEOUpgrade>(this));
  Send::UnregisterMsg(SendType::DiamondChange, BroadcastCallBack::Of<&CEOWindow::OnDiamondChange>(this));
  Send::UnregisterMsg(SendType::ChangeCEOPiece, BroadcastCallBack::Of<&CEOWindow::OnChangeCEOPiece>(this));
  if (btnHire) btnHire->onClick.RemoveListener(hireListener);
  if (btnClose) btnClose->onClick.RemoveListener(closeListener);
  hireListener = -1;
  closeListener = -1;
}

void CEOWindow::RefreshList() {
  const CEOMgr& roster = CEOMgr::Instance();
  engine::Transform* parent = viewTemplate != nullptr ? viewTemplate->transform()->parent() : nullptr;
  for (std::size_t i = 0; i < roster.infoList.size(); ++i) {
    // The list grows by at most one view per pass, so equality is enough to detect that one is
    // lacking. Existing views are used again.
    if (i == viewList.size()) {
      engine::GameObject* item = ObjectPool::Instance().Get("UI", "CEOView", parent, false);
      if (item == nullptr) return;
      viewList.push_back(std::make_unique<CEOView>(item));
    }
    viewList[i]->SetData(roster.infoList[i].get());
  }
  // Views beyond the roster are hidden and kept for a later, longer list.
  for (std::size_t i = roster.infoList.size(); i < viewList.size(); ++i)
    viewList[i]->itemGO->SetActive(false);
  if (hireGO) hireGO->SetActive(roster.HasCEOLock());
  const double cost = roster.GetHireCost(0);
  if (cost > 0) {
    if (txtHire) txtHire->text = ToolMgr::Instance().ACNum(cost, false, 3);
  } else {
    Util::SetText(txtHire, "Free");
  }
  // Comes last because the sorting reads the CEO that SetData has just bound to each view.
  Reorder();
}

void CEOWindow::Reorder() {
  // Views are bound in roster order; the display follows the list from its start.
  for (std::size_t i = 0; i < viewList.size(); ++i)
    viewList[i]->itemGO->transform()->SetSiblingIndex(static_cast<int>(i));
  std::vector<std::unique_ptr<CEOView>> owned;
  // Later picks end up further forward, so the display runs Reward, Piece, Package, then the rest.
  // With N, Pk, Pc, R1, R2 all owned, the picks are Pk, Pc, R2, R1 and the result is R1, R2, Pc,
  // Pk, N.
  for (CEOType type : {CEOType::Package, CEOType::Piece, CEOType::Reward}) {
    // Runs backwards so that an erase shifts only entries already looked at, and so that equal
    // types keep their roster order after the front insertion.
    for (std::size_t i = viewList.size(); i-- > 0;) {
      const CEOInfo* info = viewList[i]->ceoInfo;
      if (info == nullptr || info->refCEO->CEOType != type || info->Lv() < 1) continue;
      owned.push_back(std::move(viewList[i]));
      // Removes the emptied pointer at once; the next pass over the types would otherwise
      // dereference null.
      viewList.erase(viewList.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
  for (auto& view : owned) {
    // The scene order and viewList change in the same way, which keeps index and position on
    // screen in agreement.
    view->itemGO->transform()->SetAsFirstSibling();
    viewList.insert(viewList.begin(), std::move(view));
  }
}

void CEOWindow::RefreshBtn() {
  for (const auto& view : viewList) view->RefreshBtn();
  // Uses the same argument as the price in RefreshList, so colour and price describe the same
  // hire.
  const bool canHire = CEOMgr::Instance().CanHire(0);
  const ToolMgr& tool = ToolMgr::Instance();
  if (imgHire) imgHire->color = tool.HexToColor(canHire ? "#6FC26BFF" : "#B7B7B7FF");
  if (shaHire) shaHire->effectColor = tool.HexToColor(canHire ? "#4C8449FF" : "#6F6F6FFF");
}

void CEOWindow::RefreshPiece() {
  if (txtPiece) txtPiece->text = ToolMgr::Instance().ACNum(CurrencyMgr::Instance().CeoPiece(), false, 3);
}

// Needs the full rebuild, because a CEO reaching level 1 may have to move to the front and may
// change whether a hire is still offered.
void CEOWindow::OnCEOUpgrade(const MsgArgs&) {
  RefreshList();
  RefreshBtn();
}

void CEOWindow::OnDiamondChange(const MsgArgs&) { RefreshBtn(); }

void CEOWindow::OnChangeCEOPiece(const MsgArgs&) {
  RefreshPiece();
  for (const auto& view : viewList) {
    // Pieces matter to the unlock button of Piece CEOs, so the other entries are left alone.
    if (view->ceoInfo != nullptr && view->ceoInfo->refCEO->CEOType == CEOType::Piece) view->RefreshBtn();
  }
}

void CEOWindow::OnHireClick() {
  // The button stays clickable when grey, so the condition is tested again here.
  if (!CEOMgr::Instance().CanHire(0)) return;
  CEOMgr::Instance().RandomHire(false);
  PlayClick();
}

void CEOWindow::OnCloseClick() {
  CloseWindow();
  PlayClick();
}

RW_REGISTER_COMPONENT(CEOWindow);

}  // namespace rw
