/*
 * Takes one box from the conveyor into the boat in two stages: a linear move to the conveyor's
 * end, then a flight to the hold whose landing calls AddBox. The box is counted aboard only at
 * that last step.
 */
#include "actors/fishing/FishingBoxProxy.h"

#include <nlohmann/json.hpp>

#include "actors/fishing/FishingBoatProxy.h"
#include "actors/items/ItemFlyProxy.h"
#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tweens.h"
#include "framework/ObjectPool.h"

namespace rw {

using engine::Transform;
using engine::Vector3;

void FishingBoxProxy::Awake() { itemFlyProxy = GetComponent<ItemFlyProxy>(); }

void FishingBoxProxy::MoveTo(Transform* targetPoint, FishingBoatProxy* boat) {
  // Everything both stages need is checked before the box starts, including the fly component that
  // the second stage uses without a further test.
  if (targetPoint == nullptr || boat == nullptr || boat->boxRoot.get() == nullptr ||
      itemFlyProxy == nullptr) {
    engine::Log::Error("FishingBoxProxy: the conveyor has no end or no boat to load");
    Recycle();
    return;
  }
  // At the default speed of 0.68, a belt of 3.4 units takes 5 seconds.
  const float seconds = Vector3::Distance(transform()->position(), targetPoint->position()) / moveSpeed;
  engine::Ref<FishingBoatProxy> onBoard = boat;
  engine::Tweens::Move(transform(), targetPoint->position(), seconds)
      ->SetEase(engine::Ease::Linear)
      ->OnComplete([this, onBoard] {
        FishingBoatProxy* target = onBoard.get();
        // The boat reference can be null by the time the box arrives; the box then goes back
        // without being counted.
        if (target == nullptr) {
          Recycle();
          return;
        }
        itemFlyProxy->FlyTo(target->boxRoot.get(), false, ItemFlyProxy::kHeight, ItemFlyProxy::kDuration,
                            [onBoard] {
                              if (FishingBoatProxy* landed = onBoard.get()) landed->AddBox();
                            });
      });
}

void FishingBoxProxy::Recycle() {
  if (itemFlyProxy != nullptr) {
    itemFlyProxy->Recycle();
  } else {
    engine::Tweens::KillAll(transform());
    ObjectPool::Instance().Recycle(gameObject(), true);
  }
}

void FishingBoxProxy::Deserialize(const nlohmann::json& fields) {
  moveSpeed = fields.value("moveSpeed", moveSpeed);
}

RW_REGISTER_COMPONENT(FishingBoxProxy);

}  // namespace rw
