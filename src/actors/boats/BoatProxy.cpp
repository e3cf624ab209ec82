/*
 * Runs a boat as two nested state machines: the root one waits, idles or fishes, and its Fishing
 * state is itself the trip machine, from picking a point to unloading. Awake builds both,
 * StartMove fires the event that leaves None, and Update steps the root. Arrivals and timers
 * inside the trip push it on by firing events. A step that cannot go on only notes a reason in
 * failure, and Update then ends the trip.
 */
#include "actors/boats/BoatProxy.h"

#include <memory>
#include <nlohmann/json.hpp>

#include "actors/items/ItemFlyProxy.h"
#include "actors/states/AnimState.h"
#include "actors/states/PointMoveState.h"
#include "actors/states/TimerState.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "facilities/common/RecycleChildren.h"
#include "framework/ObjectPool.h"
#include "framework/Send.h"
#include "world/WorldMgr.h"
#include "world/WorldViewMgr.h"

namespace rw {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;
using Trip = FishingState;
using Event = BoatProxy::Event;
using NavMove = NavPosState<Trip, Event>;
using Timers = TimerState<Trip, Event>;

const BoatToken BoatProxy::intiFinishAction{};
const BoatToken BoatProxy::fishingFinishAction{};
const BoatToken BoatProxy::fishingNextAction{};

void BoatProxy::Awake() {
  Transform* root = transform();
  if (Transform* ui = root->Find("FishingUI")) {
    fishingUI = ui->gameObject();
    if (Transform* fill = ui->Find("imgFill")) imgFill = fill->gameObject()->GetComponent<engine::Image>();
  }
  boxRoot = root->Find("Cargo");
  ai = GetComponent<engine::NavMeshAgent>();
  anim = GetComponent<engine::Animator>();
  digFX = root->Find("Mining_spark");

  // The root machine takes ownership of the trip below, so a raw pointer is kept for BuildTrip and
  // TripState. BuildTrip also copies ai and reads anim, which is why both are looked up first.
  auto trip = std::make_unique<TripMachine>();
  fsmFishing = trip.get();
  BuildTrip();
  fsm.AddState(BoatState::None);
  // Idle is only passed through: it asks for Fishing on entry, so one trip follows another. The
  // agent is enabled here because Clear disables it.
  fsm.AddState(BoatState::Idle, [this](auto&) {
    if (ai != nullptr) ai->SetEnabled(true);
    fsm.RequestStateChange(BoatState::Fishing);
  });
  fsm.AddState(BoatState::Fishing, std::move(trip));
  fsm.AddEventTransition(&intiFinishAction, BoatState::None, BoatState::Idle);
  // The gain hangs on this event, which FlyBox fires once it finds the deck empty.
  fsm.AddEventTransition(&fishingFinishAction, BoatState::Fishing, BoatState::Idle,
                         [] { Send::SendMsg(SendType::PortGainOnce); });
  fsm.SetStartState(BoatState::None);
  fsm.Start();
}

void BoatProxy::BuildTrip() {
  TripMachine& trip = *fsmFishing;
  // Fired at the root machine, although the transitions that answer it belong to the trip.
  const auto next = [this](auto&) { fsm.Fire(&fishingNextAction); };
  // Distance and target are read through callbacks because the trip is built before TakeTarget has
  // chosen any point.
  const auto distance = [this] { return arriveDis; };
  const auto target = [this] { return targetPos; };
  // A destination the water does not reach would never be arrived at: the trip ends instead.
  const auto unreachable = [this](NavMove&) { failure = "the water does not reach its point"; };

  trip.AddState(Trip::SetFishPos, [this](auto&) { TakeTarget(true); });
  auto out = std::make_unique<NavMove>(ai, distance, target, next);
  out->unreachableAction = unreachable;
  trip.AddState(Trip::MoveToFishing, std::move(out));

  auto fishing = std::make_unique<Timers>([this](Timers&) { ShowWork(true); },
                                          [this](Timers& state) {
                                            if (engine::Image* fill = imgFill.get())
                                              fill->SetFillAmount(state.timerList.front().GetProgress());
                                          },
                                          [this](Timers&) { ShowWork(false); });
  // The fishing timer must stay first, as the fill image shows the progress of the list's front.
  // With maxCount 12 a box is due every 5 / 13, about 0.38 s: the twelfth comes at about 4.6 s,
  // and a thirteenth would be due only as fishing ends.
  fishing->SetList({
      {[this] { fsm.Fire(&fishingNextAction); }, [] { return FISHING_SECONDS; }, false, TimerEnum::Fishing},
      {[this] { CreateBox(); }, [this] { return FISHING_SECONDS / static_cast<float>(maxCount + 1); }, true,
       TimerEnum::Fishing_Box},
  });
  if (engine::Animator* animator = anim.get()) {
    fishing->SetPackageState(std::make_unique<AnimState<Trip, Event>>(animator, "Work"));
  }
  trip.AddState(Trip::Fishing, std::move(fishing));

  trip.AddState(Trip::SetBackPos, [this](auto&) { TakeTarget(false); });
  auto back = std::make_unique<NavMove>(ai, distance, target, next);
  back->unreachableAction = unreachable;
  trip.AddState(Trip::BackToSubmit, std::move(back));

  auto submit = std::make_unique<Timers>();
  submit->SetList({{[this] { FlyBox(); }, [] { return SUBMIT_PERIOD; }, true, TimerEnum::Fishing_Submit}});
  trip.AddState(Trip::Submit, std::move(submit));

  // The two target states have transitions without an event, so the trip moves on from them by
  // itself. Submit has no transition here: it is left through the root machine's
  // fishingFinishAction.
  trip.AddTransition(Trip::SetFishPos, Trip::MoveToFishing);
  trip.AddEventTransition(&fishingNextAction, Trip::MoveToFishing, Trip::Fishing);
  trip.AddEventTransition(&fishingNextAction, Trip::Fishing, Trip::SetBackPos);
  trip.AddTransition(Trip::SetBackPos, Trip::BackToSubmit);
  trip.AddEventTransition(&fishingNextAction, Trip::BackToSubmit, Trip::Submit);
  trip.SetStartState(Trip::SetFishPos);
}

void BoatProxy::Update() {
  fsm.Step();
  // Handled after Step, so that Clear does not reset the machine from inside one of its own state
  // callbacks.
  if (failure != nullptr) EndFailedTrip();
}

void BoatProxy::StartMove(int index) {
  boatIndex = index;
  if (ai == nullptr) {
    engine::Log::Error(engine::Format("BoatProxy: the boat of dock {0} has no navigation agent", index));
    return;
  }
  // Clear restores this pose, so the boat must stand at its dock when it is started.
  defaultPos = transform()->localPosition();
  defaultEuler = transform()->localEulerAngles();
  if (GameObject* ui = fishingUI.get()) ui->SetActive(false);
  fsm.Fire(&intiFinishAction);
  if (Transform* fx = digFX.get()) fx->gameObject()->SetActive(false);
}

void BoatProxy::Clear() {
  // The agent is switched off before the pose is restored below, so that it no longer steers the
  // boat.
  if (ai != nullptr) {
    ai->SetStopped(true);
    ai->ResetPath();
    ai->SetEnabled(false);
  }
  if (Transform* fx = digFX.get()) fx->gameObject()->SetActive(false);
  if (GameObject* ui = fishingUI.get()) ui->SetActive(false);
  if (engine::Animator* animator = anim.get()) animator->SetBool("Work", false);
  fsm.ResetTo(BoatState::None);
  // Left set, it would make Update end the trip again on every frame.
  failure = nullptr;
  RecycleItems(boxRoot.get());
  transform()->SetLocalPosition(defaultPos);
  transform()->SetLocalEulerAngles(defaultEuler);
}

void BoatProxy::TakeTarget(bool isFishing) {
  const std::optional<Vector3> point = WorldViewMgr::Instance().GetFishingPos(isFishing, boatIndex);
  if (!point) {
    // Only string literals are stored in failure, so the plain pointer stays valid without an
    // owner. targetPos keeps its former value.
    failure = isFishing ? "the scene has no fishing point for it" : "the scene has no berth for it";
    return;
  }
  targetPos = *point;
}

void BoatProxy::EndFailedTrip() {
  // Logged before Clear, which wipes the reason.
  engine::Log::Error(
      engine::Format("BoatProxy: the boat of dock {0} stops its trip: {1}", boatIndex, failure));
  Clear();
}

void BoatProxy::ShowWork(bool shown) {
  if (Transform* fx = digFX.get()) fx->gameObject()->SetActive(shown);
  if (GameObject* ui = fishingUI.get()) ui->SetActive(shown);
}

void BoatProxy::CreateBox() {
  Transform* deck = boxRoot.get();
  if (deck == nullptr) return;
  // Outside Magma the names go round by the boxes already on deck: 0, 1, 2 give Box_1, Box_2,
  // Box_3, and 3 gives Box_1 again.
  const std::string name = WorldMgr::Instance().GetWorldType() == WorldType::Magma
                               ? "Box_5"
                               : "Box_" + std::to_string(deck->childCount() % 3 + 1);
  GameObject* box = ObjectPool::Instance().Get("Item", name, deck, false);
  if (box == nullptr) return;
  Transform* t = box->transform();
  // Boxes lie three to a row, and each full row raises the next: sibling index 7 gives column 1,
  // row 2, so x -0.1 and y 0.1. The scale is set because FlyBox enlarges boxes that later return
  // to the pool.
  const int s = t->GetSiblingIndex();
  t->SetLocalScale({1, 1, 1});
  t->SetLocalPosition({static_cast<float>(s % 3) * -0.1f, static_cast<float>(s / 3) * 0.05f, -0.05f});
  t->SetLocalEulerAngles({0, 0, 0});
}

void BoatProxy::FlyBox() {
  Transform* deck = boxRoot.get();
  if (deck == nullptr || deck->childCount() == 0) {
    fsm.Fire(&fishingFinishAction);
    return;
  }
  Transform* other = WorldViewMgr::Instance().GetOtherBoxRoot(boatIndex);
  Transform* board = WorldViewMgr::Instance().GetBoardBoxRoot(boatIndex);
  if (other == nullptr || board == nullptr) {
    failure = "its dock has no board";
    return;
  }
  // Counted before this box joins them: with 53 there it is kept on landing, with 54 it goes back
  // to the pool.
  const int n = other->childCount() + board->childCount();
  // Taking the last child keeps the indices of the boxes still on deck.
  Transform* box = deck->GetChild(deck->childCount() - 1);
  box->SetParent(other, true);
  engine::Tweens::Scale(box, 2, 0.2f);
  auto* fly = box->gameObject()->GetComponent<ItemFlyProxy>();
  if (fly == nullptr) {
    ObjectPool::Instance().Recycle(box->gameObject(), true);
    return;
  }
  // The landing callback holds a copy of the index rather than the boat, so it does not depend on
  // the boat still being there.
  const int index = boatIndex;
  fly->FlyTo(board, n > BOARD_KEEP_LIMIT, ItemFlyProxy::kHeight, ItemFlyProxy::kDuration,
             [index] { Send::SendMsg(SendType::RefreshBoardBox, {index}); });
}

void BoatProxy::Deserialize(const nlohmann::json& fields) {
  // A field missing from the JSON keeps its default.
  arriveDis = fields.value("arriveDis", arriveDis);
  maxCount = fields.value("maxCount", maxCount);
}

RW_REGISTER_COMPONENT(BoatProxy);

}  // namespace rw
