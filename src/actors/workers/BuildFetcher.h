// The part of a build worker and of the utility vehicle that fetches pieces: its machine, its
// targets, the pieces it carries and those still flying to it or from it.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "actors/states/FSMTrigger.h"
#include "actors/states/FollowMoveState.h"
#include "actors/states/TimerState.h"
#include "actors/workers/CutPeopleState.h"
#include "engine/anim/Animator.h"
#include "engine/fsm/StateMachine.h"
#include "engine/nav/PathAgent.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"
#include "world/BuildItemType.h"

namespace rw {

class ItemFlyProxy;
class SandMachineProxy;

class BuildFetcher : public engine::Behaviour {
 public:
  using Machine = engine::fsm::StateMachine<CutPeopleState, FSMTrigger>;

  engine::PathAgent* ai = nullptr;
  engine::Ref<engine::Animator> anim;
  engine::Ref<engine::Transform> moveTarget;
  engine::Ref<engine::Transform> resourceRoot;
  BuildItemType curType = BuildItemType::Wood;
  Machine fsm;
  int areaIndex = 0;
  float arriveDis;
  float cutDuration;
  float sandDuration = 0.1f;
  int curCount = 0;
  int maxCount = 0;
  int sandTake = 0;
  float submitDuration = 0.1f;
  CutPeopleState state = CutPeopleState::None;

  void Deserialize(const nlohmann::json& fields) override;

 protected:
  using Timer = TimerState<CutPeopleState, FSMTrigger>;
  using Walk = AStarTransState<CutPeopleState, FSMTrigger>;

  // How long the fetcher turns toward a resource it starts work at, and to the sand machine.
  static constexpr float kFaceSeconds = 0.2f;
  static constexpr float kSandTurnSeconds = 0.1f;

  BuildFetcher(float arriveDis, float cutDuration);

  // The states every fetcher shares: None, choosing a target, the walk to the resource, the walk
  // back to hand over and the hand-over of one piece per submitDuration, which is returned.
  Timer& AddTravelStates();
  // Work at the resource reached: the agent stopped and turned to it, `enter` and `exit` beside,
  // the clip flag `flag` while it runs, and the piece after cutDuration.
  void AddWorkState(CutPeopleState id, TimerEnum timer, const char* flag, bool stopTarget,
                    std::function<void()> enter, std::function<void()> exit);
  // A walk to moveTarget that fires `arrived` within arriveDis of it.
  std::unique_ptr<Walk> WalkThen(FSMTrigger arrived);
  // The enter step of SetMoveTarget.
  virtual void ChooseTarget() = 0;
  // One step of the hand-over.
  virtual void SubmitOnce() = 0;
  // Heads for a resource of the floor's kind `type`, stopping `woodDistance` short of a tree and
  // `stoneDistance` short of a stone, and reserves what it will fetch there; full, or carrying
  // another kind, it heads back to hand over first. False when nothing of the kind is free.
  bool HeadForPieces(BuildItemType type, float woodDistance, float stoneDistance);
  // Counts `count` pieces of the current kind as on their way to the floor.
  virtual void Reserve(int count) = 0;
  // Where this fetcher picks up sand; none while no point is free.
  virtual engine::Transform* TakeSandPoint() const = 0;

  // A piece of the current kind flies from the resource reached onto the stack, and the resource is
  // used up; `stopTarget` also stops the resource's own animation.
  void ResourceFinish(bool stopTarget);
  // One piece of the load flies from the sand machine onto the stack; with the load complete the
  // fetcher heads for its wait point to hand it over.
  void TakeOneSand();
  // Lays out the stack once a piece has landed on it.
  virtual void RelayStack();
  // Keeps a piece whose flight has just started until it lands.
  void Track(ItemFlyProxy* piece);
  void Landed(ItemFlyProxy* piece);
  // The pieces still in the air go back to the pool.
  void RecycleFlying();
  engine::Transform* WaitPoint() const;
  SandMachineProxy* SandMachine() const;
  engine::Animator* TargetAnimator() const;
  void FaceTarget(float seconds);
  void SetAgent(bool on);

  // The world the fetcher works for: one recycled after a move to another world gives nothing back.
  int worldId_ = 0;

 private:
  struct Flight {
    engine::Ref<ItemFlyProxy> piece;
    engine::TweenPtr tween;
  };
  std::vector<Flight> flying_;
};

}  // namespace rw
