#pragma once

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/BaseWindowWrapper.h"
#include "framework/BroadcastCallBack.h"

namespace rw {

// The currency bar over the main screen: gold, diamonds and skip-ad tickets, and a close button
// other windows borrow.
class TopDataWindow : public BaseWindowWrapper<TopDataWindow> {
 public:
  void InitCtrl() override;
  void OnPreOpen() override;
  void InitMsg() override;
  void ClearMsg() override;

  engine::Text* txtGold = nullptr;
  engine::Text* txtDiamond = nullptr;
  engine::GameObject* ticketGO = nullptr;
  engine::Text* txtTicket = nullptr;
  engine::Button* btnClose = nullptr;
  // The window the close button closes; empty when none was named.
  std::string closeWindowName;

 private:
  void RefreshGold();
  void RefreshDiamond();
  void RefreshTicket();
  // The ticket group shows while rewarded actions still cost an ad.
  void RefreshTicketGroup();
  void OnCloseClick();

  void OnGoldChange(const MsgArgs& args);
  void OnDiamondChange(const MsgArgs& args);
  void OnSkipADTicketChange(const MsgArgs& args);
  void OnRemoveAd(const MsgArgs& args);
  void OnResetLimitRemove(const MsgArgs& args);
  // [string window name, or none]
  void OnShowTopClose(const MsgArgs& args);

  int closeListener = -1;
};

}  // namespace rw
