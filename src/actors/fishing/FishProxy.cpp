/*
 * Carries a caught fish along a chain of linear moves: MoveTo takes it to the arm's out point,
 * MoveRoot then calls itself once per channel point, and FlyToPool makes the final leap. moveFlag
 * is the index of the next channel point, and Recycle resets it for the next use of the pooled
 * object.
 */
#include "actors/fishing/FishProxy.h"

#include <nlohmann/json.hpp>

#include "actors/items/ItemFlyProxy.h"
#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "framework/ObjectPool.h"
#include "world/WorldViewMgr.h"

namespace rw {

using engine::Transform;
using engine::Tweens;
using engine::Vector3;

void FishProxy::Awake() { flyProxy = GetComponent<ItemFlyProxy>(); }

void FishProxy::MoveTo(Transform* target) {
  if (target == nullptr) {
    Lost("the arm's out point");
    return;
  }
  legTarget = target;
  const float seconds = Vector3::Distance(transform()->position(), target->position()) / moveSpeed;
  Tweens::Move(transform(), target->position(), seconds)->SetEase(engine::Ease::Linear)->OnComplete([this] {
    MoveRoot(WorldViewMgr::Instance().GetFishMoveRoot());
  });
}

void FishProxy::MoveRoot(Transform* moveRoot) {
  if (moveRoot == nullptr) {
    Lost("the channel");
    return;
  }
  // The index runs past the last child when the channel is done: with three points the fish swims
  // to 0, 1 and 2 and leaps at 3. An empty channel leads straight to the leap.
  if (moveFlag >= moveRoot->childCount()) {
    moveFlag = 0;
    legTarget = nullptr;
    FlyToPool();
    return;
  }
  Transform* point = moveRoot->GetChild(moveFlag);
  legTarget = point;
  const float seconds = Vector3::Distance(transform()->position(), point->position()) / moveSpeed;
  // The callback keeps a reference, not a raw pointer, so a channel that vanishes during the leg
  // reads as null and ends in Lost.
  engine::Ref<Transform> root = moveRoot;
  Tweens::Move(transform(), point->position(), seconds)
      ->SetEase(engine::Ease::Linear)
      ->OnComplete([this, root] {
        // legTarget still names the point just reached, because the next MoveRoot call is what
        // replaces it.
        if (const Transform* reached = legTarget.get())
          Tweens::Rotate(transform(), reached->eulerAngles(), TURN_SECONDS);
        ++moveFlag;
        MoveRoot(root.get());
      });
}

void FishProxy::FlyToPool() {
  Transform* pool = WorldViewMgr::Instance().GetIntoPoolPoint();
  if (pool == nullptr) {
    Lost("the pool");
    return;
  }
  // Without the fly component there is no leap and no splash, and the fish goes back at once.
  if (flyProxy == nullptr) {
    Recycle();
    return;
  }
  flyProxy->FlyTo(pool, true, 0, ItemFlyProxy::kDuration, [this] {
    // The splash where the fish went in, at the water of the pool.
    const Vector3 at = transform()->position();
    if (engine::GameObject* splash = ObjectPool::Instance().Get("Particle", "Waterdrops", false))
      splash->transform()->SetPosition(at);
  });
}

void FishProxy::Recycle() {
  moveFlag = 0;
  legTarget = nullptr;
  if (flyProxy != nullptr) {
    flyProxy->Recycle();
  } else {
    Tweens::KillAll(transform());
    ObjectPool::Instance().Recycle(gameObject(), true);
  }
}

void FishProxy::Lost(const char* what) {
  engine::Log::Error(std::string("FishProxy: the scene has no ") + what + " for " + gameObject()->name());
  Recycle();
}

void FishProxy::Deserialize(const nlohmann::json& fields) {
  moveSpeed = fields.value("moveSpeed", moveSpeed);
}

RW_REGISTER_COMPONENT(FishProxy);

}  // namespace rw
