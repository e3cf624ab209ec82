// The flight of a carried item: on a parabola to a target, then parented there or pooled.
#pragma once

#include <functional>

#include "engine/core/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"

namespace rw {

// Sits on every carried item (wood, sand, rock, boxes, batteries, fish, cash). Every flight runs
// linearly from the item's position at the call; it does not re-parent the item when it starts.
class ItemFlyProxy : public engine::Behaviour {
 public:
  static constexpr float kHeight = 0.5f;
  static constexpr float kDuration = 0.3f;

  // To the finish transform's position at each step, so a moving target is met where it is. On
  // landing: back to the pool when `isRecycle`, else parented to the finish keeping its world
  // position; then the finish action.
  void FlyTo(engine::Transform* finish, bool isRecycle, float height, float duration,
             std::function<void()> finishAction = {});
  // To a fixed point; on landing recycled, or parented to `targetParent`; then the action.
  void FlyTo(engine::Transform* targetParent, engine::Vector3 end, bool isRecycle,
             std::function<void()> finishAction);
  // To the finish transform; on landing recycled when `isRecycle`, else left where it is; then the
  // action with `isLast`.
  void FlyTo(engine::Transform* finish, bool isRecycle, bool isLast, std::function<void(bool)> finishAction);
  // Ends every tween of the item without its completion and returns it to the pool.
  void Recycle();

  engine::TweenPtr flyTweener;

 private:
  // Where a flight ends: the finish transform's position as it stands at each step, or a fixed point.
  struct End {
    const engine::Transform* finish = nullptr;
    engine::Vector3 point{};
    engine::Vector3 At() const { return finish != nullptr ? finish->position() : point; }
  };
  // A linear flight to `end`; `land` runs at its end.
  void Fly(End end, float height, float duration, std::function<void()> land);
  void ToPool();
};

}  // namespace rw
