// Actor states that walk an agent to a point and act on arrival: NavPosState on the navigation
// mesh, AStarPosState on the path-finding graph.
#pragma once

#include <functional>
#include <type_traits>

#include "actors/states/PackageState.h"
#include "engine/core/Math.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/PathAgent.h"

namespace rw {

// Enter takes the point once and sends the agent there; every frame within `finishDis()` of it
// (inclusive) calls `finishAction`, which should leave the state. Exit stops the agent. A point off
// the mesh leaves the agent where it is, so it never arrives; on the navigation mesh the owner may
// set `unreachableAction` to be told at once instead.
template <class TStateId, class TEvent, class TAgent>
class PointMoveState : public PackageState<TStateId, TEvent> {
  using Package = PackageState<TStateId, TEvent>;

 public:
  using FinishAction = std::function<void(PointMoveState&)>;

  PointMoveState(TAgent* agent, std::function<float()> arrivalDistance,
                 std::function<engine::Vector3()> point, FinishAction onArrival)
      : ai(agent),
        finishDis(std::move(arrivalDistance)),
        finishAction(std::move(onArrival)),
        target(std::move(point)) {}

  void OnEnter() override {
    Package::OnEnter();
    finishPos = target();
    if constexpr (std::is_same_v<decltype(ai->SetDestination(finishPos)), bool>) {
      if (!ai->SetDestination(finishPos) && unreachableAction) {
        unreachableAction(*this);
        return;
      }
    } else {
      ai->SetDestination(finishPos);
    }
    ai->SetStopped(false);
  }
  void OnLogic() override {
    Package::OnLogic();
    // The reach is asked first, so that the distance goes straight into the test instead of
    // waiting in memory across the call.
    const float reach = finishDis();
    if (reach >= engine::Vector3::Distance(ai->transform()->position(), finishPos) && finishAction)
      finishAction(*this);
  }
  void OnExit() override {
    Package::OnExit();
    ai->SetStopped(true);
  }

  // What a frame reads comes first.
  TAgent* ai;
  engine::Vector3 finishPos{};
  std::function<float()> finishDis;
  FinishAction finishAction;
  std::function<engine::Vector3()> target;
  FinishAction unreachableAction;
};

template <class TStateId, class TEvent>
using NavPosState = PointMoveState<TStateId, TEvent, engine::NavMeshAgent>;

template <class TStateId, class TEvent>
using AStarPosState = PointMoveState<TStateId, TEvent, engine::PathAgent>;

}  // namespace rw
