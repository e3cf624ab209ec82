/*
 * Runs one visitor's trip through a service area as a state machine: find a free place, walk to
 * it, stay, walk out, return to the pool. SetData starts a visit and needs Awake to have built the
 * machine. The states hand over through targetPoint, which is replaced before each walk is
 * entered, and through the index pair that names the place held. The walks use the navigation
 * agent; during the stay the agent is off and the visitor is placed directly. Recycle ends a visit
 * from whatever state it is in.
 */
#include "actors/people/ServicePeopleProxy.h"

#include <memory>
#include <string>

#include "actors/states/AnimState.h"
#include "actors/states/PointMoveState.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/nav/NavWorld.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "facilities/lock/ServiceItemView.h"
#include "facilities/lock/ServiceView.h"
#include "framework/ObjectPool.h"
#include "framework/Send.h"
#include "types/WorldType.h"
#include "world/WorldMgr.h"

namespace rw {

using engine::Transform;
using engine::Vector3;
using Id = ServicePeopleState;

namespace {

using Move = NavPosState<Id, ServicePeopleProxy::Event>;
using Flag = AnimState<Id, ServicePeopleProxy::Event>;

// The station whose visitors leave with a shopping bag.
constexpr int kShopIndex = 1;

}  // namespace

// Firing and matching compare pointers alone, so a copy of a token would match no transition.
const ServicePeopleToken ServicePeopleProxy::initFinishAction{};
const ServicePeopleToken ServicePeopleProxy::findTargetAction{};
const ServicePeopleToken ServicePeopleProxy::findFailAction{};
const ServicePeopleToken ServicePeopleProxy::moveArriveAction{};
const ServicePeopleToken ServicePeopleProxy::useFinishAction{};

void ServicePeopleProxy::Awake() {
  nav = GetComponent<engine::NavMeshAgent>();
  const std::string body = "Audience_" + std::to_string(engine::Random::RangeInclusive(1, BODY_COUNT));
  if (engine::GameObject* model = ObjectPool::Instance().Get("Audience", body, transform(), false)) {
    model->transform()->SetLocalPosition(Vector3::zero());
    model->transform()->SetLocalEulerAngles(Vector3::zero());
    anim = model->GetComponent<engine::Animator>();
    if (Transform* bag = model->transform()->Find("Left/left_hand/Bags")) {
      shoppingBagGO = bag->gameObject();
      bag->gameObject()->SetActive(false);
    }
  }
  // Built after the body is loaded, since the states copy the nav and anim pointers as they stand
  // now; a later change of either field would not reach them.
  BuildMachine();
  fsm.SetStartState(Id::None);
  fsm.Start();
}

void ServicePeopleProxy::BuildMachine() {
  auto distance = [this] { return arriveDis; };
  fsm.AddState(Id::None);
  // The search runs once, on entry, and fires its own result, so the state needs no per-frame
  // step.
  fsm.AddState(Id::FindTarget, [this](auto&) { FindTarget(); });
  auto toTarget = std::make_unique<Move>(
      nav, distance, [this] { return TargetPosition(); }, [this](Move&) { fsm.Fire(&moveArriveAction); });
  toTarget->unreachableAction = [this](Move&) { Unreachable(); };
  toTarget->SetPackageState(std::make_unique<Flag>(anim.get(), "Move"));
  fsm.AddState(Id::MoveToTarget, std::move(toTarget));
  fsm.AddState(
      Id::Use, [this](auto&) { EnterUse(); }, [this](auto&) { UpdateUse(); }, [this](auto&) { ExitUse(); });
  auto leave = std::make_unique<Move>(
      nav, distance,
      [this] {
        // The walk asks for its point once, on entry, so the place is freed as the visitor sets
        // off and not when it is gone.
        GiveBackPlace();
        return TargetPosition();
      },
      [this](Move&) { Recycle(); });
  leave->unreachableAction = [this](Move&) { Unreachable(); };
  leave->SetPackageState(std::make_unique<Flag>(anim.get(), "Move"));
  fsm.AddState(Id::Leave, std::move(leave));
  fsm.AddEventTransition(&initFinishAction, Id::None, Id::FindTarget);
  fsm.AddEventTransition(&findTargetAction, Id::FindTarget, Id::MoveToTarget);
  fsm.AddEventTransition(&findFailAction, Id::FindTarget, Id::Leave);
  fsm.AddEventTransition(&moveArriveAction, Id::MoveToTarget, Id::Use);
  fsm.AddEventTransition(&useFinishAction, Id::Use, Id::Leave);
}

void ServicePeopleProxy::Update() {
  fsm.Step();
  state = fsm.ActiveStateId();
}

// Without a point the visitor's own position stands in: a distance of 0 lies within the arriveDis
// of 0.05, so such a walk ends at its first check.
Vector3 ServicePeopleProxy::TargetPosition() const {
  const Transform* point = targetPoint.get();
  return point != nullptr ? point->position() : transform()->position();
}

void ServicePeopleProxy::FindTarget() {
  ServiceView* view = serviceView;
  if (view == nullptr || !view->TryGetServiceTarget(targetView, serviceIndex, targetIndex)) {
    // The way out is set before the event, because Leave reads targetPoint on entry.
    targetPoint = view != nullptr ? view->GetOutPoint() : nullptr;
    fsm.Fire(&findFailAction);
    return;
  }
  Send::SendMsg(SendType::SetServiceTargetState, {serviceIndex, targetIndex, false});
  targetPoint = targetView->GetTargetPoint(targetIndex);
  fsm.Fire(&findTargetAction);
}

void ServicePeopleProxy::StopAgent() {
  if (nav == nullptr) return;
  if (nav->isOnNavMesh()) nav->SetStopped(true);
  nav->SetEnabled(false);
}

void ServicePeopleProxy::EnterUse() {
  StopAgent();
  if (const Transform* use =
          serviceView != nullptr ? serviceView->GetUsePoint(serviceIndex, targetIndex) : nullptr) {
    transform()->SetPosition(use->position());
    transform()->SetRotation(use->rotation());
  }
  useTimer = 0;
  useDuration = engine::Random::Range(USE_DURATION_MIN, USE_DURATION_MAX);
}

// Counts the stay in whole frames: with a useDuration of 2 s and frames of 0.3 s it ends on the
// seventh, at 2.1 s.
void ServicePeopleProxy::UpdateUse() {
  useTimer += engine::Time::deltaTime;
  if (useTimer < useDuration) return;
  // Returns from the use point to the place where the walk ended, so that the agent is put on the
  // mesh there before Leave asks it for a path.
  if (const Transform* place = targetPoint.get()) {
    transform()->SetPosition(place->position());
    transform()->SetRotation(place->rotation());
  }
  if (nav != nullptr) nav->SetEnabled(true);
  WarpOntoMesh();
  targetPoint = serviceView != nullptr ? serviceView->GetOutPoint() : nullptr;
  fsm.Fire(&useFinishAction);
}

// Must run before Leave is entered: that entry sets serviceIndex to -1, and the test for the shop
// would then fail.
void ServicePeopleProxy::ExitUse() {
  if (engine::GameObject* bag = shoppingBagGO.get())
    bag->SetActive(WorldMgr::Instance().GetWorldType() == WorldType::Ladder && serviceIndex == kShopIndex);
}

// A negative index means no place is held. Clearing both makes a second call harmless: Recycle
// calls this again after Leave has, and must not free a place that another visitor has taken
// since.
void ServicePeopleProxy::GiveBackPlace() {
  if (serviceIndex < 0 || targetIndex < 0) return;
  Send::SendMsg(SendType::SetServiceTargetState, {serviceIndex, targetIndex, true});
  serviceIndex = -1;
  targetIndex = -1;
}

void ServicePeopleProxy::WarpOntoMesh() {
  if (nav == nullptr) return;
  // Off the mesh the visitor stays where it stands.
  nav->Warp(transform()->position());
}

void ServicePeopleProxy::SetData(ServiceView* serviceView_) {
  serviceView = serviceView_;
  targetView = nullptr;
  targetPoint = nullptr;
  serviceIndex = -1;
  targetIndex = -1;
  useTimer = 0;
  isRecycling = false;
  if (engine::GameObject* bag = shoppingBagGO.get()) bag->SetActive(false);
  if (nav != nullptr) {
    nav->SetEnabled(true);
    WarpOntoMesh();
    if (nav->isOnNavMesh()) {
      nav->ResetPath();
      nav->SetStopped(true);
    }
  }
  fsm.ResetTo(Id::None);
  state = Id::None;
  fsm.Fire(&initFinishAction);
  state = fsm.ActiveStateId();
}

void ServicePeopleProxy::Unreachable() {
  const Transform* point = targetPoint.get();
  engine::Log::Error("ServicePeopleProxy: no way on the mesh to " +
                     (point != nullptr ? point->gameObject()->name() : std::string("its point")));
  Recycle();
}

// The flag is set first and cleared only by SetData, so a repeated call within one visit does
// nothing. The reset runs no exit actions, which is why the bag, the place, the animation flag and
// the agent are dealt with by hand.
void ServicePeopleProxy::Recycle() {
  if (isRecycling) return;
  isRecycling = true;
  if (engine::GameObject* bag = shoppingBagGO.get()) bag->SetActive(false);
  GiveBackPlace();
  fsm.ResetTo(Id::None);
  state = Id::None;
  if (engine::Animator* animator = anim.get()) animator->SetBool("Move", false);
  StopAgent();
  // Kept aside because the fields are emptied before the visitor is handed over; nothing here
  // touches it afterwards.
  ServiceView* view = serviceView;
  serviceView = nullptr;
  targetView = nullptr;
  targetPoint = nullptr;
  if (view != nullptr) {
    view->RecyclePeople(this);
  } else {
    ObjectPool::Instance().Recycle(gameObject(), true);
  }
}

RW_REGISTER_COMPONENT(ServicePeopleProxy);

}  // namespace rw
