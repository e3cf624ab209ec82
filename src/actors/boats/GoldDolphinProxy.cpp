/*
 * Offers the boat for hire through an ad button and keeps the flag that says whether it is hired.
 * A tap asks for a rewarded ad, and its success only sends a UseAD message; the flag itself
 * changes in SetInUse and Use, called from outside.
 */
#include "actors/boats/GoldDolphinProxy.h"

#include "engine/scene/ComponentRegistry.h"
#include "framework/Send.h"
#include "framework/SoundMgr.h"
#include "meta/ADHelper.h"
#include "types/ADType.h"

namespace rw {

using engine::Transform;

RW_REGISTER_COMPONENT(GoldDolphinProxy);

void GoldDolphinProxy::Awake() {
  FindParts();
  if (Transform* wave2 = transform()->Find("wave2")) fxWave2 = wave2->gameObject();
  if (Transform* unlock = transform()->Find("ADSUnlockUI")) {
    unlockGO = unlock->gameObject();
    if (Transform* button = unlock->Find("btnUnlock"))
      btnUse = button->gameObject()->GetComponent<engine::Button>();
  }
  if (engine::Button* button = btnUse.get()) button->onClick.AddListener([this] { OnUseClick(); });
}

void GoldDolphinProxy::SetBackPoint(Transform* back, Transform* out, Transform* toBack) {
  BindBackPoint(back, out, toBack);
}

void GoldDolphinProxy::SetInUse(bool inUse_) {
  inUse = inUse_;
  ShowUnlock(!inUse);
}

// The end of a hire leaves the button hidden; OnBackHome shows it once the boat has returned.
void GoldDolphinProxy::Use(bool enable) {
  inUse = enable;
  if (enable) ShowUnlock(false);
}

void GoldDolphinProxy::ShowUnlock(bool shown) {
  if (engine::GameObject* unlock = unlockGO.get()) unlock->SetActive(shown);
}

void GoldDolphinProxy::ShowWave(bool shown) {
  PullBoatProxy::ShowWave(shown);
  if (engine::GameObject* wave2 = fxWave2.get()) wave2->SetActive(shown);
}

void GoldDolphinProxy::OnBackHome() {
  if (!inUse) ShowUnlock(true);
}

void GoldDolphinProxy::OnUseClick() {
  SoundMgr::Instance().PlaySound("Lnterface click", 1, SoundVolumType::Loud);
  ADHelper::Instance().CheckShowRewardAD(
      AdType::GoldDolphin,
      [dolphin = engine::Ref<GoldDolphinProxy>(this)] {
        // The ad may outlast the boat, so the callback holds a Ref and does nothing once the boat
        // is gone.
        if (GoldDolphinProxy* self = dolphin.get()) self->SuccessAD();
      },
      true);
}

void GoldDolphinProxy::SuccessAD() {
  SoundMgr::Instance().PlaySound("Unlock", 1, SoundVolumType::Small);
  Send::SendMsg(SendType::UseAD, {true, ADType::GoldDolphin});
}

}  // namespace rw
