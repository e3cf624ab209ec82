#include "ui/TopDataWindow.h"

#include <any>

#include "engine/scene/ComponentRegistry.h"
#include "framework/CurrencyMgr.h"
#include "framework/Send.h"
#include "framework/SoundMgr.h"
#include "framework/ToolMgr.h"
#include "framework/Util.h"
#include "framework/WindowMgr.h"
#include "meta/ADHelper.h"

namespace rw {

namespace {

void SetCount(engine::Text* text, double value) {
  if (text) text->text = ToolMgr::Instance().ACNum(value, false, 3);
}

void SetActive(engine::Component* control, bool active) {
  if (control) control->gameObject()->SetActive(active);
}

}  // namespace

void TopDataWindow::InitCtrl() {
  const engine::GameObject* root = gameObject();
  txtGold = Util::GetChildControl<engine::Text>(root, "Root/BG/Coin/Text");
  txtDiamond = Util::GetChildControl<engine::Text>(root, "Root/BG/Diamond/Text");
  ticketGO = Util::GetChildControl<engine::GameObject>(root, "Root/BG/Ticket");
  txtTicket = Util::GetChildControl<engine::Text>(root, "Root/BG/Ticket/Text");
  btnClose = Util::GetChildControl<engine::Button>(root, "Root/BG/btnClose");
}

void TopDataWindow::OnPreOpen() {
  SetActive(btnClose, false);
  RefreshGold();
  RefreshDiamond();
  RefreshTicket();
  RefreshTicketGroup();
}

void TopDataWindow::InitMsg() {
  Send::RegisterMsg(SendType::GoldChange, BroadcastCallBack::Of<&TopDataWindow::OnGoldChange>(this));
  Send::RegisterMsg(SendType::DiamondChange, BroadcastCallBack::Of<&TopDataWindow::OnDiamondChange>(this));
  Send::RegisterMsg(SendType::SkipADTicketChange,
                    BroadcastCallBack::Of<&TopDataWindow::OnSkipADTicketChange>(this));
  Send::RegisterMsg(SendType::RemoveAd, BroadcastCallBack::Of<&TopDataWindow::OnRemoveAd>(this));
  Send::RegisterMsg(SendType::ResetLimitRemove,
                    BroadcastCallBack::Of<&TopDataWindow::OnResetLimitRemove>(this));
  Send::RegisterMsg(SendType::ShowTopClose, BroadcastCallBack::Of<&TopDataWindow::OnShowTopClose>(this));
  if (btnClose) closeListener = btnClose->onClick.AddListener([this] { OnCloseClick(); });
}

void TopDataWindow::ClearMsg() {
  Send::UnregisterMsg(SendType::GoldChange, BroadcastCallBack::Of<&TopDataWindow::OnGoldChange>(this));
  Send::UnregisterMsg(SendType::DiamondChange, BroadcastCallBack::Of<&TopDataWindow::OnDiamondChange>(this));
  Send::UnregisterMsg(SendType::SkipADTicketChange,
                      BroadcastCallBack::Of<&TopDataWindow::OnSkipADTicketChange>(this));
  Send::UnregisterMsg(SendType::RemoveAd, BroadcastCallBack::Of<&TopDataWindow::OnRemoveAd>(this));
  Send::UnregisterMsg(SendType::ResetLimitRemove,
                      BroadcastCallBack::Of<&TopDataWindow::OnResetLimitRemove>(this));
  Send::UnregisterMsg(SendType::ShowTopClose, BroadcastCallBack::Of<&TopDataWindow::OnShowTopClose>(this));
  if (btnClose) btnClose->onClick.RemoveListener(closeListener);
  closeListener = -1;
}

void TopDataWindow::RefreshGold() { SetCount(txtGold, CurrencyMgr::Instance().Gold()); }

void TopDataWindow::RefreshDiamond() { SetCount(txtDiamond, CurrencyMgr::Instance().Diamond()); }

void TopDataWindow::RefreshTicket() { SetCount(txtTicket, CurrencyMgr::Instance().SkipADTicket()); }

void TopDataWindow::RefreshTicketGroup() {
  if (ticketGO) ticketGO->SetActive(!ADHelper::Instance().IsRemoveRewardAD());
}

void TopDataWindow::OnCloseClick() {
  if (closeWindowName.empty()) return;
  SoundMgr::Instance().PlaySound("Lnterface click", 1, SoundVolumType::Loud);
  WindowMgr::Instance().CloseWindow(closeWindowName);
  SetActive(btnClose, false);
}

void TopDataWindow::OnGoldChange(const MsgArgs&) { RefreshGold(); }

void TopDataWindow::OnDiamondChange(const MsgArgs&) { RefreshDiamond(); }

void TopDataWindow::OnSkipADTicketChange(const MsgArgs&) { RefreshTicket(); }

void TopDataWindow::OnRemoveAd(const MsgArgs&) { RefreshTicketGroup(); }

void TopDataWindow::OnResetLimitRemove(const MsgArgs&) {
  RefreshTicketGroup();
  RefreshTicket();
}

void TopDataWindow::OnShowTopClose(const MsgArgs& args) {
  const std::string* name = args.empty() ? nullptr : std::any_cast<std::string>(&args[0]);
  closeWindowName = name ? *name : std::string();
  SetActive(btnClose, true);
}

RW_REGISTER_COMPONENT(TopDataWindow);

}  // namespace rw
