/*
 * Shows the uncollected gold on a collect button and lets the player move between worlds with two
 * arrows. The constructor looks the controls up once; OnOpen draws them and subscribes to clicks
 * and broadcast messages, and OnClose undoes those subscriptions. A click changes no gold and no
 * world here: it sends a message or opens a window, and the bar redraws when a message about gold
 * or worlds arrives. OnOpen and OnClose have to alternate, because each listener field holds a
 * single handle.
 */
#include "ui/BottomPanelProxy.h"

#include "framework/CurrencyMgr.h"
#include "framework/Send.h"
#include "framework/SettingsMgr.h"
#include "framework/SoundMgr.h"
#include "framework/ToolMgr.h"
#include "framework/Util.h"
#include "framework/WindowMgr.h"
#include "meta/GuideMgr.h"
#include "types/DarkType.h"
#include "ui/GuideWindow.h"
#include "ui/NewWorldWindow.h"
#include "ui/PressPulse.h"
#include "world/WorldMgr.h"

namespace rw {

namespace {

constexpr int kLightImpact = 4;

void PlayClick() { SoundMgr::Instance().PlaySound("Lnterface click", 1, SoundVolumType::Loud); }

// A null control is skipped, so the refresh methods can pass on a lookup result without testing
// it.
void SetShown(engine::Component* control, bool shown) {
  if (control != nullptr) control->gameObject()->SetActive(shown);
}

}  // namespace

BottomPanelProxy::BottomPanelProxy(engine::GameObject* itemGO)
    : ItemGO(itemGO), Trans(itemGO != nullptr ? itemGO->transform() : nullptr) {
  btnCollect = Util::GetChildControl<engine::Button>(Trans, "btnCollect");
  btnNext = Util::GetChildControl<engine::Button>(Trans, "btnNext");
  btnPre = Util::GetChildControl<engine::Button>(Trans, "btnPre");
  txtCoin = Util::GetChildControl<engine::Text>(Trans, "btnCollect/txtGold");
  psCoin = Util::GetChildControl<engine::ParticleSystem>(Trans, "btnCollect/getcash");
  btnAchievement = Util::GetChildControl<engine::Button>(Trans, "btnAchievement");
}

// Draws first, because the messages only report later changes and the bar would otherwise show old
// values until one arrived.
void BottomPanelProxy::OnOpen() {
  Refresh();
  if (btnCollect != nullptr)
    collectListener = btnCollect->onClick.AddListener([this] { OnBtnCollectClick(); });
  if (btnNext != nullptr) nextListener = btnNext->onClick.AddListener([this] { OnBtnNextClick(); });
  if (btnPre != nullptr) preListener = btnPre->onClick.AddListener([this] { OnBtnPreClick(); });
  // Both messages can change which arrows apply, so they share a handler that leaves the gold text
  // alone.
  Send::RegisterMsg(SendType::UnlockDam, BroadcastCallBack::Of<&BottomPanelProxy::OnWorldChange>(this));
  Send::RegisterMsg(SendType::IncreaseWorld, BroadcastCallBack::Of<&BottomPanelProxy::OnWorldChange>(this));
  Send::RegisterMsg(SendType::ChangeFinish, BroadcastCallBack::Of<&BottomPanelProxy::OnChangeFinish>(this));
  Send::RegisterMsg(SendType::OffsetGoldChange,
                    BroadcastCallBack::Of<&BottomPanelProxy::OnOffsetGoldChange>(this));
}

void BottomPanelProxy::OnClose() {
  if (btnCollect != nullptr) btnCollect->onClick.RemoveListener(collectListener);
  if (btnNext != nullptr) btnNext->onClick.RemoveListener(nextListener);
  if (btnPre != nullptr) btnPre->onClick.RemoveListener(preListener);
  // Back to the value the fields start with, so no handle of a removed listener is kept.
  collectListener = nextListener = preListener = -1;
  Send::UnregisterMsg(SendType::UnlockDam, BroadcastCallBack::Of<&BottomPanelProxy::OnWorldChange>(this));
  Send::UnregisterMsg(SendType::IncreaseWorld, BroadcastCallBack::Of<&BottomPanelProxy::OnWorldChange>(this));
  Send::UnregisterMsg(SendType::ChangeFinish, BroadcastCallBack::Of<&BottomPanelProxy::OnChangeFinish>(this));
  Send::UnregisterMsg(SendType::OffsetGoldChange,
                      BroadcastCallBack::Of<&BottomPanelProxy::OnOffsetGoldChange>(this));
}

void BottomPanelProxy::Refresh() {
  RefreshCoin();
  RefreshWorldBtn();
}

void BottomPanelProxy::ShowBtn(bool isShow) { SetShown(btnCollect, isShow); }

engine::Vector3 BottomPanelProxy::GetBtnCollectPos() const {
  return Util::GetControlPos(btnCollect != nullptr ? btnCollect->transform() : nullptr);
}

engine::Vector3 BottomPanelProxy::GetBtnAchievementPos() const {
  return Util::GetControlPos(btnAchievement != nullptr ? btnAchievement->transform() : nullptr);
}

void BottomPanelProxy::RefreshCoin() {
  if (txtCoin != nullptr)
    txtCoin->text = ToolMgr::Instance().ACNum(CurrencyMgr::Instance().OffsetGold(), false, 3);
}

void BottomPanelProxy::RefreshWorldBtn() {
  SetShown(btnNext, WorldMgr::Instance().IsShowNextWorld());
  SetShown(btnPre, WorldMgr::Instance().IsShowPreWorld());
}

void BottomPanelProxy::OnBtnCollectClick() {
  // With zero or negative gold the tap ends here, before the sound, the pulse and the message.
  if (CurrencyMgr::Instance().OffsetGold() <= 0) return;
  GuideMgr& guide = GuideMgr::Instance();
  if (!guide.IsGuide() && guide.CanGuideCollectMoney()) {
    // Cleared before the window closes, so the collect hint is not considered due again on the
    // next tap.
    guide.m_canGuideCollectMoney = false;
    WindowMgr::Instance().CloseWindow<GuideWindow>();
  }
  SoundMgr::Instance().PlaySound("ResourceCollect", 1, SoundVolumType::Small);
  SettingsMgr::Instance().Vibrate(kLightImpact);
  // Needs no null test: this handler is reached only through a click on btnCollect.
  PressPulse(btnCollect->transform());
  // Asks for the gold to be collected; the text follows when OffsetGoldChange calls RefreshCoin.
  Send::SendMsg(SendType::CollectOffsetGold);
  if (psCoin != nullptr) psCoin->Play();
}

// True during a guide, or while the worker guide is available and under way. With
// CanGuideBuildWorker true, step CloseUI holds the arrows, while None and FinishGuide release
// them.
bool BottomPanelProxy::WorldArrowsHeld() {
  const GuideMgr& guide = GuideMgr::Instance();
  const GuideBuildPeopleType step = guide.GuideBuildType();
  return guide.IsGuide() || (guide.CanGuideBuildWorker() && step != GuideBuildPeopleType::None &&
                             step != GuideBuildPeopleType::FinishGuide);
}

void BottomPanelProxy::OnBtnPreClick() {
  if (WorldArrowsHeld()) return;
  Send::SendMsg(SendType::EnableDark, {DarkType::Last});
  PlayClick();
}

void BottomPanelProxy::OnBtnNextClick() {
  if (WorldArrowsHeld()) return;
  // At the last world there is no next one to move to, so the window opens and the return skips
  // both the EnableDark message and the click sound.
  if (WorldMgr::Instance().CurWorldID() >= WorldMgr::LAST_WORLD_ID) {
    WindowMgr::Instance().OpenWindow<NewWorldWindow>();
    return;
  }
  Send::SendMsg(SendType::EnableDark, {DarkType::Next});
  PlayClick();
}

void BottomPanelProxy::OnWorldChange(const MsgArgs&) { RefreshWorldBtn(); }

// Redraws the gold text as well as the arrows, unlike OnWorldChange, which redraws the arrows
// alone.
void BottomPanelProxy::OnChangeFinish(const MsgArgs&) { Refresh(); }

void BottomPanelProxy::OnOffsetGoldChange(const MsgArgs&) { RefreshCoin(); }

}  // namespace rw
