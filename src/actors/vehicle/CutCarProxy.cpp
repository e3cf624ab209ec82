/*
 * Drives a vehicle that gathers build pieces, stacks them under its ItemRoot and flies them one by
 * one to the dam. BuildMachine adds states for sand, the way back and parking to those it gets
 * through BuildFetcher and BuildPieces. SetData supplies the area and the parking point, then
 * either starts work or shows the sign. UseADCar(false) breaks off the work, hands back what was
 * reserved but not delivered, and sends the vehicle to park. offsetCount mirrors the reservations
 * announced by message, so it must change together with them.
 */
#include "actors/vehicle/CutCarProxy.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "actors/TriggerProxy.h"
#include "actors/items/ItemFlyProxy.h"
#include "actors/workers/BuildPieces.h"
#include "engine/core/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "facilities/shore/ResourceProxy.h"
#include "framework/ObjectPool.h"
#include "framework/Send.h"
#include "framework/ToolMgr.h"
#include "framework/WindowMgr.h"
#include "meta/UtilityVehicleWindow.h"
#include "world/WorldInfo.h"
#include "world/WorldMgr.h"
#include "world/WorldViewMgr.h"

namespace rw {

using engine::GameObject;
using engine::Transform;
using engine::Tweens;

RW_REGISTER_COMPONENT(CutCarProxy);

namespace {

using Id = CutPeopleState;
using Trigger = FSMTrigger;
using Package = PackageState<Id, Trigger>;

constexpr float kParkTurnSeconds = 0.2f;

// With no current world the vehicle counts as not in use.
bool AdCarInUse() {
  const WorldInfo* world = WorldMgr::Instance().curWorld;
  return world != nullptr && world->adCarInUse;
}

}  // namespace

CutCarProxy::CutCarProxy() : BuildFetcher(0.5f, 1) {}

void CutCarProxy::Awake() {
  ai = GetComponent<engine::PathAgent>();
  anim = GetComponent<engine::Animator>();
  const Transform* root = transform();
  resourceRoot = root->Find("ItemRoot");
  if (Transform* trigger = root->Find("Trigger"))
    triggerProxy = trigger->gameObject()->GetComponent<TriggerProxy>();
  if (TriggerProxy* relay = triggerProxy.get()) relay->clickAction.Add(this, [this] { OnTap(); });
  if (Transform* fx = root->Find("Mining_Stone")) digFX = fx->gameObject();
  if (Transform* sign = root->Find("UtilityVehicleUnlockUI")) adGO = sign->gameObject();
  BuildMachine();
  fsm.SetStartState(Id::None);
  fsm.Start();
}

// The handler captures this vehicle, so it is removed under the same key it was added with;
// otherwise a later tap would call into a destroyed object.
void CutCarProxy::OnDestroy() {
  if (TriggerProxy* relay = triggerProxy.get()) relay->clickAction.Remove(this);
}

void CutCarProxy::BuildMachine() {
  AddTravelStates();
  AddWorkState(
      Id::Cut, TimerEnum::Cut, "Work", false, [this] { SetTargetWork(true); },
      [this] { SetTargetWork(false); });

  // The agent is off for the whole stay while the tween turns the vehicle. The timer loops, so one
  // sand is taken per sandDuration for as long as the state lasts.
  auto takeSand = std::make_unique<Timer>(
      [this](Timer&) {
        SetAgent(false);
        Tweens::Rotate(transform(), {0, -90, 0}, kSandTurnSeconds);
      },
      Timer::Action{}, [this](Timer&) { SetAgent(true); });
  takeSand->SetList(
      {{[this] { TakeOneSand(); }, [this] { return sandDuration; }, true, TimerEnum::TakeSand}});
  fsm.AddState(Id::TakeSand, std::move(takeSand));

  AddWorkState(
      Id::Dig, TimerEnum::Dig, "Work", false,
      [this] {
        if (GameObject* fx = digFX.get()) fx->SetActive(true);
      },
      [this] {
        if (GameObject* fx = digFX.get()) fx->SetActive(false);
      });

  // A package runs its own enter action before its children's, so the pause message goes out
  // before the walk to the parking point begins.
  auto backToIdle = std::make_unique<Package>(
      [](Package&) {
        if (AdCarInUse()) Send::SendMsg(SendType::PauseADCar, {true});
      },
      Package::Action{}, Package::Action{});
  backToIdle->SetPackageState(WalkThen(Trigger::ResourceMan_Idle));
  fsm.AddState(Id::BackToIdle, std::move(backToIdle));
  fsm.AddState(
      Id::Idle,
      [this](auto&) {
        SetAgent(false);
        if (const Transform* park = idlePoint.get())
          Tweens::Rotate(transform(), park->eulerAngles(), kParkTurnSeconds);
        DisableADCarCanUse();
      },
      {}, [this](auto&) { SetAgent(true); });

  BuildPieces::AddFetchTransitions(fsm);
  // Work can start from None, before the vehicle has ever parked, or from Idle after a walk back.
  fsm.AddEventTransition(Trigger::ResourceMan_UseAD, Id::None, Id::SetMoveTarget);
  fsm.AddEventTransition(Trigger::ResourceMan_UseAD, Id::Idle, Id::SetMoveTarget);
}

// While no resource was found the machine stays in SetMoveTarget, and the search is repeated here
// every kResourceRetrySeconds instead of each frame.
void CutCarProxy::Update() {
  fsm.Step();
  state = fsm.ActiveStateId();
  if (!waitsForResource_ || state != Id::SetMoveTarget) return;
  retryTimer_ += engine::Time::deltaTime;
  if (retryTimer_ < kResourceRetrySeconds) return;
  retryTimer_ = 0;
  ChooseTarget();
}

void CutCarProxy::SetData(int areaIndex_, float speed, int maxCount_, Transform* idlePoint_) {
  idlePoint = idlePoint_;
  areaIndex = areaIndex_;
  // Remembered so that Recycle can tell whether the reservations still belong to the current
  // world.
  worldId_ = WorldMgr::Instance().CurWorldID();
  if (GameObject* fx = digFX.get()) fx->SetActive(false);
  RefreshSpeed(speed);
  RefreshCapacity(maxCount_);
  if (AdCarInUse()) {
    UseADCar(true);
  } else {
    DisableADCarCanUse();
  }
}

void CutCarProxy::RefreshSpeed(float speed) {
  if (ai != nullptr) ai->maxSpeed = speed * kWorkerMultiple;
}

// The product is cut toward zero, not rounded: 4.5 gives a capacity of 4.
void CutCarProxy::RefreshCapacity(int count) { maxCount = static_cast<int>(count * kWorkerMultiple); }

// Despite its name this may also show the sign: it does so when the vehicle is not in use and its
// area is the one being built, and hides it otherwise.
void CutCarProxy::DisableADCarCanUse() {
  ShowSign(!AdCarInUse() && areaIndex == WorldMgr::Instance().GetBuildingIndex());
}

void CutCarProxy::ShowSign(bool show) {
  if (GameObject* sign = adGO.get()) sign->SetActive(show);
  if (TriggerProxy* trigger = triggerProxy.get()) trigger->gameObject()->SetActive(show);
}

// A tap that landed on the interface is ignored, so it does not open the window through whatever
// lies over the vehicle.
void CutCarProxy::OnTap() {
  if (ToolMgr::Instance().CheckClickOnUI()) return;
  WindowMgr::Instance().OpenWindow<UtilityVehicleWindow>();
}

void CutCarProxy::UseADCar(bool enable) {
  if (enable) {
    ShowSign(false);
    fsm.Fire(Trigger::ResourceMan_UseAD);
    return;
  }
  // The state and the resource are read first, because moveTarget is overwritten below.
  const Id active = fsm.ActiveStateId();
  Transform* target = moveTarget.get();
  ResourceProxy* resource = target != nullptr ? target->gameObject()->GetComponent<ResourceProxy>() : nullptr;
  switch (active) {
    case Id::None:
    case Id::Idle:
      DisableADCarCanUse();
      break;
    case Id::SetMoveTarget:
    case Id::MoveToResource:
      // Not worked on yet, so only the selection mark is taken back; in Cut and Dig the resource
      // is used instead.
      if (curType != BuildItemType::Sand && resource != nullptr) resource->isSelected = false;
      break;
    case Id::Cut:
      SetTargetWork(false);
      if (resource != nullptr) resource->Use();
      break;
    case Id::Dig:
      if (resource != nullptr) resource->Use();
      break;
    default:
      break;
  }
  moveTarget = idlePoint.get();
  // Sent before the count is zeroed. With 5 pieces reserved and 2 already sent off to the dam,
  // offsetCount is 3 and 3 are handed back.
  Send::SendMsg(SendType::ADMinusOffset, {curType, offsetCount});
  offsetCount = 0;
  curCount = 0;
  waitsForResource_ = false;
  RecycleCarried();
  fsm.RequestStateChange(Id::BackToIdle);
}

// Once the current build is finished, an empty vehicle goes to park and a loaded one goes to the
// waiting point with its load. Otherwise it heads for more pieces, and if none can be had it sets
// the flag that makes Update try again.
void CutCarProxy::ChooseTarget() {
  SetAgent(true);
  waitsForResource_ = false;
  WorldMgr& worlds = WorldMgr::Instance();
  if (worlds.CheckCurFinish()) {
    if (curCount <= 0) {
      moveTarget = idlePoint.get();
      fsm.Fire(Trigger::ResourceMan_BackToIdle);
    } else {
      moveTarget = WaitPoint();
      fsm.Fire(Trigger::ResourceMan_MoveToSubmit);
    }
    return;
  }
  if (HeadForPieces(worlds.GetCurBuildType(), 0.5f, 0.7f)) return;
  waitsForResource_ = true;
  retryTimer_ = 0;
}

Transform* CutCarProxy::TakeSandPoint() const {
  return WorldViewMgr::Instance().GetBuildCarTakeSandPoint(areaIndex);
}

// The local count and the message go together, so that UseADCar and Recycle can later hand back
// exactly what is outstanding.
void CutCarProxy::Reserve(int count) {
  offsetCount += count;
  Send::SendMsg(SendType::AddBuildOffset, {count});
}

void CutCarProxy::SubmitOnce() {
  const Transform* stack = resourceRoot.get();
  Transform* dam = WorldViewMgr::Instance().GetDamResourceRoot(areaIndex);
  if (stack == nullptr || dam == nullptr || stack->childCount() == 0) return;
  Transform* piece = stack->GetChild(stack->childCount() - 1);
  piece->SetParent(dam, true);
  if (auto* fly = piece->gameObject()->GetComponent<ItemFlyProxy>()) {
    // Copied because the piece lands later, when curType may already name the next kind.
    const BuildItemType kind = curType;
    fly->FlyTo(dam, true, ItemFlyProxy::kHeight, ItemFlyProxy::kDuration, [this, fly, kind] {
      Landed(fly);
      Send::SendMsg(SendType::AddBuildCount, {kind});
    });
    Track(fly);
  }
  // Both counts drop at take-off, while AddBuildCount is sent at landing. A piece in flight is
  // thus no longer part of what UseADCar or Recycle hands back.
  --offsetCount;
  --curCount;
  if (curCount <= 0) fsm.Fire(Trigger::ResourceMan_CheckNext);
}

void CutCarProxy::RelayStack() {
  BuildFetcher::RelayStack();
  const Id active = fsm.ActiveStateId();
  // Nothing is to be carried on the way back or while parked, so pieces still on the stack after
  // the base step are recycled at once.
  if (active == Id::BackToIdle || active == Id::Idle) RecycleCarried();
}

void CutCarProxy::RecycleCarried() {
  const Transform* stack = resourceRoot.get();
  if (stack == nullptr) return;
  // Runs from the last child down, so an item that leaves the stack as it is recycled shifts no
  // index still to be visited.
  for (int i = stack->childCount() - 1; i >= 0; --i) {
    if (auto* item = stack->GetChild(i)->gameObject()->GetComponent<ItemFlyProxy>()) {
      Landed(item);
      item->Recycle();
    }
  }
}

void CutCarProxy::Recycle() {
  // The world this vehicle fetched for still counts what it holds: it is handed back.
  if (offsetCount > 0 && WorldMgr::Instance().CurWorldID() == worldId_)
    Send::SendMsg(SendType::ADMinusOffset, {curType, offsetCount});
  SetAgent(false);
  // The reset runs no exit actions, so the digging effect and the animator are put back by hand
  // below.
  fsm.ResetTo(Id::None);
  state = Id::None;
  curCount = 0;
  sandTake = 0;
  offsetCount = 0;
  waitsForResource_ = false;
  moveTarget = nullptr;
  // The pieces go back before the vehicle does; otherwise those under ItemRoot would enter the
  // pool as its children.
  RecycleFlying();
  RecycleCarried();
  if (GameObject* fx = digFX.get()) fx->SetActive(false);
  if (engine::Animator* animator = anim.get()) animator->Rebind();
  ObjectPool::Instance().Recycle(gameObject(), true);
}

// The animator is enabled before the flag is set and disabled only after it is cleared, so it runs
// just while the tree is being worked on. A target without an animator is skipped.
void CutCarProxy::SetTargetWork(bool on) {
  engine::Animator* tree = TargetAnimator();
  if (tree == nullptr) return;
  if (on) tree->SetEnabled(true);
  tree->SetBool("CarWork", on);
  if (!on) tree->SetEnabled(false);
}

}  // namespace rw
