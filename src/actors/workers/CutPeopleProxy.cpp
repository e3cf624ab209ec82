/*
 * Runs a pooled worker through a state machine: choose a target, walk, work on wood, sand or
 * stone, carry the pieces back and hand them over. Awake finds the model's parts and builds the
 * machine, SetData binds the worker to an area and fires the event that starts it, and Update
 * steps it. Reservations run alongside: Reserve adds to a count per kind, Deliver takes one off as
 * a piece lands, and Recycle hands back the rest.
 */
#include "actors/workers/CutPeopleProxy.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "actors/AnimEventMgr.h"
#include "actors/items/ItemFlyProxy.h"
#include "actors/workers/BuildPieces.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "facilities/shore/ResourceProxy.h"
#include "framework/ObjectPool.h"
#include "framework/Send.h"
#include "meta/CEOMgr.h"
#include "world/BuildItemInfo.h"
#include "world/WorldMgr.h"
#include "world/WorldViewMgr.h"

namespace rw {

using engine::GameObject;
using engine::Transform;
using engine::Tweens;

RW_REGISTER_COMPONENT(CutPeopleProxy);

namespace {

using Id = CutPeopleState;
using Trigger = FSMTrigger;

std::size_t Slot(BuildItemType type) { return static_cast<std::size_t>(type); }

}  // namespace

CutPeopleProxy::CutPeopleProxy() : BuildFetcher(0.2f, 3) {}

void CutPeopleProxy::Awake() {
  // RefreshData writes to the agent unconditionally, so the object has to carry a PathAgent. The
  // model parts looked up below may be absent and are tested where this class uses them.
  ai = GetComponent<engine::PathAgent>();
  const Transform* root = transform();
  if (const Transform* man = root->Find("Man")) {
    anim = man->gameObject()->GetComponent<engine::Animator>();
    animEvent = man->gameObject()->GetComponent<AnimEventMgr>();
  }
  resourceRoot = root->Find("Man/ResourceRoot");
  if (Transform* axe = root->Find("Man/Axe")) axeGO = axe->gameObject();
  if (Transform* pickAxe = root->Find("Man/right_hand/Pickaxe")) pickAxeGO = pickAxe->gameObject();
  hitPoint = root->Find("Man/right_hand/Pickaxe/HitPoint");
  if (const Transform* man = root->Find("Man")) bodyMesh = man->gameObject()->GetComponent<engine::Shape>();
  if (const Transform* hat = root->Find("Man/Helment"))
    hatMesh = hat->gameObject()->GetComponent<engine::Shape>();
  // Recycle leaves these two subscriptions in place, so they belong here and not in SetData, which
  // runs again when the worker is reused.
  if (AnimEventMgr* relay = animEvent.get()) {
    relay->cutTreeOnceAction.Add(this, [this] { CutOnce(); });
    relay->hitAction.Add(this, [this] { HammerHit(); });
  }
  BuildMachine();
  fsm.SetStartState(Id::None);
  fsm.Start();
}

void CutPeopleProxy::BuildMachine() {
  // Kept because SubmitOnce pauses this state's timers when the load is gone.
  submitState_ = &AddTravelStates();
  // The axe shown here, like the pickaxe for Dig, is hidden again by ChooseTarget. The tree's
  // animator is enabled because CutOnce sets a trigger on it.
  AddWorkState(Id::Cut, TimerEnum::Cut, "Axe", true,
               [this] {
                 if (GameObject* axe = axeGO.get()) axe->SetActive(true);
                 if (engine::Animator* tree = TargetAnimator()) tree->SetEnabled(true);
               },
               {});

  auto takeSand = std::make_unique<Timer>(
      [this](Timer&) {
        SetAgent(false);
        SetAnimBool("Move", false);
        Tweens::Rotate(transform(), {0, -90, 0}, kSandTurnSeconds);
      },
      Timer::Action{},
      [this](Timer&) {
        SetAgent(true);
        SetAnimBool("Move", true);
      });
  // The duration is a function, so a change to sandDuration reaches the timer without rebuilding
  // the state.
  takeSand->SetList(
      {{[this] { TakeOneSand(); }, [this] { return sandDuration; }, true, TimerEnum::TakeSand}});
  fsm.AddState(Id::TakeSand, std::move(takeSand));

  AddWorkState(Id::Dig, TimerEnum::Dig, "Dig", true,
               [this] {
                 if (GameObject* pickAxe = pickAxeGO.get()) pickAxe->SetActive(true);
               },
               {});

  fsm.AddState(Id::BackToIdle, WalkThen(Trigger::ResourceMan_Idle));
  fsm.AddState(Id::Idle, [this](auto&) {
    SetAgent(false);
    SetAnimBool("Move", false);
  });

  BuildPieces::AddFetchTransitions(fsm);
  // CheckIdleCutPeople fires this event. Accepting it in BackToIdle too lets a worker turn round
  // on its way instead of reaching the wait point first.
  fsm.AddEventTransition(Trigger::ResourceMan_UseAD, Id::Idle, Id::SetMoveTarget);
  fsm.AddEventTransition(Trigger::ResourceMan_UseAD, Id::BackToIdle, Id::SetMoveTarget);
}

void CutPeopleProxy::Update() {
  fsm.Step();
  state = fsm.ActiveStateId();
}

void CutPeopleProxy::SetData(int areaIndex_, BuildItemInfo* info_) {
  const float outline =
      WorldMgr::Instance().GetWorldType() == WorldType::Normal ? kNormalOutline : kOtherOutline;
  for (const engine::Shape* mesh : {bodyMesh.get(), hatMesh.get()}) {
    // The material is shared, so this changes every shape that uses it, not this worker alone.
    if (mesh != nullptr && mesh->sharedMaterial) mesh->sharedMaterial->SetFloat("_Outline", outline);
  }
  info = info_;
  areaIndex = areaIndex_;
  // Recycle compares this with the current world before it gives reservations back.
  worldId_ = WorldMgr::Instance().CurWorldID();
  info->upgradePeople.Add(this, [this] { RefreshData(); });
  RefreshData();
  // Fired last, since the work it starts relies on the area, speed and capacity set above.
  fsm.Fire(Trigger::ResourceMan_InitFinish);
}

void CutPeopleProxy::RefreshData() {
  if (info == nullptr) return;
  // Worked out from info->speed each time, so repeated refreshes do not compound: speed 2 with an
  // addition of 0.5 gives 3.
  ai->maxSpeed = info->speed * (1 + CEOMgr::Instance().GetTypeAddition(CEOSkillType::FloorTime));
  maxCount = info->capacity;
}

void CutPeopleProxy::CheckIdleCutPeople() { fsm.Fire(Trigger::ResourceMan_UseAD); }

void CutPeopleProxy::ChooseTarget() {
  if (GameObject* axe = axeGO.get()) axe->SetActive(false);
  if (GameObject* pickAxe = pickAxeGO.get()) pickAxe->SetActive(false);
  SetAgent(true);
  waitsForResource = false;
  WorldMgr& worlds = WorldMgr::Instance();
  if (worlds.CheckCurFinish()) {
    moveTarget = WaitPoint();
    fsm.Fire(curCount >= 1 ? Trigger::ResourceMan_MoveToSubmit : Trigger::ResourceMan_BackToIdle);
    return;
  }
  // A false result means that no piece of the kind now being built could be targeted.
  if (!HeadForPieces(worlds.GetCurBuildType(), 0.3f, 0.45f)) WaitForResource();
}

Transform* CutPeopleProxy::TakeSandPoint() const {
  return WorldViewMgr::Instance().GetCutPeopleTakeSandPoint(areaIndex, transform()->GetSiblingIndex());
}

void CutPeopleProxy::WaitForResource() {
  waitsForResource = true;
  moveTarget = WaitPoint();
  // A worker still holding pieces takes them to the floor first; an empty one goes straight back.
  fsm.Fire(curCount >= 1 ? Trigger::ResourceMan_MoveToSubmit : Trigger::ResourceMan_BackToIdle);
}

// Hands over the last piece of the stack per call. With curCount 3, two calls return early at 2
// and 1, and the third reaches 0, pauses the timers and asks for the next target. With nothing to
// hand over, or no stack or dam, the call goes straight to that ending, so the worker does not
// linger in Submit.
void CutPeopleProxy::SubmitOnce() {
  const Transform* stack = resourceRoot.get();
  Transform* dam = WorldViewMgr::Instance().GetDamResourceRoot(areaIndex);
  if (stack != nullptr && dam != nullptr && stack->childCount() > 0 && curCount > 0) {
    Transform* piece = stack->GetChild(stack->childCount() - 1);
    // Leaving the stack lets the next call pick another piece; from here on Recycle reaches this
    // one through Track.
    piece->SetParent(dam, true);
    if (auto* fly = piece->gameObject()->GetComponent<ItemFlyProxy>()) {
      // Copied, because the worker may be fetching another kind by the time the piece lands.
      const BuildItemType kind = curType;
      fly->FlyTo(dam, true, ItemFlyProxy::kHeight, ItemFlyProxy::kDuration, [this, fly, kind] {
        Landed(fly);
        Deliver(kind);
      });
      Track(fly);
    }
    --curCount;
    if (curCount > 0) return;
  }
  submitState_->SetPause(true, TimerEnum::All);
  fsm.Fire(Trigger::ResourceMan_CheckNext);
}

void CutPeopleProxy::Reserve(int count) {
  // Booked under curType, which therefore has to be set before reserving.
  reserved_[Slot(curType)] += count;
  Send::SendMsg(SendType::AddBuildOffset, {count});
}

void CutPeopleProxy::Deliver(BuildItemType type) {
  int& held = reserved_[Slot(type)];
  if (held > 0) --held;
  Send::SendMsg(SendType::AddBuildCount, {type});
}

// Order matters: the subscription goes before info is cleared, reservations are sent before they
// are zeroed, and the active state and moveTarget are read before their reset.
void CutPeopleProxy::Recycle() {
  if (info != nullptr) info->upgradePeople.Remove(this);
  info = nullptr;
  // The world this worker fetched for still counts what it holds: it is handed back.
  if (WorldMgr::Instance().CurWorldID() == worldId_) {
    for (BuildItemType type : {BuildItemType::Wood, BuildItemType::Sand, BuildItemType::Stone}) {
      // After reserving 5 and delivering 3, the message carries the remaining 2.
      if (const int held = reserved_[Slot(type)]; held > 0)
        Send::SendMsg(SendType::ADMinusOffset, {type, held});
    }
  }
  reserved_ = {};
  const Id active = fsm.ActiveStateId();
  if (active == Id::MoveToResource || active == Id::Cut || active == Id::Dig) {
    if (Transform* target = moveTarget.get()) {
      // Left set, the mark would outlast the worker that made it.
      if (auto* resource = target->gameObject()->GetComponent<ResourceProxy>()) resource->isSelected = false;
    }
  }
  RecycleFlying();
  if (const Transform* stack = resourceRoot.get()) {
    // Runs backwards, because recycling an item may remove it from the stack and shift those
    // behind it.
    for (int i = stack->childCount() - 1; i >= 0; --i) {
      if (auto* item = stack->GetChild(i)->gameObject()->GetComponent<ItemFlyProxy>()) item->Recycle();
    }
  }
  SetAgent(false);
  curCount = 0;
  sandTake = 0;
  waitsForResource = false;
  moveTarget = nullptr;
  // Skipping the exit matters: leaving TakeSand normally would switch the agent back on.
  fsm.ResetTo(Id::None);
  state = Id::None;
  if (engine::Animator* animator = anim.get()) animator->Rebind();
  ObjectPool::Instance().Recycle(gameObject(), true);
}

void CutPeopleProxy::CutOnce() {
  if (engine::Animator* tree = TargetAnimator()) tree->SetTrigger("Cut");
}

void CutPeopleProxy::HammerHit() {
  const Transform* point = hitPoint.get();
  if (point == nullptr) return;
  if (GameObject* spark = ObjectPool::Instance().Get("Particle", "spark", false)) {
    spark->transform()->SetPosition(point->position());
    // Faces the spark against the worker's heading: 90 degrees becomes 270.
    spark->transform()->SetEulerAngles({0, transform()->eulerAngles().y + 180, 0});
  }
}

void CutPeopleProxy::SetAnimBool(const char* name, bool value) {
  if (engine::Animator* animator = anim.get()) animator->SetBool(name, value);
}

}  // namespace rw
