// A build-site worker: fetches wood, sand and stone from its floor's shore area and hands them to
// the floor under construction, one piece at a time.
#pragma once

#include <array>
#include <vector>

#include "actors/states/FSMTrigger.h"
#include "actors/states/TimerState.h"
#include "actors/workers/CutPeopleState.h"
#include "engine/anim/Animator.h"
#include "engine/fsm/StateMachine.h"
#include "engine/nav/PathAgent.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/Shape.h"
#include "engine/scene/Transform.h"
#include "world/BuildItemType.h"

namespace rw {

class AnimEventMgr;
class BuildItemInfo;
class ItemFlyProxy;
class SandMachineProxy;

// On the pooled template "CutMan" (folder "People"). It builds its machine when its object is
// created and starts work on SetData. Wood and stone are reserved one piece per trip to a resource,
// sand a load at a time; every piece that lands on the floor sends AddBuildCount with its kind.
// What it has reserved and not yet delivered it gives back when it is recycled, and the pieces
// still in the air are cancelled with it.
class CutPeopleProxy : public engine::Behaviour {
 public:
  using Machine = engine::fsm::StateMachine<CutPeopleState, FSMTrigger>;
  // The outline width of body and hat, on their shared material, in Normal worlds and elsewhere.
  static constexpr float kNormalOutline = 0.1f;
  static constexpr float kOtherOutline = 0.05f;

  engine::PathAgent* ai = nullptr;
  engine::Ref<engine::Animator> anim;
  engine::Ref<AnimEventMgr> animEvent;
  engine::Ref<engine::Transform> moveTarget;
  engine::Ref<engine::Transform> resourceRoot;
  engine::Ref<engine::GameObject> axeGO;
  engine::Ref<engine::GameObject> pickAxeGO;
  engine::Ref<engine::Transform> hitPoint;
  engine::Ref<engine::Shape> bodyMesh;
  engine::Ref<engine::Shape> hatMesh;
  BuildItemInfo* info = nullptr;
  BuildItemType curType = BuildItemType::Wood;
  Machine fsm;
  int areaIndex = 0;
  float arriveDis = 0.2f;
  float cutDuration = 3;
  float sandDuration = 0.1f;
  int curCount = 0;
  int maxCount = 0;
  int sandTake = 0;
  float submitDuration = 0.1f;
  CutPeopleState state = CutPeopleState::None;
  // The last target choice found no free resource of the needed kind: the worker waits at its wait
  // point until its manager sends it out again.
  bool waitsForResource = false;

  void Awake() override;
  void Update() override;
  void Deserialize(const nlohmann::json& fields) override;

  void SetData(int areaIndex, BuildItemInfo* info);
  void RefreshData();
  // Back to the pool: carried and flying pieces cancelled, reservations given back, the machine
  // reset to None without the active state's exit.
  void Recycle();
  void CheckIdleCutPeople();
  // Animation hooks of the cut and dig clips.
  void CutOnce();
  void HammerHit();

 private:
  void BuildMachine();
  // The enter step of SetMoveTarget.
  void ChooseTarget();
  void ResourceFinish();
  void TakeOneSand();
  void SubmitOnce();
  // Child i of the stack gets (0, 0.1 i, 0), no rotation.
  void RelayStack();
  engine::Transform* WaitPoint() const;
  SandMachineProxy* SandMachine() const;
  void Reserve(BuildItemType type, int count);
  // A handed-over piece has landed on the floor.
  void Deliver(BuildItemType type);
  // Nothing free of the needed kind: back to the wait point, and out again when sent.
  void WaitForResource();
  // Starts a piece's flight and keeps it until it lands.
  void Track(ItemFlyProxy* piece);
  void Landed(ItemFlyProxy* piece);
  void FaceTarget(float seconds);
  void SetAgent(bool on);
  void SetAnimBool(const char* name, bool value);
  engine::Animator* TargetAnimator() const;

  // Pieces reserved by this worker and not yet delivered, by kind.
  std::array<int, 3> reserved_{};
  // The world the worker fetches for: a worker recycled after the move to another world holds
  // nothing there to give back.
  int worldId_ = 0;
  TimerState<CutPeopleState, FSMTrigger>* submitState_ = nullptr;
  std::vector<engine::Ref<ItemFlyProxy>> flying_;
};

}  // namespace rw
