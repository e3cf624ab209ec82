/*
 * Shows one of three bonus offers and grants it through a rewarded ad. OpenWindow fills the single
 * instance and then opens it; the click handler and SuccessAD later read curRewardType and reward
 * back from the window. The three offer buttons share one handler, so the stored kind, not the
 * button, picks the ad placement and the grant. Listeners exist between InitMsg and ClearMsg, and
 * -1 in a listener field means none is held.
 */
#include "ui/FlyRewardWindow.h"

#include <string>

#include "engine/scene/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "framework/CurrencyMgr.h"
#include "framework/Send.h"
#include "framework/SoundMgr.h"
#include "framework/ToolMgr.h"
#include "framework/Util.h"
#include "framework/WindowMgr.h"
#include "meta/ADHelper.h"
#include "meta/AdType.h"
#include "types/ADType.h"
#include "types/CurrencyType.h"

namespace rw {

namespace {

constexpr float kOpenTime = 0.3f;
constexpr int kCoinIcons = 10;

void PlayClick() { SoundMgr::Instance().PlaySound("Lnterface click", 1, SoundVolumType::Loud); }

void SetShown(engine::Component* control, bool shown) {
  if (control != nullptr) control->gameObject()->SetActive(shown);
}

struct Offer {
  const char* title;
  const char* desc;
  const char* icon;
};

Offer OfferOf(FlyRewardType type) {
  switch (type) {
    case FlyRewardType::Coin:
      return {"Free Cash", "GET EXTRA CASH!", "money2"};
    case FlyRewardType::DoubleGain:
      return {"Double Gain", "DOUBLE GAIN FOR 3 MIN!", "Fly_1"};
    case FlyRewardType::AutoCollect:
      return {"AUTO COLLECT", "AUTO COLLECT IN ALL DAMS FOR 5 MIN!", "Fly_2"};
  }
  // The switch has no default, so a kind without a case ends here and gets blank texts and a blank
  // icon name.
  return {"", "", ""};
}

}  // namespace

void FlyRewardWindow::OpenWindow(FlyRewardType type, double amount) {
  FlyRewardWindow* window = Instance();
  // Without an instance there is nothing to fill, so the window is not opened either.
  if (window == nullptr) return;
  window->Fill(type, amount);
  WindowMgr::Instance().OpenWindow<FlyRewardWindow>();
}

void FlyRewardWindow::InitCtrl() {
  const engine::GameObject* root = gameObject();
  bg = Util::GetChildControl<engine::Transform>(root, "Root/BG");
  btnClose = Util::GetChildControl<engine::Button>(root, "Root/BG/btnClose");
  txtTitle = Util::GetChildControl<engine::Text>(root, "Root/BG/title");
  imgIcon = Util::GetChildControl<engine::Image>(root, "Root/BG/BG/imgIcon");
  txtDesc = Util::GetChildControl<engine::Text>(root, "Root/BG/Text");
  txtReward = Util::GetChildControl<engine::Text>(root, "Root/BG/BG/txtCount");
  btnCollect = Util::GetChildControl<engine::Button>(root, "Root/BG/btnCollect");
  btnBoost = Util::GetChildControl<engine::Button>(root, "Root/BG/btnBoost");
  btnAutoCollect = Util::GetChildControl<engine::Button>(root, "Root/BG/btnAutoCollect");
  boostImg = Util::GetChildControl<engine::GameObject>(root, "Root/BG/BG/imgIcon/Boost");
}

// Stores the kind and amount for the later grant, then shows the one action button that matches
// the kind. For the two timed kinds the amount is stored but neither shown nor paid.
void FlyRewardWindow::Fill(FlyRewardType type, double amount) {
  curRewardType = type;
  reward = amount;
  SetShown(txtReward, type == FlyRewardType::Coin);
  if (boostImg != nullptr) boostImg->SetActive(type == FlyRewardType::DoubleGain);
  const Offer offer = OfferOf(type);
  Util::SetText(txtTitle, offer.title);
  Util::SetText(txtDesc, offer.desc);
  Util::SetSprite(imgIcon, offer.icon, "UI");
  // Other kinds keep the old text here, which is harmless because txtReward was hidden above.
  if (type == FlyRewardType::Coin && txtReward != nullptr)
    txtReward->text = ToolMgr::Instance().ACNum(amount, false, 3);
  SetShown(btnCollect, type == FlyRewardType::Coin);
  SetShown(btnBoost, type == FlyRewardType::DoubleGain);
  SetShown(btnAutoCollect, type == FlyRewardType::AutoCollect);
}

// The panel starts at scale zero so that the tween in OnOpen has something to grow from; on a
// second opening it would otherwise already stand at 1.
void FlyRewardWindow::OnPreOpen() {
  if (bg != nullptr) bg->SetLocalScale(engine::Vector3::zero());
}

void FlyRewardWindow::OnOpen() {
  if (bg != nullptr) engine::Tweens::Scale(bg, 1.0f, kOpenTime);
}

void FlyRewardWindow::InitMsg() {
  // The returned ids are kept because ClearMsg removes listeners by id, not by comparing lambdas.
  if (btnClose != nullptr) closeListener = btnClose->onClick.AddListener([this] { OnCloseClick(); });
  if (btnCollect != nullptr) collectListener = btnCollect->onClick.AddListener([this] { OnAdClick(); });
  if (btnBoost != nullptr) boostListener = btnBoost->onClick.AddListener([this] { OnAdClick(); });
  if (btnAutoCollect != nullptr)
    autoCollectListener = btnAutoCollect->onClick.AddListener([this] { OnAdClick(); });
}

void FlyRewardWindow::ClearMsg() {
  if (btnClose != nullptr) btnClose->onClick.RemoveListener(closeListener);
  if (btnCollect != nullptr) btnCollect->onClick.RemoveListener(collectListener);
  if (btnBoost != nullptr) btnBoost->onClick.RemoveListener(boostListener);
  if (btnAutoCollect != nullptr) btnAutoCollect->onClick.RemoveListener(autoCollectListener);
  closeListener = collectListener = boostListener = autoCollectListener = -1;
}

void FlyRewardWindow::OnAdClick() {
  PlayClick();
  // The placement is found by name: the Coin kind looks up "FlyReward_Coin". AdType therefore
  // needs an enumerator of that exact spelling for each kind; if the lookup fails, the click only
  // plays its sound and the window stays open.
  const auto placement = EnumParse<AdType>("FlyReward_" + EnumName(curRewardType));
  if (!placement) return;
  // The callback holds only this window, so curRewardType and reward must keep their values until
  // SuccessAD has run.
  ADHelper::Instance().CheckShowRewardAD(
      *placement, [this] { SuccessAD(); }, true);
}

void FlyRewardWindow::SuccessAD() {
  switch (curRewardType) {
    case FlyRewardType::Coin:
      CurrencyMgr::Instance().AddCoin(reward);
      // The coins are already credited; this message carries the currency, this window's position
      // and the icon count, not the amount. It goes out before CloseWindow so the position is read
      // from the open window.
      Send::SendMsg(SendType::ShowFlyCoin,
                    {CurrencyType::Gold, Util::GetControlPos(transform()), kCoinIcons, false});
      break;
    case FlyRewardType::AutoCollect:
      // The timed kinds change no state here: the UseAD message names the effect and its receivers
      // must start it.
      Send::SendMsg(SendType::UseAD, {true, ADType::AutoCollect});
      break;
    case FlyRewardType::DoubleGain:
      Send::SendMsg(SendType::UseAD, {true, ADType::DoubleGain});
      break;
  }
  CloseWindow();
}

void FlyRewardWindow::OnCloseClick() {
  CloseWindow();
  PlayClick();
}

RW_REGISTER_COMPONENT(FlyRewardWindow);

}  // namespace rw
