/*
 * Moves a full battery in two stages: Update steps it along a line to the target, then FlyToStack
 * sends it to its slot on the stack. Messages mark both ends of the flight, one at the start and
 * one at the landing.
 */
#include "actors/items/BatteryFullProxy.h"

#include <nlohmann/json.hpp>

#include "actors/items/ItemFlyProxy.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "framework/Send.h"
#include "world/WorldMgr.h"

namespace rw {

RW_REGISTER_COMPONENT(BatteryFullProxy);

void BatteryFullProxy::Awake() { flyProxy = GetComponent<ItemFlyProxy>(); }

void BatteryFullProxy::StartMove(engine::Transform* target, engine::Transform* targetParent) {
  if (auto* fx = gameObject()->GetComponentInChildren<engine::ParticleSystem>()) fx->Play();
  line.Start(*transform(), *target, moveSpeed);
  stack = targetParent;
  moving = true;
  SetEnabled(true);
}

void BatteryFullProxy::Update() {
  if (!moving) return;
  if (!line.Step(*transform())) return;
  moving = false;
  // At rest it takes no step: a full stack is many batteries.
  SetEnabled(false);
  FlyToStack();
}

void BatteryFullProxy::FlyToStack() {
  engine::Transform* parent = stack.get();
  if (parent == nullptr || flyProxy == nullptr) return;
  // The number of children already on the stack selects the slot, so with five there the position
  // for index 5 is asked for, as an offset from the stack's own position.
  const engine::Vector3 slot = WorldMgr::Instance().GetBatteryLastPos(parent->childCount());
  Send::SendMsg(SendType::AddFlyingCount);
  flyProxy->FlyTo(parent, parent->position() + slot, false,
                  [] { Send::SendMsg(SendType::AddFactoyCurBatteryCount); });
}

void BatteryFullProxy::Recycle() {
  moving = false;
  stack = nullptr;
  if (flyProxy != nullptr) flyProxy->Recycle();
}

void BatteryFullProxy::Deserialize(const nlohmann::json& fields) {
  moveSpeed = fields.value("moveSpeed", moveSpeed);
}

}  // namespace rw
