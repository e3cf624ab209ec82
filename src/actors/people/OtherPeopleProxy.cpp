/*
 * Drives a walker by a state machine: None waits for SetToOther, Idle passes on to Move if a point
 * is set, Move gives way to Wait on arrival, and Wait returns to Idle when its time is up. Awake
 * builds the whole graph, and Update only steps it.
 */
#include "actors/people/OtherPeopleProxy.h"

#include <nlohmann/json.hpp>

#include "engine/core/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "framework/ObjectPool.h"

namespace rw {

using Id = PeopleState;

const OtherPeopleToken OtherPeopleProxy::kInitFinish{};
const OtherPeopleToken OtherPeopleProxy::kWaitFinish{};

void OtherPeopleProxy::Awake() {
  ai = GetComponent<engine::NavMeshAgent>();
  if (const engine::Transform* man = transform()->Find("Man"))
    anim = man->gameObject()->GetComponent<engine::Animator>();
  fsm.AddState(Id::None);
  // The point is tested in the entry callback, so it has to be set before Idle is entered.
  fsm.AddState(Id::Idle, [this](auto&) {
    if (navPos) fsm.RequestStateChange(Id::Move);
  });
  fsm.AddState(
      Id::Move, [this](auto&) { SetMove(true); }, {}, [this](auto&) { SetMove(false); });
  fsm.AddState(Id::Wait, {}, [this](auto&) {
    waitTimer += engine::Time::deltaTime;
    if (waitTimer < waitDuration) return;
    // Reset before the event fires, so the next wait counts from zero.
    waitTimer = 0;
    fsm.Fire(&kWaitFinish);
  });
  fsm.AddEventTransition(&kInitFinish, Id::None, Id::Idle);
  // With the default arriveDis of 0.2, a walker 0.15 units away has arrived and one 0.3 units away
  // walks on.
  fsm.AddTransition(Id::Move, Id::Wait, [this] {
    return navPos && engine::Vector3::Distance(transform()->position(), *navPos) <= arriveDis;
  });
  fsm.AddEventTransition(&kWaitFinish, Id::Wait, Id::Idle);
  fsm.SetStartState(Id::None);
  fsm.Start();
}

void OtherPeopleProxy::Update() { fsm.Step(); }

void OtherPeopleProxy::SetMove(bool on) {
  if (engine::Animator* animator = anim.get()) animator->SetBool("Move", on);
  if (ai == nullptr) return;
  if (on) {
    ai->SetEnabled(true);
    // Relies on Idle, which requests Move only when navPos holds a value.
    ai->SetDestination(*navPos);
    ai->SetStopped(false);
  } else {
    ai->SetStopped(true);
  }
}

void OtherPeopleProxy::SetToOther() { fsm.Fire(&kInitFinish); }

void OtherPeopleProxy::Recycle() {
  engine::Tweens::KillAll(transform());
  if (ai != nullptr) ai->SetEnabled(false);
  // Back in None, a reused walker needs another SetToOther before it walks.
  fsm.ResetTo(Id::None);
  waitTimer = 0;
  ObjectPool::Instance().Recycle(gameObject(), true);
}

void OtherPeopleProxy::Deserialize(const nlohmann::json& fields) {
  waitDuration = fields.value("waitDuration", waitDuration);
  arriveDis = fields.value("arriveDis", arriveDis);
}

RW_REGISTER_COMPONENT(OtherPeopleProxy);

}  // namespace rw
