#pragma once

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Math.h"
#include "engine/routine/Routine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/BaseWindowWrapper.h"
#include "framework/BroadcastCallBack.h"
#include "types/DarkType.h"

namespace rw {

class AnimEventMgr;

// The currency bar over the main screen: gold, diamonds and skip-ad tickets, a close button other
// windows borrow, the flights of icons to the counters, and the full-screen fade that hides every
// world change and world reset. The fade goes dark, the world changes under it at DarkDown, and it
// opens again once the new scene is built (ChangeFinish) until DarkOver.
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
  engine::Image* imgGold = nullptr;
  engine::Image* imgDiamond = nullptr;
  engine::Image* imgTicket = nullptr;
  // The window the close button closes; empty when none was named.
  std::string closeWindowName;
  // Placed at a canvas point from the bottom-left corner to find where that point is drawn.
  engine::Transform* flyHelp = nullptr;
  engine::Animator* darkAnim = nullptr;
  AnimEventMgr* darkEvent = nullptr;
  // Blocks the screen's input while the fade runs.
  engine::GameObject* mask = nullptr;
  DarkType curDarkType = DarkType::Next;
  engine::RoutineHandle delayChange;

  // `count` icons fly together from `start` to `target` (canvas points), spread over `radius`.
  void ShowFlyEffect(engine::Vector3 start, engine::Vector3 target, int count, const std::string& icon,
                     float radius);

 private:
  void RefreshGold();
  void RefreshDiamond();
  void RefreshTicket();
  // The ticket group shows while rewarded actions still cost an ad.
  void RefreshTicketGroup();
  void OnCloseClick();
  void EnableFade(bool enable);
  void DarkDown();
  void DarkOver();
  engine::Routine DelayChange();

  void OnGoldChange(const MsgArgs& args);
  void OnDiamondChange(const MsgArgs& args);
  void OnSkipADTicketChange(const MsgArgs& args);
  void OnRemoveAd(const MsgArgs& args);
  void OnResetLimitRemove(const MsgArgs& args);
  // [string window name, or none]
  void OnShowTopClose(const MsgArgs& args);
  // [DarkType]
  void OnEnableDark(const MsgArgs& args);
  void OnChangeFinish(const MsgArgs& args);
  // [CurrencyType, start, int count, bool start is a canvas point from the bottom-left corner]
  void OnShowFlyCoin(const MsgArgs& args);
  // [start, int count]
  void OnShowFlyPrestige(const MsgArgs& args);

  int closeListener = -1;
};

}  // namespace rw
