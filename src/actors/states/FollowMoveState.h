// Actor states that make an agent follow a transform and act on reaching it: NavTransState on the
// navigation mesh, AStarTransState on the path-finding graph.
#pragma once

#include <functional>

#include "actors/states/PackageState.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/PathAgent.h"
#include "engine/scene/Transform.h"

namespace rw {

// Enter asks `onEnter` for the transform to follow (this `onEnter` gives the target; the package
// action of that name is PackageState::onEnter). Every frame the destination is set again to the
// target's current position, and within `finishDis()` of it (inclusive) `finishAction` is called
// when it is given. Exit stops the agent.
template <class TStateId, class TEvent, class TAgent>
class FollowMoveState : public PackageState<TStateId, TEvent> {
  using Package = PackageState<TStateId, TEvent>;

 public:
  using FinishAction = std::function<void(FollowMoveState&)>;

  FollowMoveState(TAgent* agent, std::function<float()> arrivalDistance,
                  std::function<engine::Transform*()> follow, FinishAction onArrival)
      : ai(agent),
        finishDis(std::move(arrivalDistance)),
        onEnter(std::move(follow)),
        finishAction(std::move(onArrival)) {}

  void OnEnter() override {
    Package::OnEnter();
    target = onEnter();
    if (!target) {
      engine::Log::Error("FollowMoveState: no transform to follow");
      return;
    }
    ai->SetDestination(target->position());
    ai->SetStopped(false);
  }
  void OnLogic() override {
    Package::OnLogic();
    if (!target) return;
    const engine::Vector3 at = target->position();
    ai->SetDestination(at);
    const float d = engine::Vector3::Distance(ai->transform()->position(), at);
    if (finishDis() >= d && finishAction) finishAction(*this);
  }
  void OnExit() override {
    Package::OnExit();
    ai->SetStopped(true);
  }

  TAgent* ai;
  std::function<float()> finishDis;
  std::function<engine::Transform*()> onEnter;
  engine::Transform* target = nullptr;
  FinishAction finishAction;
};

template <class TStateId, class TEvent>
using NavTransState = FollowMoveState<TStateId, TEvent, engine::NavMeshAgent>;

template <class TStateId, class TEvent>
using AStarTransState = FollowMoveState<TStateId, TEvent, engine::PathAgent>;

}  // namespace rw
