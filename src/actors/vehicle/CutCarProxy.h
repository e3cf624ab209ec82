// The utility vehicle of a shore area: hired by a rewarded ad, it fetches construction pieces for
// the floor being built like a worker, three times as fast and three times as much.
#pragma once

#include <vector>

#include "actors/states/FSMTrigger.h"
#include "actors/states/TimerState.h"
#include "actors/workers/CutPeopleState.h"
#include "engine/anim/Animator.h"
#include "engine/fsm/StateMachine.h"
#include "engine/nav/PathAgent.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "world/BuildItemType.h"

namespace rw {

class ItemFlyProxy;
class TriggerProxy;
class SandMachineProxy;

// On the pooled templates "Utility Vehicle" and "Utility Vehicle_F" (folder "Tree"), parked at its
// area's car point. While the world's ad car is hired and its area's floor waits for construction
// it runs the worker's machine; when the hire ends it gives back what it reserved and has not
// handed over, drops what it carries and drives back to park. While not hired, the hire sign and
// the tap area over it open the hire window, on the area being built only.
class CutCarProxy : public engine::Behaviour {
 public:
  using Machine = engine::fsm::StateMachine<CutPeopleState, FSMTrigger>;
  // Speed and capacity of the best worker are multiplied by this.
  static constexpr float kWorkerMultiple = 3;
  // How long the vehicle waits before it looks again for a free resource of the needed kind.
  static constexpr float kResourceRetrySeconds = 1;

  engine::PathAgent* ai = nullptr;
  engine::Ref<engine::Animator> anim;
  engine::Ref<engine::Transform> moveTarget;
  engine::Ref<engine::Transform> resourceRoot;
  engine::Ref<TriggerProxy> triggerProxy;
  engine::Ref<engine::GameObject> digFX;
  engine::Ref<engine::Transform> idlePoint;
  engine::Ref<engine::GameObject> adGO;
  BuildItemType curType = BuildItemType::Wood;
  Machine fsm;
  int areaIndex = 0;
  float arriveDis = 0.5f;
  float cutDuration = 1;
  float sandDuration = 0.1f;
  int curCount = 0;
  int maxCount = 0;
  int sandTake = 0;
  float submitDuration = 0.1f;
  int offsetCount = 0;
  CutPeopleState state = CutPeopleState::None;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  void Deserialize(const nlohmann::json& fields) override;

  void SetData(int areaIndex, float speed, int maxCount, engine::Transform* idlePoint);
  void RefreshSpeed(float speed);
  void RefreshCapacity(int count);
  void UseADCar(bool enable);
  // The hire sign and the tap area show while no hire runs and this area's floor is being built.
  void DisableADCarCanUse();
  // Back to the pool: the machine reset to None without the active state's exit, carried and
  // flying pieces dropped.
  void Recycle();

 private:
  void BuildMachine();
  // The enter step of SetMoveTarget.
  void ChooseTarget();
  void ResourceFinish();
  void TakeOneSand();
  void SubmitOnce();
  void RelayStack();
  void RecycleCarried();
  void OnTap();
  engine::Transform* WaitPoint() const;
  SandMachineProxy* SandMachine() const;
  engine::Animator* TargetAnimator() const;
  void SetTargetWork(bool on);
  void Reserve(int count);
  void Track(ItemFlyProxy* piece);
  void Landed(ItemFlyProxy* piece);
  void FaceTarget(float seconds);
  void SetAgent(bool on);
  void ShowSign(bool show);

  std::vector<engine::Ref<ItemFlyProxy>> flying_;
  // Nothing free of the needed kind: the choice is made again after kResourceRetrySeconds.
  bool waitsForResource_ = false;
  float retryTimer_ = 0;
  // The world the vehicle works for: one recycled after a move to another world gives nothing back.
  int worldId_ = 0;
};

}  // namespace rw
