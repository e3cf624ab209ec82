/*
 * Runs one coin through two tweens kept in the same handle. The spread moves it outwards, and its
 * completion opens canCollect and calls Collect. Collect starts the flight to the target, whose
 * completion pools the object through ClearData.
 */
#include "actors/items/FxCoinProxy.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "framework/ObjectPool.h"
#include "framework/Util.h"

namespace rw {

using engine::Vector3;

namespace {
constexpr float kSpreadSecondsPerUnit = 0.5f;
constexpr float kDegreesToRadians = 3.14159265358979f / 180;
}  // namespace

void FxCoinProxy::SetData(const std::string& spriteName) {
  imgCoin = gameObject()->GetComponent<engine::Image>();
  Util::SetSprite(imgCoin, spriteName, "UI");
  canCollect = false;
  gameObject()->SetActive(true);
}

void FxCoinProxy::Spawn(Vector3 spawn, Vector3 target, float radius, float size) {
  transform()->SetPosition(spawn);
  spawnPos = spawn;
  targetPos = target;
  transform()->SetLocalScale({size, size, size});
  const float angle = static_cast<float>(engine::Random::Range(0, 361)) * kDegreesToRadians;
  const float reach = radius * CANVAS_UNITS_PER_WORLD_UNIT;
  // Angle 0 points straight up, and growing angles turn towards negative x because the sine is
  // negated.
  flyPos = spawn + Vector3{-reach * std::sin(angle), reach * std::cos(angle), 0};
  // A radius of 2 puts the point 200 canvas units away, so the spread lasts 200 / 100 * 0.5 = 1
  // second.
  const float spreadSeconds =
      Vector3::Distance(flyPos, spawnPos) / CANVAS_UNITS_PER_WORLD_UNIT * kSpreadSecondsPerUnit;
  tweener = engine::Tweens::Move(transform(), flyPos, spreadSeconds)->OnComplete([this] {
    canCollect = true;
    Collect();
  });
}

void FxCoinProxy::Collect() {
  if (!canCollect) return;
  // Closed before the flight starts, so a second call stops at the guard instead of restarting it.
  canCollect = false;
  if (tweener) tweener->Kill();
  // At the default speed of 5, a distance of 1000 canvas units takes 1000 / (5 * 100) = 2 seconds.
  tweener = engine::Tweens::Move(
                transform(), targetPos,
                Vector3::Distance(transform()->position(), targetPos) / (speed * CANVAS_UNITS_PER_WORLD_UNIT))
                ->OnComplete([this] { ClearData(); });
}

void FxCoinProxy::ClearData() {
  if (tweener) tweener->Kill();
  tweener.reset();
  ObjectPool::Instance().Recycle(gameObject(), false);
}

RW_REGISTER_COMPONENT(FxCoinProxy);

}  // namespace rw
