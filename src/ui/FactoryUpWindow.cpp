/*
 * Shows the current upgrade list as rows and passes broadcasts on to them. OnPreOpen binds the
 * rows and sets the time label; from then on changes in gold, upgrades and ad counts redraw the
 * rows through RefreshAll, while the time message touches just the label. Each registration in
 * InitMsg has its counterpart in ClearMsg, and the two must be kept in step.
 */
#include "ui/FactoryUpWindow.h"

#include "engine/scene/ComponentRegistry.h"
#include "facilities/factory/FactoryUpgradeMgr.h"
#include "framework/Send.h"
#include "framework/SoundMgr.h"
#include "framework/TimeMgr.h"
#include "framework/Util.h"
#include "meta/ADHelper.h"

namespace rw {

void FactoryUpWindow::InitCtrl() {
  const engine::GameObject* window = gameObject();
  viewRoot = Util::GetChildControl<engine::Transform>(window, "Root/BG/Common");
  btnClose = Util::GetChildControl<engine::Button>(window, "Root/BG/btnClose");
  txtTime = Util::GetChildControl<engine::Text>(window, "Root/BG/txtRoot/txtTime");
}

void FactoryUpWindow::OnPreOpen() {
  // The list is fetched on each opening, so the rows follow the world that is current then.
  viewList.Bind(FactoryUpgradeMgr::Instance().GetCurList(), "FactoryUpgrade", viewRoot);
  const std::string time = TimeMgr::Instance().GetNexDayIntervalDes();
  Refresh(&time);
}

void FactoryUpWindow::InitMsg() {
  Send::RegisterMsg(SendType::GoldChange, BroadcastCallBack::Of<&FactoryUpWindow::OnGoldChange>(this));
  Send::RegisterMsg(SendType::FactoryUpgradeSuccess,
                    BroadcastCallBack::Of<&FactoryUpWindow::OnFactoryUpgradeSuccess>(this));
  Send::RegisterMsg(SendType::RewadPlusCountChange,
                    BroadcastCallBack::Of<&FactoryUpWindow::OnRewadPlusCountChange>(this));
  Send::RegisterMsg(SendType::RefreshRewardPlusTime,
                    BroadcastCallBack::Of<&FactoryUpWindow::OnRefreshRewardPlusTime>(this));
  if (btnClose) closeListener = btnClose->onClick.AddListener([this] { OnCloseClick(); });
}

void FactoryUpWindow::ClearMsg() {
  // The callback is built anew from the same method and object, so both must match the ones used
  // in InitMsg.
  Send::UnregisterMsg(SendType::GoldChange, BroadcastCallBack::Of<&FactoryUpWindow::OnGoldChange>(this));
  Send::UnregisterMsg(SendType::FactoryUpgradeSuccess,
                      BroadcastCallBack::Of<&FactoryUpWindow::OnFactoryUpgradeSuccess>(this));
  Send::UnregisterMsg(SendType::RewadPlusCountChange,
                      BroadcastCallBack::Of<&FactoryUpWindow::OnRewadPlusCountChange>(this));
  Send::UnregisterMsg(SendType::RefreshRewardPlusTime,
                      BroadcastCallBack::Of<&FactoryUpWindow::OnRefreshRewardPlusTime>(this));
  // The broadcasts are off by now, so none can run RefreshAll over rows being cleared.
  viewList.Clear();
  if (btnClose) btnClose->onClick.RemoveListener(closeListener);
  closeListener = -1;
}

void FactoryUpWindow::Refresh(const std::string* text) {
  if (txtTime == nullptr) return;
  const bool usedUp = ADHelper::Instance().IsMaxRewardPlusCount(AdType::FreeUpgradeFactory);
  txtTime->gameObject()->SetActive(usedUp);
  if (usedUp && text != nullptr) txtTime->text = *text;
}

void FactoryUpWindow::RefreshAll() {
  // False marks a later refresh, so a row's hidden ad button comes back after its delay and not at
  // once.
  viewList.ForEach([](FactoryUpItemView& view) { view.Refresh(false); });
}

void FactoryUpWindow::OnGoldChange(const MsgArgs&) { RefreshAll(); }

// One purchase can change what the other rows can afford, so all are redrawn.
void FactoryUpWindow::OnFactoryUpgradeSuccess(const MsgArgs&) { RefreshAll(); }

void FactoryUpWindow::OnRewadPlusCountChange(const MsgArgs&) {
  Refresh(nullptr);
  RefreshAll();
}

void FactoryUpWindow::OnRefreshRewardPlusTime(const MsgArgs& args) {
  const std::string text = ArgAt<std::string>(args, 0);
  Refresh(&text);
}

void FactoryUpWindow::OnCloseClick() {
  CloseWindow();
  SoundMgr::Instance().PlaySound("Lnterface click", 1, SoundVolumType::Loud);
}

RW_REGISTER_COMPONENT(FactoryUpWindow);

}  // namespace rw
