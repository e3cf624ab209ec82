// An ambient walker of the world scene: it walks to its point, waits there and walks again.
#pragma once

#include <optional>

#include "actors/people/PeopleState.h"
#include "engine/anim/Animator.h"
#include "engine/core/Math.h"
#include "engine/fsm/StateMachine.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"

namespace rw {

// Its events are tokens of the class, shared by every walker and told apart by their address.
struct OtherPeopleToken {};

// Started by SetToOther. Nothing in the game gives it a point to walk to: a walker without one
// stands idle where it is rather than walking off to the origin of the world.
class OtherPeopleProxy : public engine::Behaviour {
 public:
  using Event = const OtherPeopleToken*;
  using Machine = engine::fsm::StateMachine<PeopleState, Event>;
  static const OtherPeopleToken kInitFinish;
  static const OtherPeopleToken kWaitFinish;

  engine::NavMeshAgent* ai = nullptr;
  engine::Ref<engine::Animator> anim;
  float waitTimer = 0;
  float waitDuration = 2;
  // Where it walks to; none until someone gives it a point.
  std::optional<engine::Vector3> navPos;
  float arriveDis = 0.2f;
  Machine fsm;

  void Awake() override;
  void Update() override;
  void Deserialize(const nlohmann::json& fields) override;

  void SetToOther();
  void Recycle();

 private:
  void SetMove(bool on);
};

}  // namespace rw
