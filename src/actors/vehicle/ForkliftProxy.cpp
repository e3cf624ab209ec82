/*
 * Runs a forklift as nested state machines: the root leaves Lock through Idle and then alternates
 * between Take and Submit, which are machines of their own. SetData or SetUnlock starts the cycle,
 * StartTake lets the forklift load at its waiting spot, and SetToSubmit sends it to a truck.
 * offsetCount holds the pieces still flying to the fork and curCount those landed, and their sum
 * is held against maxCapacity. A drive goes to targetPos, which has to be set before the trigger
 * that starts it. Triggers go through Fire, because the component stops updating while it waits.
 */
#include "actors/vehicle/ForkliftProxy.h"

#include <memory>
#include <nlohmann/json.hpp>

#include "actors/CarMgr.h"
#include "actors/items/ItemFlyProxy.h"
#include "actors/states/PackageState.h"
#include "actors/states/PointMoveState.h"
#include "actors/states/TimerState.h"
#include "actors/vehicle/TruckProxy.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "facilities/factory/FactoryUpgradeMgr.h"
#include "framework/CoDelegator.h"
#include "framework/ObjectPool.h"
#include "framework/Send.h"
#include "types/FactoryUpgradeType.h"
#include "world/WorldMgr.h"
#include "world/WorldViewMgr.h"

namespace rw {

using engine::GameObject;
using engine::Transform;
using engine::Tweens;
using engine::Vector3;

RW_REGISTER_COMPONENT(ForkliftProxy);

namespace {

using Trigger = FSMTrigger;
using TakeId = ForkliftTakeState;
using SubmitId = ForkliftSubmitState;
using TakeTimer = TimerState<TakeId, Trigger>;
using SubmitTimer = TimerState<SubmitId, Trigger>;

}  // namespace

// isMan is settled first, since it picks the child that carries the load and later the stacking in
// RefreshBattery. The machine starts in Lock, so the cycle does not begin before Forklift_Unlock
// is fired.
void ForkliftProxy::Awake() {
  ai = GetComponent<engine::NavMeshAgent>();
  isMan = WorldMgr::Instance().GetWorldType() == WorldType::Fantasy;
  batteryRoot = transform()->Find(isMan ? "Man/Bread" : "Battery");
  anim = gameObject()->GetComponentInChildren<engine::Animator>(true);
  BuildMachine();
  fsm.SetStartState(ForkliftState::Lock);
  fsm.Start();
}

void ForkliftProxy::BuildMachine() {
  fsm.AddState(ForkliftState::Lock);
  // Idle is a mere passage: its entry sets the destination and fires on to Take. The agent is
  // switched on here because a locked forklift may be moved by a tween instead, see DelayMoveOut.
  fsm.AddState(ForkliftState::Idle, [this](auto&) {
    targetPos = WaitPos();
    SetAgent(true);
    Fire(Trigger::Forklift_StartMove);
  });
  // fsm owns both nested machines; the raw pointers are kept so that they can be filled below and
  // asked for their state later.
  takeFsm = &fsm.AddState(ForkliftState::Take, std::make_unique<TakeMachine>());
  submitFsm = &fsm.AddState(ForkliftState::Submit, std::make_unique<SubmitMachine>());
  BuildTakeMachine();
  BuildSubmitMachine();
  fsm.AddEventTransition(Trigger::Forklift_Unlock, ForkliftState::Lock, ForkliftState::Idle);
  fsm.AddEventTransition(Trigger::Forklift_StartMove, ForkliftState::Idle, ForkliftState::Take);
  fsm.AddEventTransition(Trigger::Forklift_ToSubmit, ForkliftState::Take, ForkliftState::Submit);
  fsm.AddEventTransition(Trigger::Forklift_TakeNew, ForkliftState::Submit, ForkliftState::Take);
}

// Wraps a navigation state in a package state, so that the animator flag goes up on entry and down
// on exit, whether the drive arrives or a trigger breaks it off. finishDis and targetPos are read
// through lambdas at run time, so one state serves changing destinations.
template <class TId>
std::unique_ptr<PackageState<TId, FSMTrigger>> ForkliftProxy::Drive(Vector3 arriveEuler, FSMTrigger arrived,
                                                                    std::function<void()> onLogic,
                                                                    std::function<void()> unreachable) {
  using Package = PackageState<TId, Trigger>;
  using Move = NavPosState<TId, Trigger>;
  auto drive = std::make_unique<Package>([this](Package&) { SetMove(true); },
                                         [onLogic = std::move(onLogic)](Package&) {
                                           if (onLogic) onLogic();
                                         },
                                         [this](Package&) { SetMove(false); });
  auto move = std::make_unique<Move>(
      ai, [this] { return finishDis; }, [this] { return targetPos; },
      [this, arriveEuler, arrived](Move&) {
        // The trigger does not wait for the turn: the next state may begin while the forklift is
        // still rotating.
        Tweens::Rotate(transform(), arriveEuler, kTurnSeconds)->SetEase(engine::Ease::Linear);
        Fire(arrived);
      });
  move->unreachableAction = [unreachable = std::move(unreachable)](Move&) { unreachable(); };
  drive->SetPackageState(std::move(move));
  return drive;
}

void ForkliftProxy::BuildTakeMachine() {
  TakeMachine& take = *takeFsm;
  take.AddState(TakeId::None);
  // A waiting spot off the mesh: the forklift is put on it.
  take.AddState(TakeId::MoveToWait, Drive<TakeId>(Vector3::zero(), Trigger::Forklift_WaitTake, {}, [this] {
                  transform()->SetPosition(targetPos);
                  Fire(Trigger::Forklift_WaitTake);
                }));
  // Entering Wait joins the queue, also when Take falls back here for lack of batteries.
  // LeaveQueue sends the counterpart with false.
  take.AddState(TakeId::Wait, [this](auto&) {
    Send::SendMsg(SendType::AddForkliftWait, {true, static_cast<WaitingForklift*>(this)});
  });
  auto taking = std::make_unique<TakeTimer>();
  taking->SetList(
      {{[this] { TakeOnce(); }, [this] { return takeDuration; }, true, TimerEnum::Forklift_Take}});
  take.AddState(TakeId::Take, std::move(taking));
  take.AddState(TakeId::TakeFinish);
  take.SetStartState(TakeId::None);
  // This transition needs no trigger, so an entry into Take begins with a drive to targetPos.
  take.AddTransition(TakeId::None, TakeId::MoveToWait);
  take.AddEventTransition(Trigger::Forklift_WaitTake, TakeId::MoveToWait, TakeId::Wait);
  take.AddEventTransition(Trigger::Forklift_Take, TakeId::Wait, TakeId::Take);
  take.AddEventTransition(Trigger::Forklift_WaitTake, TakeId::Take, TakeId::Wait);
  take.AddEventTransition(Trigger::Forklift_TakeFinish, TakeId::Take, TakeId::TakeFinish);
  take.AddEventTransition(Trigger::Forklift_Take, TakeId::TakeFinish, TakeId::Take);
}

void ForkliftProxy::BuildSubmitMachine() {
  SubmitMachine& submit = *submitFsm;
  submit.AddState(SubmitId::None);
  submit.AddState(SubmitId::CheckTarget, [this](auto&) { CheckTarget(); });
  submit.AddState(SubmitId::WaitTarget);
  // The truck is tested during the drive, since it can be recycled or leave its Wait state before
  // the forklift arrives.
  submit.AddState(SubmitId::MoveToSubmit, Drive<SubmitId>(
                                              {0, -90, 0}, Trigger::Forklift_Submit,
                                              [this] {
                                                if (!TruckLoading()) BackToWait();
                                              },
                                              [this] { BackToWait(); }));
  // The truck test goes on between two pieces. When BackToWait ends this state, targetTruck is
  // already cleared, so the exit action shows no income for an abandoned unloading.
  auto unloading = std::make_unique<SubmitTimer>(
      SubmitTimer::Action{},
      [this](SubmitTimer&) {
        if (!TruckLoading()) BackToWait();
      },
      [this](SubmitTimer&) {
        if (TruckProxy* truck = targetTruck.get())
          truck->SetBatteryGain(FactoryUpgradeMgr::Instance().GetValue(FactoryUpgradeType::AddIncome) *
                                maxCapacity);
      });
  unloading->SetList(
      {{[this] { SubmitOnce(); }, [this] { return takeDuration; }, true, TimerEnum::Forklift_Submit}});
  submit.AddState(SubmitId::Submit, std::move(unloading));
  submit.SetStartState(SubmitId::None);
  submit.AddTransition(SubmitId::None, SubmitId::CheckTarget);
  submit.AddEventTransition(Trigger::Forklift_WaitTruck, SubmitId::CheckTarget, SubmitId::WaitTarget);
  submit.AddEventTransition(Trigger::Forklift_MoveToSubmit, SubmitId::CheckTarget, SubmitId::MoveToSubmit);
  submit.AddEventTransition(Trigger::Forklift_MoveToSubmit, SubmitId::WaitTarget, SubmitId::MoveToSubmit);
  // Taken when one truck is full and CheckNext has found another for the rest of the load.
  submit.AddEventTransition(Trigger::Forklift_MoveToSubmit, SubmitId::Submit, SubmitId::MoveToSubmit);
  submit.AddEventTransition(Trigger::Forklift_Submit, SubmitId::MoveToSubmit, SubmitId::Submit);
}

void ForkliftProxy::Update() {
  fsm.Step();
  state = fsm.ActiveStateId();
  // A nested machine whose root state is not active holds no state and reads None: only the
  // running one is asked.
  takeState = state == ForkliftState::Take ? takeFsm->ActiveStateId() : TakeId::None;
  submitState = state == ForkliftState::Submit ? submitFsm->ActiveStateId() : SubmitId::None;
  // Its states that wait for a trigger take no step of their own: it sleeps until one comes.
  if (Waiting()) SetUpdating(false);
}

// TakeFinish counts as waiting although pieces may still be in the air: the last landing wakes the
// forklift through LoadLanded. The answer rests on the fields that Update has just refreshed, not
// on the machines.
bool ForkliftProxy::Waiting() const {
  switch (state) {
    case ForkliftState::Lock:
      return true;
    case ForkliftState::Take:
      return takeState == TakeId::Wait || takeState == TakeId::TakeFinish;
    case ForkliftState::Submit:
      return submitState == SubmitId::WaitTarget;
    default:
      return false;
  }
}

// Calling fsm.Fire directly would not wake a sleeping forklift. A trigger without a matching
// transition costs one step, after which Update puts it back to sleep.
void ForkliftProxy::Fire(FSMTrigger trigger) {
  fsm.Fire(trigger);
  SetUpdating(true);
}

// Needs Awake to have run, as it reads isMan and fires into the machine. The capacity is loaded
// before the cycle can start. Outside Fantasy worlds a locked forklift simply stays where it was
// put.
void ForkliftProxy::SetData(int index, bool isUnlock) {
  forkIndex = index;
  RefreshData(true);
  if (isUnlock) {
    SetMove(false);
    SetUnlock();
  } else if (isMan) {
    delayMoveOut = CoDelegator::StartRoutine(DelayMoveOut());
  }
}

// In TakeFinish the old capacity has ended the loading, so a trigger reopens it: with 4 pieces
// taken and the capacity raised from 4 to 6, TakeOnce fetches two more. Other states need no
// trigger, because TakeOnce reads maxCapacity anew for each piece.
void ForkliftProxy::RefreshData(bool isInit) {
  maxCapacity =
      static_cast<int>(FactoryUpgradeMgr::Instance().GetValue(FactoryUpgradeType::ForkliftCapacity));
  if (!isInit && fsm.ActiveStateId() == ForkliftState::Take && takeFsm->ActiveStateId() == TakeId::TakeFinish)
    Fire(Trigger::Forklift_Take);
}

// The pending walk and its tween are stopped before the trigger, because Idle switches the
// navigation agent on and both would then move the same transform.
void ForkliftProxy::SetUnlock() {
  if (delayMoveOut) CoDelegator::StopRoutine(delayMoveOut);
  delayMoveOut = {};
  Tweens::KillAll(transform());
  Fire(Trigger::Forklift_Unlock);
}

// Asks the machines and not the state fields, which are only as fresh as the last step. The root
// comes first, since the nested machine has an active state only while its root state is active.
bool ForkliftProxy::CheckCanTake() const {
  return fsm.ActiveStateId() == ForkliftState::Take && takeFsm->ActiveStateId() == TakeId::Wait;
}

void ForkliftProxy::StartTake() {
  if (CheckCanTake()) Fire(Trigger::Forklift_Take);
}

bool ForkliftProxy::CheckCanSubmit() const {
  return fsm.ActiveStateId() == ForkliftState::Submit && submitFsm->ActiveStateId() == SubmitId::WaitTarget;
}

// The truck must not be null. It is claimed and its position stored before the trigger goes out,
// so the drive starts with the right target.
void ForkliftProxy::SetToSubmit(TruckProxy* truck) {
  targetTruck = truck;
  truck->SetCanUse(false);
  targetPos = truck->GetSubmitPos();
  SetAgent(true);
  Fire(Trigger::Forklift_MoveToSubmit);
}

void ForkliftProxy::CheckTarget() {
  if (TruckProxy* truck = CarMgr::Instance().GetCanSubmitTuck()) {
    SetToSubmit(truck);
  } else {
    Fire(Trigger::Forklift_WaitTruck);
  }
}

// Moves one battery at most per tick of the take timer. Pieces in flight count as taken: with
// capacity 4, 2 landed and 1 flying, this call raises offsetCount to 2, the sum reaches 4 and
// loading ends. The load leaves only when both flights have landed.
void ForkliftProxy::TakeOnce() {
  // A load that is complete already (brought back from a truck that could not be reached) is not
  // topped up past the capacity.
  if (offsetCount + curCount >= maxCapacity) {
    if (offsetCount == 0) {
      LoadLanded();
    } else {
      Fire(Trigger::Forklift_TakeFinish);
    }
    return;
  }
  Transform* battery = WorldViewMgr::Instance().GetTakeBattery();
  // No battery to take: the forklift goes back to Wait with what it has. Flights already begun
  // still land and count, and the next StartTake goes on from there.
  if (battery == nullptr) {
    Fire(Trigger::Forklift_WaitTake);
    return;
  }
  ++offsetCount;
  Send::SendMsg(SendType::DecreaseFactoryCurBattery);
  Transform* fork = batteryRoot.get();
  battery->SetParent(fork, true);
  // Fired before the landing is handled: without an ItemFlyProxy, RefreshBattery runs right here
  // and may fire Forklift_ToSubmit, which has to come last.
  if (offsetCount + curCount >= maxCapacity) Fire(Trigger::Forklift_TakeFinish);
  if (auto* fly = battery->gameObject()->GetComponent<ItemFlyProxy>()) {
    fly->FlyTo(fork, false, ItemFlyProxy::kHeight, ItemFlyProxy::kDuration, [this] { RefreshBattery(); });
  } else {
    RefreshBattery();
  }
}

// Turns one flying piece into a landed one and lays out the whole fork by child index. Batteries
// lie two to a layer: child 5 gets y = 2 * 0.1 = 0.2 and z = 1 * 0.1 = 0.1. Bread makes a single
// pile, so child 3 sits at y = 3 * 0.2 = 0.6.
void ForkliftProxy::RefreshBattery() {
  --offsetCount;
  ++curCount;
  if (Transform* fork = batteryRoot.get()) {
    for (int i = 0; i < fork->childCount(); ++i) {
      Transform* item = fork->GetChild(i);
      if (isMan) {
        item->SetLocalPosition({0, static_cast<float>(i) * BREAD_DIS, 0});
        item->SetLocalEulerAngles({0, 90, 0});
      } else {
        item->SetLocalPosition(
            {0, static_cast<float>(i / 2) * BATTERY_DIS, static_cast<float>(i % 2) * BATTERY_DIS});
        item->SetLocalEulerAngles({0, 0, -90});
      }
    }
  }
  if (offsetCount == 0 && curCount >= maxCapacity) LoadLanded();
}

// The place in the queue is given up before the drive, so that the next forklift can move to its
// head.
void ForkliftProxy::LoadLanded() {
  LeaveQueue();
  Fire(Trigger::Forklift_ToSubmit);
}

void ForkliftProxy::SubmitOnce() {
  Transform* fork = batteryRoot.get();
  TruckProxy* truck = targetTruck.get();
  if (truck == nullptr) return;
  // The fork is empty but the truck is not full: the claim is released and the truck is offered
  // again, so that another forklift can go on loading it.
  if (fork == nullptr || fork->childCount() == 0) {
    targetPos = WaitPos();
    Fire(Trigger::Forklift_TakeNew);
    truck->SetCanUse(true);
    Send::SendMsg(SendType::CheckForkliftSubmit, {truck});
    return;
  }
  --curCount;
  // The last child is the one laid out last, so the pieces left on the fork keep their places.
  Transform* battery = fork->GetChild(fork->childCount() - 1);
  Transform* load = truck->BatteryRoot();
  battery->SetParent(load, true);
  // The callback holds a Ref and not the raw pointer, because the truck may be gone before the
  // battery lands.
  engine::Ref<TruckProxy> landing(truck);
  if (auto* fly = battery->gameObject()->GetComponent<ItemFlyProxy>()) {
    fly->FlyTo(load, false, ItemFlyProxy::kHeight, ItemFlyProxy::kDuration, [landing] {
      if (TruckProxy* loaded = landing.get()) loaded->RefreshBattery();
    });
  } else {
    truck->RefreshBattery();
  }
  truck->AddOffset([this] { CheckNext(); });
}

// Called from the truck's AddOffset once enough pieces are on board or under way. The full truck
// is not released here: its canUse turns true again when it next enters Wait.
void ForkliftProxy::CheckNext() {
  TruckProxy* truck = CarMgr::Instance().GetCanSubmitTuck();
  if (truck == nullptr) {
    targetPos = WaitPos();
    Fire(Trigger::Forklift_TakeNew);
    return;
  }
  SetAgent(false);
  SetToSubmit(truck);
}

bool ForkliftProxy::TruckLoading() const {
  const TruckProxy* truck = targetTruck.get();
  return truck != nullptr && truck->gameObject()->activeInHierarchy() &&
         truck->GetState() == TruckState::Wait;
}

// curCount and the carried pieces are kept, so TakeOnce later fills just the gap, or sends a
// complete load off again.
void ForkliftProxy::BackToWait() {
  if (TruckProxy* truck = targetTruck.get()) truck->SetCanUse(true);
  targetTruck = nullptr;
  targetPos = WaitPos();
  Fire(Trigger::Forklift_TakeNew);
}

void ForkliftProxy::LeaveQueue() {
  Send::SendMsg(SendType::AddForkliftWait, {false, static_cast<WaitingForklift*>(this)});
}

Vector3 ForkliftProxy::WaitPos() const { return CarMgr::Instance().GetWaitTakePos(forkIndex); }

void ForkliftProxy::SetAgent(bool on) {
  if (ai != nullptr) ai->SetEnabled(on);
}

void ForkliftProxy::SetMove(bool on) {
  if (engine::Animator* animator = anim.get()) animator->SetBool("Move", on);
}

// The walk is a tween in a straight line, timed from the agent's speed: 6 units at speed 2 take 3
// seconds. Speed 1 stands in when there is no agent or its speed is not positive. The unlock UI is
// hidden during the walk and shown on arrival.
engine::Routine ForkliftProxy::DelayMoveOut() {
  co_await engine::WaitForSeconds{kMoveOutDelay};
  Send::SendMsg(SendType::EnableUnlockForkUI, {false});
  SetMove(true);
  const Vector3 park = CarMgr::Instance().GetForkliftLockPos(0);
  const float speed = ai != nullptr && ai->speed > 0 ? ai->speed : 1;
  Tweens::Move(transform(), park, Vector3::Distance(transform()->position(), park) / speed)
      ->SetEase(engine::Ease::Linear)
      ->OnComplete([this] {
        SetMove(false);
        Send::SendMsg(SendType::EnableUnlockForkUI, {true});
      });
  // The routine ends here, so the handle is cleared and SetUnlock or Recycle will not stop a
  // finished one. The tween may still run; both of them kill it separately.
  delayMoveOut = {};
}

void ForkliftProxy::Recycle() {
  if (delayMoveOut) CoDelegator::StopRoutine(delayMoveOut);
  delayMoveOut = {};
  if (Transform* fork = batteryRoot.get()) {
    // Counting down keeps the remaining indices valid if a recycled item leaves the fork.
    for (int i = fork->childCount() - 1; i >= 0; --i) {
      if (auto* item = fork->GetChild(i)->gameObject()->GetComponent<ItemFlyProxy>()) item->Recycle();
    }
  }
  // Out of the factory's queue, whose head it would otherwise stay.
  LeaveQueue();
  // The reset runs no exit actions, so what they and the running drive would have settled is
  // cleared by hand below: mirrored states, tweens, agent, counts and target.
  takeFsm->ResetTo(TakeId::None);
  submitFsm->ResetTo(SubmitId::None);
  fsm.ResetTo(ForkliftState::Lock);
  state = ForkliftState::Lock;
  takeState = TakeId::None;
  submitState = SubmitId::None;
  Tweens::KillAll(transform());
  SetAgent(false);
  offsetCount = 0;
  curCount = 0;
  targetTruck = nullptr;
  ObjectPool::Instance().Recycle(gameObject(), true);
}

// A key that is absent leaves the current value in place.
void ForkliftProxy::Deserialize(const nlohmann::json& fields) {
  finishDis = fields.value("finishDis", finishDis);
  takeDuration = fields.value("takeDuration", takeDuration);
}

}  // namespace rw
