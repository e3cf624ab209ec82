/*
 * Runs the fetch loop of a worker: choose a target, walk to it, work or load there, then choose
 * again or walk back and hand over. HeadForPieces stores the target, the stopping distance and the
 * kind of piece before it fires an event, and the states read them through callbacks, so the same
 * states serve trip after trip. ResourceFinish and TakeOneSand send pieces flying to the stack,
 * and flying_ holds those flights until they land or RecycleFlying ends them.
 */
#include "actors/workers/BuildFetcher.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "actors/items/ItemFlyProxy.h"
#include "actors/states/AnimState.h"
#include "actors/workers/BuildPieces.h"
#include "engine/scene/GameObject.h"
#include "facilities/shore/ResourceProxy.h"
#include "facilities/shore/SandMachineProxy.h"
#include "world/WorldMgr.h"
#include "world/WorldViewMgr.h"

namespace rw {

using engine::GameObject;
using engine::Transform;

BuildFetcher::BuildFetcher(float arriveDis_, float cutDuration_)
    : arriveDis(arriveDis_), cutDuration(cutDuration_) {}

BuildFetcher::Timer& BuildFetcher::AddTravelStates() {
  using Id = CutPeopleState;
  fsm.AddState(Id::None);
  fsm.AddState(Id::SetMoveTarget, [this](auto&) { ChooseTarget(); });
  // The event is picked on arrival from curType, so this one walk can lead to Cut, Dig or
  // TakeSand, while WalkThen fixes its event when the state is built.
  fsm.AddState(Id::MoveToResource, std::make_unique<Walk>(
                                       ai, [this] { return arriveDis; }, [this] { return moveTarget.get(); },
                                       [this](Walk&) { fsm.Fire(BuildPieces::ArrivalEvent(curType)); }));
  fsm.AddState(Id::BackToSubmit, WalkThen(FSMTrigger::ResourceMan_Submit));
  auto submit = std::make_unique<Timer>();
  submit->SetList(
      {{[this] { SubmitOnce(); }, [this] { return submitDuration; }, true, TimerEnum::CutPeople_SubmitOnce}});
  return fsm.AddState(Id::Submit, std::move(submit));
}

// `anim` has to be set before this call, since its pointer is read while the state is built,
// whereas cutDuration is read later through a callback. The exit step turns the agent back on,
// because the next walk needs it.
void BuildFetcher::AddWorkState(CutPeopleState id, TimerEnum timer, const char* flag, bool stopTarget,
                                std::function<void()> enter, std::function<void()> exit) {
  auto work = std::make_unique<Timer>(
      [this, enter = std::move(enter)](Timer&) {
        SetAgent(false);
        FaceTarget(kFaceSeconds);
        if (enter) enter();
      },
      Timer::Action{},
      [this, exit = std::move(exit)](Timer&) {
        SetAgent(true);
        if (exit) exit();
      });
  work->SetPackageState(std::make_unique<AnimState<CutPeopleState, FSMTrigger>>(anim.get(), flag));
  work->SetList(
      {{[this, stopTarget] { ResourceFinish(stopTarget); }, [this] { return cutDuration; }, false, timer}});
  fsm.AddState(id, std::move(work));
}

std::unique_ptr<BuildFetcher::Walk> BuildFetcher::WalkThen(FSMTrigger arrived) {
  return std::make_unique<Walk>(
      ai, [this] { return arriveDis; }, [this] { return moveTarget.get(); },
      [this, arrived](Walk&) { fsm.Fire(arrived); });
}

// A load holds one kind at a time. With maxCount 3, two logs aboard and `type` Stone, the fetcher
// heads for its wait point; with `type` Wood it looks for a third tree. The walk back keeps the
// arriveDis of the last resource.
bool BuildFetcher::HeadForPieces(BuildItemType type, float woodDistance, float stoneDistance) {
  if (curCount >= maxCount || (curCount > 0 && curType != type)) {
    moveTarget = WaitPoint();
    fsm.Fire(FSMTrigger::ResourceMan_MoveToSubmit);
    return true;
  }
  // Reached only when empty or with the same kind aboard, so the change can't mislabel a load. It
  // stays in place even when the search below fails.
  curType = type;
  switch (type) {
    case BuildItemType::Wood:
    case BuildItemType::Stone: {
      ResourceProxy* resource = WorldViewMgr::Instance().GetTargetTree(areaIndex, type);
      if (resource == nullptr) return false;
      arriveDis = type == BuildItemType::Wood ? woodDistance : stoneDistance;
      Reserve(1);
      moveTarget = resource->transform();
      resource->isSelected = true;
      break;
    }
    case BuildItemType::Sand: {
      Transform* point = TakeSandPoint();
      if (point == nullptr) return false;
      arriveDis = 0.1f;
      // Worked out before Reserve and kept, so that TakeOneSand stops at the amount reserved here:
      // with maxCount 5 and a left count of 3 it is 3.
      sandTake = std::min(maxCount, WorldMgr::Instance().GetBuildLeftCount());
      Reserve(sandTake);
      moveTarget = point;
      break;
    }
  }
  fsm.Fire(FSMTrigger::ResourceMan_MoveToResource);
  return true;
}

void BuildFetcher::ResourceFinish(bool stopTarget) {
  Transform* target = moveTarget.get();
  if (target == nullptr) return;
  Transform* dam = WorldViewMgr::Instance().GetDamResourceRoot(areaIndex);
  if (GameObject* item = BuildPieces::Create(curType, dam, target->position())) {
    if (auto* fly = item->GetComponent<ItemFlyProxy>()) {
      fly->FlyTo(resourceRoot.get(), false, ItemFlyProxy::kHeight, ItemFlyProxy::kDuration, [this, fly] {
        Landed(fly);
        RelayStack();
      });
      // Has to follow FlyTo, because Track stores the flyTweener the piece holds at that moment.
      Track(fly);
    }
    // Counted at take-off, so the capacity check in HeadForPieces includes pieces still in the
    // air.
    ++curCount;
  }
  if (engine::Animator* tree = stopTarget ? TargetAnimator() : nullptr) tree->SetEnabled(false);
  if (auto* resource = target->gameObject()->GetComponent<ResourceProxy>()) resource->Use();
  // Fired last, since CheckNext leads to ChooseTarget, which may replace moveTarget and curType
  // used above.
  fsm.Fire(FSMTrigger::ResourceMan_CheckNext);
}

void BuildFetcher::TakeOneSand() {
  SandMachineProxy* machine = SandMachine();
  Transform* sand = machine != nullptr ? machine->GetTakeSand() : nullptr;
  if (sand == nullptr) return;
  sand->SetParent(WorldViewMgr::Instance().GetResourceRoot(), true);
  if (auto* fly = sand->gameObject()->GetComponent<ItemFlyProxy>()) {
    fly->FlyTo(resourceRoot.get(), false, ItemFlyProxy::kHeight, ItemFlyProxy::kDuration,
               [this, fly, machine] {
                 Landed(fly);
                 machine->TakeSand();
                 RelayStack();
               });
    Track(fly);
  }
  ++curCount;
  // With sandTake 3, the third piece raises curCount from 2 to 3 and the fetcher leaves, even if
  // that piece is still flying.
  if (curCount >= sandTake) {
    moveTarget = WaitPoint();
    fsm.Fire(FSMTrigger::ResourceMan_MoveToSubmit);
  }
}

void BuildFetcher::RelayStack() { BuildPieces::RelayStack(resourceRoot.get()); }

void BuildFetcher::Track(ItemFlyProxy* piece) { flying_.push_back({piece, piece->flyTweener}); }

void BuildFetcher::Landed(ItemFlyProxy* piece) {
  std::erase_if(flying_, [piece](const Flight& flight) { return flight.piece.get() == piece; });
}

void BuildFetcher::RecycleFlying() {
  std::vector<Flight> flying;
  // Emptying flying_ first keeps the loop valid should a Recycle call lead back to Landed or
  // Track.
  flying.swap(flying_);
  for (const Flight& flight : flying) {
    // A piece whose flight is no longer the one started here was taken back to the pool by the
    // place it flew to, and may since serve someone else.
    ItemFlyProxy* item = flight.piece.get();
    if (item != nullptr && item->flyTweener == flight.tween) item->Recycle();
  }
}

// The sibling index tells apart fetchers under the same parent, so the point depends on their
// order in the hierarchy.
Transform* BuildFetcher::WaitPoint() const {
  return WorldViewMgr::Instance().GetWaitPoint(areaIndex, transform()->GetSiblingIndex());
}

SandMachineProxy* BuildFetcher::SandMachine() const { return BuildPieces::SandMachineOf(moveTarget.get()); }

engine::Animator* BuildFetcher::TargetAnimator() const {
  return BuildPieces::ResourceAnimator(moveTarget.get());
}

void BuildFetcher::FaceTarget(float seconds) { BuildPieces::Face(transform(), moveTarget.get(), seconds); }

void BuildFetcher::SetAgent(bool on) {
  if (ai != nullptr) ai->SetEnabled(on);
}

// A key that is absent leaves the present value, such as the one given to the constructor.
// HeadForPieces later overwrites arriveDis for each resource it picks.
void BuildFetcher::Deserialize(const nlohmann::json& fields) {
  cutDuration = fields.value("cutDuration", cutDuration);
  sandDuration = fields.value("sandDuration", sandDuration);
  submitDuration = fields.value("submitDuration", submitDuration);
  arriveDis = fields.value("arriveDis", arriveDis);
}

}  // namespace rw
