/*
 * Switches the icon and texts of a rewarded-ad button by the uses left, removed ads, free spin
 * tickets and skip-ad tickets. Awake finds the controls and records the label's place; `found` is
 * set only when both icon and label exist, and without it the component neither registers nor
 * refreshes. While enabled it listens to four messages, and each handler ends in Refresh, which
 * picks the look anew.
 */
#include "ui/RewardPlusBtnProxy.h"

#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/FieldReader.h"
#include "engine/ui/RectTransform.h"
#include "framework/CurrencyMgr.h"
#include "framework/Send.h"
#include "framework/TimeMgr.h"
#include "framework/Util.h"
#include "meta/ADHelper.h"
#include "meta/SpinMgr.h"

namespace rw {

namespace {

void Show(const engine::Component* control, bool shown) {
  if (control != nullptr) control->gameObject()->SetActive(shown);
}

}  // namespace

void RewardPlusBtnProxy::Deserialize(const nlohmann::json& fields) {
  std::string type;
  engine::FieldReader::String(fields, "AdType", type);
  // An empty or unparsable name keeps the AdType already held.
  if (!type.empty()) AdType = EnumParse<rw::AdType>(type).value_or(AdType);
  engine::FieldReader::Float(fields, "rewardX", rewardX);
  engine::FieldReader::Bool(fields, "firstSkip", firstSkip);
}

void RewardPlusBtnProxy::Awake() {
  imgAD = Util::GetChildControl<engine::Image>(gameObject(), "imgAd");
  txtDes = Util::GetChildControl<engine::Text>(gameObject(), "txt");
  txtTime = Util::GetChildControl<engine::Text>(gameObject(), "txtTime");
  txtFree = Util::GetChildControl<engine::Text>(gameObject(), "txtFree");
  const auto* label = txtDes != nullptr ? txtDes->GetComponent<engine::RectTransform>() : nullptr;
  if (imgAD == nullptr || label == nullptr) {
    engine::Log::Error("RewardPlusBtnProxy  is null : " + gameObject()->name());
    return;
  }
  found = true;
  // Refresh moves the label, so its first place is kept here to return to when the ad icon shows
  // again.
  originPos = label->anchoredPosition;
  SetIcon();
}

void RewardPlusBtnProxy::OnEnable() {
  if (!found) return;
  Refresh(TimeMgr::Instance().GetNexDayIntervalDes());
  SetIcon();
  Send::RegisterMsg(SendType::RewadPlusCountChange,
                    BroadcastCallBack::Of<&RewardPlusBtnProxy::OnRewardPlusCountChange>(this));
  Send::RegisterMsg(SendType::RefreshRewardPlusTime,
                    BroadcastCallBack::Of<&RewardPlusBtnProxy::OnRefreshRewardPlusTime>(this));
  Send::RegisterMsg(SendType::SkipADTicketChange,
                    BroadcastCallBack::Of<&RewardPlusBtnProxy::OnSkipADTicketChange>(this));
  Send::RegisterMsg(SendType::SpinTicketChange,
                    BroadcastCallBack::Of<&RewardPlusBtnProxy::OnSpinTicketChange>(this));
}

void RewardPlusBtnProxy::OnDisable() {
  if (!found) return;
  // Each pair here has to match one in OnEnable; a message left out would keep calling a disabled
  // button.
  Send::UnregisterMsg(SendType::RewadPlusCountChange,
                      BroadcastCallBack::Of<&RewardPlusBtnProxy::OnRewardPlusCountChange>(this));
  Send::UnregisterMsg(SendType::RefreshRewardPlusTime,
                      BroadcastCallBack::Of<&RewardPlusBtnProxy::OnRefreshRewardPlusTime>(this));
  Send::UnregisterMsg(SendType::SkipADTicketChange,
                      BroadcastCallBack::Of<&RewardPlusBtnProxy::OnSkipADTicketChange>(this));
  Send::UnregisterMsg(SendType::SpinTicketChange,
                      BroadcastCallBack::Of<&RewardPlusBtnProxy::OnSpinTicketChange>(this));
}

void RewardPlusBtnProxy::Refresh(const std::optional<std::string>& time) {
  if (!found || firstSkip) return;
  // `found` implies that txtDes had this component in Awake, which is why neither is checked here.
  auto* label = txtDes->GetComponent<engine::RectTransform>();
  const ADHelper& gate = ADHelper::Instance();
  // The spent look is tested first, so it wins even when ads are removed or a free spin is held.
  // Without a txtTime control the button falls through to the looks below.
  if (txtTime != nullptr && gate.IsMaxRewardPlusCount(AdType)) {
    Show(imgAD, false);
    Show(txtTime, true);
    // Count and ticket changes pass no time, so the text is blank until a RefreshRewardPlusTime
    // message brings one.
    txtTime->text = time.value_or("");
    Show(txtDes, false);
    Show(txtFree, false);
    return;
  }
  const bool freeSpin = AdType == rw::AdType::Spin && SpinMgr::Instance().FreeSpinTicket() > 0;
  if (gate.IsRemoveRewardAD() || freeSpin) {
    Show(imgAD, false);
    Show(txtTime, false);
    Show(txtDes, true);
    Show(txtFree, true);
    // Only x changes: with originPos (40, 5) and rewardX 0 the label goes to (0, 5).
    label->anchoredPosition = {rewardX, originPos.y};
    return;
  }
  Show(txtTime, false);
  Show(imgAD, true);
  Show(txtDes, true);
  Show(txtFree, true);
  label->anchoredPosition = originPos;
}

void RewardPlusBtnProxy::SetIcon() {
  // Has no check of `found`, since its callers reach it only once that is true.
  Util::SetSprite(imgAD, CurrencyMgr::Instance().SkipADTicket() > 0 ? "Icon_RemoveAD00" : "ADs", "UI");
}

void RewardPlusBtnProxy::OnRewardPlusCountChange(const MsgArgs& /*args*/) { Refresh(std::nullopt); }

void RewardPlusBtnProxy::OnRefreshRewardPlusTime(const MsgArgs& args) {
  Refresh(args.empty() ? std::nullopt : std::optional<std::string>(ArgAt<std::string>(args, 0)));
}

void RewardPlusBtnProxy::OnSkipADTicketChange(const MsgArgs& /*args*/) {
  SetIcon();
  Refresh(std::nullopt);
}

void RewardPlusBtnProxy::OnSpinTicketChange(const MsgArgs& /*args*/) { Refresh(std::nullopt); }

RW_REGISTER_COMPONENT(RewardPlusBtnProxy);

}  // namespace rw
