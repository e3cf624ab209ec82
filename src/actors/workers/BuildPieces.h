// What the build workers and the utility vehicle share about the pieces they fetch: the piece's
// template, the lay-out of a carried stack, and the parts of a resource they work at.
#pragma once

#include "actors/states/FSMTrigger.h"
#include "actors/workers/CutPeopleState.h"
#include "engine/anim/Animator.h"
#include "engine/fsm/StateMachine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "world/BuildItemType.h"

namespace rw {

class SandMachineProxy;

namespace BuildPieces {

// Spacing of the carried pieces, one above the other.
inline constexpr float kStackStep = 0.1f;

// A new piece of that kind ("Wood_" + the world's kind, "Sand", "Rock", pool folder "Tree") under
// `parent`, standing at `at` with no rotation; none when the pool gives none.
engine::GameObject* Create(BuildItemType type, engine::Transform* parent, engine::Vector3 at);
// Child i of the stack gets (0, 0.1 i, 0) and no rotation.
void RelayStack(const engine::Transform* stack);
// The animation controller among the children of a tree or stone; none without one.
engine::Animator* ResourceAnimator(const engine::Transform* resource);
// The sand machine a pick-up point belongs to.
SandMachineProxy* SandMachineOf(const engine::Transform* point);
// Turns `self` level toward `target` over `seconds`.
void Face(engine::Transform* self, const engine::Transform* target, float seconds);
// The event that starts the work at a resource of that kind: cut, take sand or dig.
FSMTrigger ArrivalEvent(BuildItemType type);

// The transitions of the fetch-and-deliver machine that workers and the vehicle share, in their
// order; each adds its own ResourceMan_UseAD transitions after them.
template <class Machine>
void AddFetchTransitions(Machine& fsm) {
  using Id = CutPeopleState;
  using Trigger = FSMTrigger;
  fsm.AddEventTransition(Trigger::ResourceMan_InitFinish, Id::None, Id::SetMoveTarget);
  fsm.AddEventTransition(Trigger::ResourceMan_MoveToResource, Id::SetMoveTarget, Id::MoveToResource);
  fsm.AddEventTransition(Trigger::ResourceMan_Cut, Id::MoveToResource, Id::Cut);
  fsm.AddEventTransition(Trigger::ResourceMan_TakeSand, Id::MoveToResource, Id::TakeSand);
  fsm.AddEventTransition(Trigger::ResourceMan_Dig, Id::MoveToResource, Id::Dig);
  fsm.AddEventTransition(Trigger::ResourceMan_CheckNext, Id::Cut, Id::SetMoveTarget);
  fsm.AddEventTransition(Trigger::ResourceMan_MoveToSubmit, Id::TakeSand, Id::BackToSubmit);
  fsm.AddEventTransition(Trigger::ResourceMan_CheckNext, Id::Dig, Id::SetMoveTarget);
  fsm.AddEventTransition(Trigger::ResourceMan_MoveToSubmit, Id::SetMoveTarget, Id::BackToSubmit);
  fsm.AddEventTransition(Trigger::ResourceMan_Submit, Id::BackToSubmit, Id::Submit);
  fsm.AddEventTransition(Trigger::ResourceMan_CheckNext, Id::Submit, Id::SetMoveTarget);
  fsm.AddEventTransition(Trigger::ResourceMan_BackToIdle, Id::SetMoveTarget, Id::BackToIdle);
  fsm.AddEventTransition(Trigger::ResourceMan_Idle, Id::BackToIdle, Id::Idle);
}

}  // namespace BuildPieces
}  // namespace rw
