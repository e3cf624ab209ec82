/*
 * Steps an empty battery along a straight line in Update and, on arrival, runs the caller's action
 * once before it returns to the pool. StartMove turns updating on and arrival turns it off.
 */
#include "actors/items/BatteryEmptyProxy.h"

#include <nlohmann/json.hpp>
#include <utility>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "framework/ObjectPool.h"

namespace rw {

RW_REGISTER_COMPONENT(BatteryEmptyProxy);

void BatteryEmptyProxy::StartMove(engine::Transform* target, std::function<void()> finishAction_) {
  line.Start(*transform(), *target, moveSpeed);
  finishAction = std::move(finishAction_);
  moving = true;
  SetEnabled(true);
}

void BatteryEmptyProxy::Update() {
  if (!moving) return;
  if (!line.Step(*transform())) return;
  moving = false;
  // At rest it takes no step: a full stack is many batteries.
  SetEnabled(false);
  // The action is moved out of the member before it runs, so it can't fire twice, and Recycle may
  // clear the member without destroying a function in use.
  if (std::function<void()> action = std::exchange(finishAction, nullptr)) action();
  Recycle();
}

void BatteryEmptyProxy::Recycle() {
  moving = false;
  finishAction = nullptr;
  ObjectPool::Instance().Recycle(gameObject(), true);
}

void BatteryEmptyProxy::Deserialize(const nlohmann::json& fields) {
  moveSpeed = fields.value("moveSpeed", moveSpeed);
}

}  // namespace rw
