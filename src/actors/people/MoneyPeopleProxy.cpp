/*
 * Walks a carrier through a chain of legs, one point at a time. MoveTo stores a leg as a point and
 * a member function for its arrival, Update steps towards the point and calls that function, and
 * Climbed, Dropped and Returned pick the next leg from moveFlag. SetToDam starts the chain;
 * Recycle ends it after the last point, or when a leg lacks its point or its dam.
 */
#include "actors/people/MoneyPeopleProxy.h"

#include <nlohmann/json.hpp>

#include "engine/core/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "framework/ObjectPool.h"
#include "framework/Send.h"
#include "types/WorldType.h"
#include "world/DamItemView.h"
#include "world/WorldMgr.h"

namespace rw {

using engine::Transform;
using engine::Vector3;

void MoneyPeopleProxy::Awake() { moneyRoot = transform()->Find("Man/Money"); }

void MoneyPeopleProxy::Deserialize(const nlohmann::json& fields) {
  moveSpeed = fields.value("moveSpeed", moveSpeed);
}

void MoneyPeopleProxy::SetToDam(DamItemView* targetDam_, Transform* moveRoot_, Transform* backRoot_) {
  targetDam = targetDam_;
  moveRoot = moveRoot_;
  backRoot = backRoot_;
  moveFlag = 0;
  if (moneyRoot != nullptr) {
    moneyRoot->gameObject()->SetActive(true);
    const int bundles = targetDam != nullptr ? targetDam->GetStep() : 0;
    // Three bundles lie at heights 0, 0.16 and 0.32. Without a dam none are loaded, and MoveTo
    // below recycles the carrier.
    for (int i = 0; i < bundles; ++i) {
      engine::GameObject* bundle = ObjectPool::Instance().Get("Item", "Dollar", moneyRoot, false);
      if (bundle == nullptr) break;
      bundle->transform()->SetLocalPosition({0, BUNDLE_SPACING * static_cast<float>(i), 0});
      bundle->transform()->SetLocalEulerAngles(Vector3::zero());
      bundle->transform()->SetLocalScale(Vector3::one());
    }
  }
  MoveTo(moveRoot.get(), moveFlag, &MoneyPeopleProxy::Climbed);
}

// Index 2 gives 2 in every world, while index 3 gives 3, or 5 in a Maple world.
int MoneyPeopleProxy::TopFlag() const {
  const int index = targetDam != nullptr ? targetDam->GetIndex() : 0;
  // The autumn dam's upper floors lie two turns further up.
  return WorldMgr::Instance().GetWorldType() == WorldType::Maple && index > 2 ? index + 2 : index;
}

void MoneyPeopleProxy::MoveTo(Transform* root, int index, Arrival arrived) {
  Transform* point =
      root != nullptr && index >= 0 && index < root->childCount() ? root->GetChild(index) : nullptr;
  if (point == nullptr || targetDam == nullptr) {
    Recycle();
    return;
  }
  legPoint = point;
  legArrival = arrived;
  turnFrom = transform()->rotation();
  const Vector3 direction = point->position() - transform()->position();
  // A point practically on the spot gives no direction to face, so the present rotation is kept.
  turnTo = direction.sqrMagnitude() > 1e-12f ? engine::Quaternion::LookRotation(direction) : turnFrom;
  turnTime = 0;
}

void MoneyPeopleProxy::Update() {
  Transform* point = legPoint.get();
  if (point == nullptr) return;
  const float dt = engine::Time::deltaTime;
  if (turnTime < TURN_SECONDS) {
    turnTime += dt;
    transform()->SetRotation(engine::Quaternion::Slerp(turnFrom, turnTo, turnTime / TURN_SECONDS));
  }
  const Vector3 target = point->position();
  const Vector3 now = Vector3::MoveTowards(transform()->position(), target, moveSpeed * dt);
  transform()->SetPosition(now);
  if (Vector3::Distance(now, target) > 1e-5f) return;
  // Cleared before the arrival runs, because the arrival may set the next leg's point; clearing it
  // afterwards would stop the walk.
  legPoint = nullptr;
  (this->*legArrival)();
}

// With a top of 2, arrivals raise the flag from 0 to 1, 2 and 3. As 3 is past the top, the next
// leg goes to child 3 of backRoot.
void MoneyPeopleProxy::Climbed() {
  moveFlag += 1;
  if (moveFlag <= TopFlag()) {
    MoveTo(moveRoot.get(), moveFlag, &MoneyPeopleProxy::Climbed);
  } else {
    MoveTo(backRoot.get(), moveFlag, &MoneyPeopleProxy::Dropped);
  }
}

// Having dropped the cash at child 3, the carrier goes on to children 2, 1 and 0 of backRoot;
// Returned then reaches -1 and recycles it.
void MoneyPeopleProxy::Dropped() {
  moveFlag -= 1;
  RecycleBundles();
  targetDam->AddMoney();
  MoveTo(backRoot.get(), moveFlag, &MoneyPeopleProxy::Returned);
}

void MoneyPeopleProxy::Returned() {
  moveFlag -= 1;
  if (moveFlag < 0) {
    Recycle();
    return;
  }
  MoveTo(backRoot.get(), moveFlag, &MoneyPeopleProxy::Returned);
}

void MoneyPeopleProxy::RecycleBundles() {
  if (moneyRoot == nullptr) return;
  // Counts down, since a recycled bundle may leave moneyRoot and shift the children behind it.
  for (int i = moneyRoot->childCount() - 1; i >= 0; --i) {
    ObjectPool::Instance().Recycle(moneyRoot->GetChild(i)->gameObject(), true);
  }
}

void MoneyPeopleProxy::Recycle() {
  // An inactive carrier counts as already pooled, so a repeated call sends no second message.
  if (!gameObject()->activeSelf()) return;
  RecycleBundles();
  legPoint = nullptr;
  if (moneyRoot != nullptr) moneyRoot->gameObject()->SetActive(true);
  targetDam = nullptr;
  moveFlag = 0;
  // Goes out while the object is still active, but the dam and the flag are already cleared, so a
  // receiver cannot read them from the carrier.
  Send::SendMsg(SendType::RecycleMoneyPeople, {this});
  ObjectPool::Instance().Recycle(gameObject(), true);
}

RW_REGISTER_COMPONENT(MoneyPeopleProxy);

}  // namespace rw
