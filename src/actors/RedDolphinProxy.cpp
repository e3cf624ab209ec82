/*
 * Runs a pooled dolphin's unlock offer and its showing by scale. SetView binds it to a view and
 * shows the offer only while locked; a click leads through the rewarded ad to the view, not
 * straight to Unlock.
 */
#include "actors/RedDolphinProxy.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "framework/ObjectPool.h"
#include "meta/ADHelper.h"
#include "world/EnvView.h"

namespace rw {

RW_REGISTER_COMPONENT(RedDolphinProxy);

void RedDolphinProxy::Awake() {
  if (engine::Transform* ui = transform()->Find("ADSUnlockUI")) unlockUI = ui->gameObject();
  if (engine::Transform* button = transform()->Find("ADSUnlockUI/btnUnlock")) {
    btnUnlock = button->gameObject()->GetComponent<engine::Button>();
    if (engine::Button* pressed = btnUnlock.get()) pressed->onClick.AddListener([this] { OnUnlockClick(); });
  }
}

void RedDolphinProxy::SetView(EnvView* view_, bool isUnlock_) {
  view = view_;
  isUnlock = isUnlock_;
  if (engine::GameObject* ui = unlockUI.get()) ui->SetActive(!isUnlock);
  engine::Tweens::KillAll(transform());
  transform()->SetLocalScale(engine::Vector3::one());
}

void RedDolphinProxy::Unlock() {
  isUnlock = true;
  if (engine::GameObject* ui = unlockUI.get()) ui->SetActive(false);
}

void RedDolphinProxy::SetToEnable(bool isEnable) {
  // Ends a scaling still under way, so that a quick show and hide do not pull at the same scale.
  engine::Tweens::KillAll(transform());
  engine::Tweens::Scale(transform(), isEnable ? SHOWN_SCALE : 0.0f, ENABLE_DURATION);
}

void RedDolphinProxy::Recycle() {
  engine::Tweens::KillAll(transform());
  isUnlock = false;
  view = nullptr;
  transform()->SetLocalScale(engine::Vector3::one());
  ObjectPool::Instance().Recycle(gameObject(), true);
}

void RedDolphinProxy::OnUnlockClick() {
  ADHelper::Instance().CheckShowRewardAD(
      AdType::UnlockDolphin,
      [dolphin = engine::Ref<RedDolphinProxy>(this)] {
        // The ad may end after the dolphin is gone or recycled. The Ref then reads null, or
        // Recycle has cleared the view, and the callback does nothing.
        if (RedDolphinProxy* self = dolphin.get(); self != nullptr && self->view != nullptr)
          self->view->SetUnlockDolphin();
      },
      true);
}

}  // namespace rw
