// A visitor of a lock world's service stations: to a free place, a short stay, out again.
#pragma once

#include "actors/people/ServicePeopleState.h"
#include "engine/anim/Animator.h"
#include "engine/fsm/StateMachine.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

namespace rw {

class ServiceItemView;
class ServiceView;

// Its events are tokens of the class, shared by every visitor and told apart by their address.
struct ServicePeopleToken {};

// Spawned by the service view at its creation point. A place is taken (SetServiceTargetState
// false) before the visitor walks to it and given back as it starts to leave, so two visitors never
// hold one place. A destination off the mesh is logged and the visitor goes back to the pool.
class ServicePeopleProxy : public engine::Behaviour {
 public:
  using Event = const ServicePeopleToken*;
  using Machine = engine::fsm::StateMachine<ServicePeopleState, Event>;
  static const ServicePeopleToken initFinishAction;
  static const ServicePeopleToken findTargetAction;
  static const ServicePeopleToken findFailAction;
  static const ServicePeopleToken moveArriveAction;
  static const ServicePeopleToken useFinishAction;
  static constexpr int BODY_COUNT = 10;
  static constexpr float USE_DURATION_MIN = 1;
  static constexpr float USE_DURATION_MAX = 3;

  void Awake() override;
  void Update() override;

  void SetData(ServiceView* serviceView);
  // At most once per visit: the place is given back and the visitor returns to the pool.
  void Recycle();

  ServicePeopleState State() const { return state; }
  int ServiceIndex() const { return serviceIndex; }
  int TargetIndex() const { return targetIndex; }
  float UseDuration() const { return useDuration; }
  engine::GameObject* ShoppingBag() const { return shoppingBagGO.get(); }

  // Read on every frame of a walk, next to the machine.
  float arriveDis = 0.05f;

 private:
  void BuildMachine();
  void FindTarget();
  void EnterUse();
  void UpdateUse();
  void ExitUse();
  void GiveBackPlace();
  void WarpOntoMesh();
  void StopAgent();
  engine::Vector3 TargetPosition() const;
  void Unreachable();

  ServicePeopleState state = ServicePeopleState::None;
  Machine fsm;
  engine::NavMeshAgent* nav = nullptr;
  engine::Ref<engine::Animator> anim;
  engine::Ref<engine::GameObject> shoppingBagGO;
  ServiceView* serviceView = nullptr;
  ServiceItemView* targetView = nullptr;
  engine::Ref<engine::Transform> targetPoint;
  int serviceIndex = -1;
  int targetIndex = -1;
  float useTimer = 0;
  float useDuration = 0;
  bool isRecycling = false;
};

}  // namespace rw
