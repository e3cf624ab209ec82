/*
 * Keeps the currency texts in step with CurrencyMgr, sends icons flying to their counters and runs
 * the dark fade around world changes. Messages drive nearly all of it, registered in InitMsg and
 * removed in ClearMsg. A fade runs from EnableDark through the animation's darkDown event and a
 * short delay to a ChangeWorld or ResetWorld message; ChangeFinish then triggers the opening, and
 * darkOver switches the fade off. curDarkType carries the purpose along that chain, as
 * closeWindowName carries the close button's target from message to click.
 */
#include "ui/TopDataWindow.h"

#include <any>

#include "actors/AnimEventMgr.h"
#include "actors/items/FxCoinProxy.h"
#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/RectTransform.h"
#include "framework/CoDelegator.h"
#include "framework/CurrencyMgr.h"
#include "framework/ObjectPool.h"
#include "framework/Send.h"
#include "framework/SoundMgr.h"
#include "framework/ToolMgr.h"
#include "framework/Util.h"
#include "framework/WindowMgr.h"
#include "meta/ADHelper.h"
#include "types/CurrencyType.h"
#include "ui/MainWindow.h"

namespace rw {

using engine::Vector3;

namespace {

// Seconds between recycling the people and asking for the world change.
constexpr float kDelayChangeSeconds = 0.1f;
constexpr float kCoinRadius = 0.75f;

// Argument `index` when it is there and of type T; none otherwise.
template <typename T>
const T* Arg(const MsgArgs& args, std::size_t index) {
  // The pointer form of any_cast returns null instead of throwing. The type must match exactly: a
  // count sent as a long is not read as an int.
  return index < args.size() ? std::any_cast<T>(&args[index]) : nullptr;
}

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
  imgGold = Util::GetChildControl<engine::Image>(root, "Root/BG/Coin/imgIcon");
  imgDiamond = Util::GetChildControl<engine::Image>(root, "Root/BG/Diamond/imgIcon");
  imgTicket = Util::GetChildControl<engine::Image>(root, "Root/BG/Ticket/imgIcon");
  flyHelp = Util::GetChildControl<engine::Transform>(root, "Root/Fly");
  // The animator and the event source sit on one object, so EnableFade switches both through
  // darkAnim.
  darkAnim = Util::GetChildControl<engine::Animator>(root, "Root/LevelUp");
  darkEvent = Util::GetChildControl<AnimEventMgr>(root, "Root/LevelUp");
  mask = Util::GetChildControl<engine::GameObject>(root, "Root/Mask");
}

void TopDataWindow::OnPreOpen() {
  // A reopened window starts without a borrowed close button or a fade, whatever state it was left
  // in.
  SetActive(btnClose, false);
  EnableFade(false);
  // The bar misses changes while its messages are unregistered, so the numbers are read afresh.
  RefreshGold();
  RefreshDiamond();
  RefreshTicket();
  RefreshTicketGroup();
}

void TopDataWindow::InitMsg() {
  // The callbacks bind this window, so every message registered here has to be unregistered in
  // ClearMsg.
  Send::RegisterMsg(SendType::GoldChange, BroadcastCallBack::Of<&TopDataWindow::OnGoldChange>(this));
  Send::RegisterMsg(SendType::DiamondChange, BroadcastCallBack::Of<&TopDataWindow::OnDiamondChange>(this));
  Send::RegisterMsg(SendType::SkipADTicketChange,
                    BroadcastCallBack::Of<&TopDataWindow::OnSkipADTicketChange>(this));
  Send::RegisterMsg(SendType::RemoveAd, BroadcastCallBack::Of<&TopDataWindow::OnRemoveAd>(this));
  Send::RegisterMsg(SendType::ResetLimitRemove,
                    BroadcastCallBack::Of<&TopDataWindow::OnResetLimitRemove>(this));
  Send::RegisterMsg(SendType::ShowTopClose, BroadcastCallBack::Of<&TopDataWindow::OnShowTopClose>(this));
  Send::RegisterMsg(SendType::EnableDark, BroadcastCallBack::Of<&TopDataWindow::OnEnableDark>(this));
  Send::RegisterMsg(SendType::ChangeFinish, BroadcastCallBack::Of<&TopDataWindow::OnChangeFinish>(this));
  Send::RegisterMsg(SendType::ShowFlyCoin, BroadcastCallBack::Of<&TopDataWindow::OnShowFlyCoin>(this));
  Send::RegisterMsg(SendType::ShowFlyPrestige,
                    BroadcastCallBack::Of<&TopDataWindow::OnShowFlyPrestige>(this));
  if (btnClose) closeListener = btnClose->onClick.AddListener([this] { OnCloseClick(); });
  if (darkEvent) {
    // The window pointer is the key under which ClearMsg removes these handlers.
    darkEvent->darkDown.Add(this, [this] { DarkDown(); });
    darkEvent->darkOver.Add(this, [this] { DarkOver(); });
  }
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
  Send::UnregisterMsg(SendType::EnableDark, BroadcastCallBack::Of<&TopDataWindow::OnEnableDark>(this));
  Send::UnregisterMsg(SendType::ChangeFinish, BroadcastCallBack::Of<&TopDataWindow::OnChangeFinish>(this));
  Send::UnregisterMsg(SendType::ShowFlyCoin, BroadcastCallBack::Of<&TopDataWindow::OnShowFlyCoin>(this));
  Send::UnregisterMsg(SendType::ShowFlyPrestige,
                      BroadcastCallBack::Of<&TopDataWindow::OnShowFlyPrestige>(this));
  if (btnClose) btnClose->onClick.RemoveListener(closeListener);
  closeListener = -1;
  if (darkEvent) {
    darkEvent->darkDown.Remove(this);
    darkEvent->darkOver.Remove(this);
  }
  // A world change still waiting out its delay is dropped, so its message is not sent after the
  // window has let go of its listeners.
  if (delayChange) CoDelegator::StopRoutine(delayChange);
  delayChange = {};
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
  // The button is lent for one use; another ShowTopClose message has to bring it back.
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
  // A missing argument, or one that is not a std::string, clears the name, and OnCloseClick then
  // ignores the tap. A literal sent as const char* counts as not a std::string.
  const std::string* name = args.empty() ? nullptr : std::any_cast<std::string>(&args[0]);
  closeWindowName = name ? *name : std::string();
  SetActive(btnClose, true);
}

void TopDataWindow::EnableFade(bool enable) {
  SetActive(darkAnim, enable);
  if (mask) mask->SetActive(enable);
}

void TopDataWindow::OnEnableDark(const MsgArgs& args) {
  const DarkType* type = Arg<DarkType>(args, 0);
  if (type == nullptr) {
    engine::Log::Error("EnableDark: no fade kind given");
    return;
  }
  // A fade already running only takes the new purpose; the one at DarkDown is acted on.
  curDarkType = *type;
  EnableFade(true);
}

void TopDataWindow::DarkDown() {
  Send::SendMsg(SendType::RecycleAllPeople);
  // At most one change may be pending: a second darkDown restarts the delay instead of sending the
  // world message twice.
  if (delayChange) CoDelegator::StopRoutine(delayChange);
  delayChange = CoDelegator::StartRoutine(DelayChange());
}

engine::Routine TopDataWindow::DelayChange() {
  co_await engine::WaitForSeconds{kDelayChangeSeconds};
  // Cleared before the messages go out, so that a ClearMsg reached from one of them does not try
  // to stop the routine that is running.
  delayChange = {};
  // The purpose is read after the wait, so an EnableDark that arrives within the 0.1 s still
  // decides which message is sent.
  switch (curDarkType) {
    case DarkType::Next:
      Send::SendMsg(SendType::ChangeWorld, {true});
      break;
    case DarkType::Last:
      Send::SendMsg(SendType::ChangeWorld, {false});
      break;
    case DarkType::Reset:
      Send::SendMsg(SendType::ResetWorld);
      break;
  }
}

void TopDataWindow::OnChangeFinish(const MsgArgs&) {
  // The fade object and the mask stay active past this trigger until darkOver arrives, so input
  // remains blocked while the screen opens.
  if (darkAnim) darkAnim->SetTrigger("Disable");
}

void TopDataWindow::DarkOver() { EnableFade(false); }

void TopDataWindow::OnShowFlyCoin(const MsgArgs& args) {
  const CurrencyType* type = Arg<CurrencyType>(args, 0);
  const Vector3* start = Arg<Vector3>(args, 1);
  const int* count = Arg<int>(args, 2);
  const bool* onCanvas = Arg<bool>(args, 3);
  // The canvas flag may be left out and then counts as false; the other three arguments are
  // required.
  if (type == nullptr || start == nullptr || count == nullptr) {
    engine::Log::Error("ShowFlyCoin: expects a currency, a start point and a count");
    return;
  }
  Vector3 from = *start;
  // The helper is moved to the canvas point and read back through GetControlPos, the call that
  // also gives the icon targets, so start and target are measured alike. Without the helper the
  // point is used as it came.
  if (onCanvas != nullptr && *onCanvas && flyHelp != nullptr) {
    if (auto* rect = flyHelp->GetComponent<engine::RectTransform>())
      rect->anchoredPosition = {start->x, start->y};
    from = Util::GetControlPos(flyHelp);
  }
  const auto iconOf = [](const engine::Image* image) {
    return Util::GetControlPos(image != nullptr ? image->transform() : nullptr);
  };
  switch (*type) {
    case CurrencyType::Gold:
      ShowFlyEffect(from, iconOf(imgGold), *count, "money1", kCoinRadius);
      break;
    case CurrencyType::Diamond:
      ShowFlyEffect(from, iconOf(imgDiamond), *count, "diamond_1", kCoinRadius);
      break;
    case CurrencyType::ADTicket:
      ShowFlyEffect(from, iconOf(imgTicket), *count, "Icon_RemoveAD 1", kCoinRadius);
      break;
    case CurrencyType::SpinTicket:
      // The spin button belongs to MainWindow, not to this bar, so without a main window there is
      // no target and no icon is sent.
      if (MainWindow* main = MainWindow::Instance())
        ShowFlyEffect(from, main->GetBtnSpinClick(), *count, "spinIcon", kCoinRadius);
      break;
  }
}

void TopDataWindow::OnShowFlyPrestige(const MsgArgs& args) {
  const Vector3* start = Arg<Vector3>(args, 0);
  const int* count = Arg<int>(args, 1);
  MainWindow* main = MainWindow::Instance();
  // Incomplete arguments are dropped here without a log entry, unlike in OnShowFlyCoin.
  if (start == nullptr || count == nullptr || main == nullptr) return;
  // Radius 0 gives the medals no spread, where the currency icons use 0.75.
  ShowFlyEffect(*start, main->GetBtnAchievementPos(), *count, "Medal", 0);
}

void TopDataWindow::ShowFlyEffect(Vector3 start, Vector3 target, int count, const std::string& icon,
                                  float radius) {
  // A count of zero or less spawns nothing; a count of 5 takes five objects from the pool.
  for (int i = 0; i < count; ++i) {
    engine::GameObject* coin = ObjectPool::Instance().Get("Particle", "FxFly", false);
    // When the pool gives nothing the loop ends early, and icons already spawned carry on.
    if (coin == nullptr) return;
    // A pooled object may still have its proxy from an earlier flight, so one is added only where
    // it is missing.
    FxCoinProxy* proxy = Util::AddMissingComponent<FxCoinProxy>(coin);
    // The parent is set before Spawn, so the flight starts with the icon already under this
    // window.
    coin->transform()->SetParent(transform(), true);
    proxy->SetData(icon);
    proxy->Spawn(start, target, radius, 1);
  }
}

RW_REGISTER_COMPONENT(TopDataWindow);

}  // namespace rw
