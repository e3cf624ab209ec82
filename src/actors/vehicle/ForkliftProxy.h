// A factory forklift (a man carrying bread in Fantasy worlds): queues at the battery stack, takes a
// load one battery at a time and unloads it into a truck parked for loading.
#pragma once

#include <functional>
#include <memory>

#include "actors/states/FSMTrigger.h"
#include "actors/states/PackageState.h"
#include "actors/vehicle/ForkliftState.h"
#include "engine/anim/Animator.h"
#include "engine/core/Math.h"
#include "engine/fsm/StateMachine.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "facilities/factory/WaitingForklift.h"

namespace rw {

class TruckProxy;

// On the pooled templates "Forklift_" + world kind (folder "Truck"), spawned by CarMgr. A root
// machine (Lock, Idle, Take, Submit) holds the take and the submit machines. The factory's queue
// starts the forklift at its head; a truck is claimed through its canUse flag while the forklift
// drives to it and unloads. A destination off the navigation mesh, or a target truck that is gone
// or no longer loading, sends the forklift back to its waiting spot with what it carries.
class ForkliftProxy : public engine::Behaviour, public WaitingForklift {
 public:
  using Machine = engine::fsm::StateMachine<ForkliftState, FSMTrigger>;
  using TakeMachine = engine::fsm::StateMachine<ForkliftTakeState, FSMTrigger>;
  using SubmitMachine = engine::fsm::StateMachine<ForkliftSubmitState, FSMTrigger>;

  static constexpr float BATTERY_DIS = 0.1f;
  static constexpr float BREAD_DIS = 0.2f;
  static constexpr float kTurnSeconds = 0.1f;
  // A new locked forklift of a Fantasy world waits this long before it walks to its parking spot.
  static constexpr float kMoveOutDelay = 3;

  int forkIndex = 0;
  float finishDis = 0.2f;
  float takeDuration = 0.1f;
  engine::Vector3 targetPos{};
  int maxCapacity = 0;
  int offsetCount = 0;
  int curCount = 0;
  bool isMan = false;
  engine::NavMeshAgent* ai = nullptr;
  engine::Ref<engine::Transform> batteryRoot;
  engine::Ref<TruckProxy> targetTruck;
  engine::Ref<engine::Animator> anim;
  Machine fsm;
  TakeMachine* takeFsm = nullptr;
  SubmitMachine* submitFsm = nullptr;
  // The active states as of its last step, for inspection.
  ForkliftState state = ForkliftState::Lock;
  ForkliftTakeState takeState = ForkliftTakeState::None;
  ForkliftSubmitState submitState = ForkliftSubmitState::None;
  engine::RoutineHandle delayMoveOut;

  void Awake() override;
  void Update() override;
  void Deserialize(const nlohmann::json& fields) override;

  void SetData(int index, bool isUnlock);
  void RefreshData(bool isInit);
  void SetUnlock();
  bool CheckCanTake() const override;
  void StartTake() override;
  bool CheckCanSubmit() const;
  ForkliftState GetState() const { return fsm.ActiveStateId(); }
  ForkliftSubmitState GetSubmitState() const { return submitFsm->ActiveStateId(); }
  void SetToSubmit(TruckProxy* truck);
  // Back to the pool: carried batteries pooled, the machines reset without exit actions, out of the
  // factory's queue.
  void Recycle();

 private:
  // Fires `trigger` on the root machine and wakes the forklift if it sleeps.
  void Fire(FSMTrigger trigger);
  // In a state that waits for a trigger and takes no step meanwhile.
  bool Waiting() const;
  void BuildMachine();
  void BuildTakeMachine();
  void BuildSubmitMachine();
  // A drive to targetPos with the "Move" flag up: on arrival a short turn to `arriveEuler` and the
  // event `arrived`; `onLogic` runs every frame of it, `unreachable` when the point is off the mesh.
  template <class TId>
  std::unique_ptr<PackageState<TId, FSMTrigger>> Drive(engine::Vector3 arriveEuler, FSMTrigger arrived,
                                                       std::function<void()> onLogic,
                                                       std::function<void()> unreachable);
  void TakeOnce();
  void RefreshBattery();
  void LoadLanded();
  void SubmitOnce();
  void CheckNext();
  void CheckTarget();
  // The target truck still stands at its loading spot waiting for its load.
  bool TruckLoading() const;
  // Gives the target truck up and drives back to the waiting spot with the load in hand.
  void BackToWait();
  void LeaveQueue();
  engine::Vector3 WaitPos() const;
  void SetAgent(bool on);
  void SetMove(bool on);
  engine::Routine DelayMoveOut();
};

}  // namespace rw
