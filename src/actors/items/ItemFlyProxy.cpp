/*
 * Moves an item along a parabola by tweening a number from 0 to 1 and placing the transform at
 * each step. The FlyTo forms wrap what landing does in a closure and hand it to Fly, which keeps
 * the tween in flyTweener. Landing has a fixed order: pooling or parenting first, the caller's
 * action last.
 */
#include "actors/items/ItemFlyProxy.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "framework/EMath.h"
#include "framework/ObjectPool.h"

namespace rw {

using engine::Transform;
using engine::Vector3;

void ItemFlyProxy::FlyTo(Transform* finish, bool isRecycle, float height, float duration,
                         std::function<void()> finishAction) {
  // The finish is held as a plain pointer for the whole flight, so it must stay alive until
  // landing.
  Fly({finish, {}}, height, duration, [this, finish, isRecycle, finishAction = std::move(finishAction)] {
    if (isRecycle) {
      ToPool();
    } else {
      transform()->SetParent(finish, true);
    }
    // With isRecycle the item has already gone back to the pool here, so the action must not count
    // on it still being in place.
    if (finishAction) finishAction();
  });
}

void ItemFlyProxy::FlyTo(Transform* targetParent, Vector3 end, bool isRecycle,
                         std::function<void()> finishAction) {
  Fly({nullptr, end}, kHeight, kDuration,
      [this, targetParent, isRecycle, finishAction = std::move(finishAction)] {
        if (isRecycle) {
          ToPool();
        } else {
          transform()->SetParent(targetParent, true);
        }
        if (finishAction) finishAction();
      });
}

void ItemFlyProxy::FlyTo(Transform* finish, bool isRecycle, bool isLast,
                         std::function<void(bool)> finishAction) {
  Fly({finish, {}}, kHeight, kDuration, [this, isRecycle, isLast, finishAction = std::move(finishAction)] {
    if (isRecycle) ToPool();
    if (finishAction) finishAction(isLast);
  });
}

void ItemFlyProxy::Recycle() {
  // Goes by the transform, so tweens that other code targeted at it end together with the flight.
  engine::Tweens::KillAll(transform());
  if (flyTweener) flyTweener->Kill();
  flyTweener.reset();
  ToPool();
}

void ItemFlyProxy::Fly(End end, float height, float duration, std::function<void()> land) {
  // Taken once, so the curve keeps its origin while the item itself moves along it.
  const Vector3 start = transform()->position();
  // A number tween has no transform of its own; SetTarget ties it to the one that KillAll is given
  // in Recycle.
  flyTweener = engine::Tweens::To([] { return 0.0f; },
                                  [this, start, height, end](float t) {
                                    transform()->SetPosition(EMath::Parabola(start, end.At(), height, t));
                                  },
                                  1.0f, duration)
                   ->SetEase(engine::Ease::Linear)
                   ->SetTarget(static_cast<const engine::Object*>(transform()))
                   ->OnComplete(std::move(land));
}

void ItemFlyProxy::ToPool() { ObjectPool::Instance().Recycle(gameObject(), true); }

RW_REGISTER_COMPONENT(ItemFlyProxy);

}  // namespace rw
