/*
 * Moves a tow boat through its round trip as a chain of tweens, where the completion callback of
 * one leg starts the next. SetBackPoint must come first, since it stores the three points and sets
 * Idle, the state from which Approach sails out by the departure point. Approach leads through
 * DragTo to FinishToDrag, which hooks the cable and lets LateUpdate hold the escort to the tow
 * point. SetToBack ends the escort and starts the two legs home, and ResetPos cuts everything
 * short. The callbacks rely on state, targetBoat and followTarget, so each of them checks its
 * references again before it goes on.
 */
#include "actors/boats/PullBoatProxy.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "actors/RobotAutoRotateProxy.h"
#include "actors/boats/LadderBoatProxy.h"
#include "actors/items/GainProxy.h"
#include "actors/items/LadderLineProxy.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "facilities/lock/PullMgr.h"
#include "framework/ObjectPool.h"
#include "framework/Send.h"

namespace rw {

using engine::Transform;

RW_REGISTER_COMPONENT(PullBoatProxy);

namespace {

// The turn at the end of a leg home.
constexpr float kHomeTurn = 0.2f;
// The look toward the boat on leaving the departure point, and the turn at hook-up.
constexpr float kApproachTurn = 0.5f;
constexpr float kHookTurn = 0.1f;

}  // namespace

PullBoatProxy::PullBoatProxy() { SetUpdating(false); }

void PullBoatProxy::KeepToBoat(bool keep) {
  canRefresh = keep;
  SetUpdating(keep);
}

void PullBoatProxy::FindParts() {
  moveRotateProxy = GetComponent<RobotAutoRotateProxy>();
  if (Transform* wave = transform()->Find("wave")) fxWave = wave->gameObject();
}

void PullBoatProxy::Awake() {
  FindParts();
  modelRoot = transform()->Find("Model");
  // The berths are pooled with the scene; the handler goes only with the object.
  Send::RegisterMsg(SendType::PullUpgrade, BroadcastCallBack::Of<&PullBoatProxy::PullUpgrade>(this));
  listening = true;
}

// The flag ties the removal to a registration that really took place in Awake, and clearing it
// keeps a second call from unregistering twice.
void PullBoatProxy::OnDestroy() {
  if (listening)
    Send::UnregisterMsg(SendType::PullUpgrade, BroadcastCallBack::Of<&PullBoatProxy::PullUpgrade>(this));
  listening = false;
}

void PullBoatProxy::BindBackPoint(Transform* back, Transform* out, Transform* toBack) {
  backPoint = back;
  outPoint = out;
  toBackPoint = toBack;
  StopAutoRotate();
  state = PullBoatState::Idle;
}

void PullBoatProxy::SetBackPoint(Transform* back, Transform* out, Transform* toBack) {
  BindBackPoint(back, out, toBack);
  RefreshModel();
  ShowWave(false);
}

// Exactly one child matches a rank within range: with three models and rank 1, child 1 is shown
// and children 0 and 2 are hidden. A rank outside the child indexes hides them all.
void PullBoatProxy::RefreshModel() {
  const Transform* models = modelRoot.get();
  if (models == nullptr) return;
  const int rank = PullMgr::Instance().GetModelRank();
  for (int i = 0; i < models->childCount(); ++i) models->GetChild(i)->gameObject()->SetActive(i == rank);
}

void PullBoatProxy::PullUpgrade(const MsgArgs& args) {
  if (ArgAt<PullType>(args, 0) != PullType::Count) RefreshModel();
}

void PullBoatProxy::StopAutoRotate() {
  if (RobotAutoRotateProxy* rotator = moveRotateProxy.get()) {
    rotator->StopRotate();
    rotator->SetEnabled(false);
  }
}

void PullBoatProxy::StartRotate() {
  if (RobotAutoRotateProxy* rotator = moveRotateProxy.get()) rotator->SetEnabled(true);
}

void PullBoatProxy::ShowWave(bool shown) {
  if (engine::GameObject* wave = fxWave.get()) wave->SetActive(shown);
}

void PullBoatProxy::SetTargetBoat(LadderBoatProxy* boat) {
  ShowWave(true);
  Approach(boat);
}

// The state on entry picks the route. From MoveBack the escort turns straight for the boat from
// wherever it is, while from Idle it first sails to the departure point so that it clears its
// berth.
void PullBoatProxy::Approach(LadderBoatProxy* boat) {
  const PullBoatState from = state;
  targetBoat = boat;
  // The leg home has to end here. Left running, it would go on moving the transform against the
  // approach, and its completion would set Idle in the middle of it.
  StopMoving();
  if (RobotAutoRotateProxy* rotator = moveRotateProxy.get()) rotator->StopRotate();
  if (boat == nullptr || boat->GetPullPoint() == nullptr) return;
  if (from == PullBoatState::MoveBack) {
    state = PullBoatState::MoveToDrag;
    StartRotate();
    followTarget = boat->GetPullPoint();
    DragTo(transform()->position());
    return;
  }
  if (from != PullBoatState::Idle) return;
  const Transform* out = outPoint.get();
  if (out == nullptr) return;
  state = PullBoatState::MoveToDrag;
  StartRotate();
  const engine::Vector3 departure = out->position();
  // Each leg's duration is its distance over moveSpeed, so 10 units at speed 5 take 2 seconds.
  const float time = engine::Vector3::Distance(transform()->position(), departure) / moveSpeed;
  moveToTweener =
      engine::Tweens::Move(transform(), departure, time)
          ->SetEase(engine::Ease::Linear)
          ->OnComplete([this, departure] {
            LadderBoatProxy* target = targetBoat.get();
            // The lock boat may have finished or been pooled while the escort sailed to the
            // departure point, so the target is checked again before its tow point is used.
            if (!TargetOnItsWay()) {
              SetToBack();
              return;
            }
            followTarget = target->GetPullPoint();
            const engine::Vector3 tow = followTarget.get()->position();
            // The look point takes the escort's own height, so it turns level even when the tow
            // point lies higher or lower.
            engine::Tweens::LookAt(transform(), {tow.x, transform()->position().y, tow.z}, kApproachTurn);
            DragTo(departure);
          });
}

// The duration is fixed by the distance at the start, but the end point is read afresh at each
// step, so the escort still meets a moving boat. Starting at x 0 with the tow point at x 10, the
// tween lasts 2 seconds; if the tow point has reached x 12 at half progress, the escort stands at
// x 6. followTarget must be set before the call.
void PullBoatProxy::DragTo(engine::Vector3 from) {
  const float time = engine::Vector3::Distance(from, followTarget.get()->position()) / moveSpeed;
  // Getter and setter share this value and outlive the function, so it lives on the heap and is
  // freed with the last of them.
  auto progress = std::make_shared<float>(0.0f);
  moveToTweener = engine::Tweens::To([progress] { return *progress; },
                                     [this, progress, from](float v) {
                                       *progress = v;
                                       const Transform* tow = followTarget.get();
                                       // With the tow point gone the escort just holds its place;
                                       // FinishToDrag decides at the end of the tween what
                                       // follows.
                                       if (tow == nullptr) return;
                                       const float t = std::clamp(v, 0.0f, 1.0f);
                                       transform()->SetPosition(from + (tow->position() - from) * t);
                                     },
                                     1.0f, time)
                      ->SetEase(engine::Ease::Linear)
                      ->SetTarget(static_cast<const engine::Object*>(transform()))
                      ->OnComplete([this] { FinishToDrag(); });
}

bool PullBoatProxy::TargetOnItsWay() const {
  const LadderBoatProxy* boat = targetBoat.get();
  return boat != nullptr && boat->State() != LadderBoatState::None && boat->GetPullPoint() != nullptr;
}

// Ends the approach either hooked to the boat or sailing home. The target is tested before
// anything is attached, so the way home starts without a cable or a boat that knows this escort.
void PullBoatProxy::FinishToDrag() {
  if (moveToTweener) moveToTweener->Kill();
  moveToTweener = nullptr;
  StopAutoRotate();
  LadderBoatProxy* boat = targetBoat.get();
  // A boat taken back to the pool on the way (the world is being left) is not hooked.
  if (!TargetOnItsWay()) {
    SetToBack();
    return;
  }
  state = PullBoatState::Move;
  boat->SetPullBoat(this);
  KeepToBoat(true);
  if (engine::GameObject* cable = ObjectPool::Instance().Get("Item", "Cable", transform(), false)) {
    cable->transform()->SetLocalScale(engine::Vector3::one());
    lineProxy = cable->GetComponent<LadderLineProxy>();
    if (LadderLineProxy* line = lineProxy.get()) line->SetLine(transform(), boat->GetTowLinekPoint());
  }
  // A short approach can end while the 0.5 second look is still turning the escort, which happens
  // below 2.5 units at speed 5. The old turn is killed first so that the two don't fight over the
  // rotation, and the new one must start after the kill or it would be ended too.
  engine::Tweens::KillAll(transform());
  engine::Tweens::Rotate(transform(), boat->GetPullPoint()->eulerAngles(), kHookTurn);
}

// The multiplier goes on only while the cable is hooked, because a boat that is merely being
// approached isn't towed yet.
void PullBoatProxy::RefreshSpeed() {
  if (LadderBoatProxy* boat = targetBoat.get(); boat != nullptr && state == PullBoatState::Move)
    boat->RefreshSpeedMul();
}

void PullBoatProxy::RefreshProfit() {
  if (LadderBoatProxy* boat = targetBoat.get(); boat != nullptr && state == PullBoatState::Move)
    boat->RefreshProfitMul();
}

void PullBoatProxy::StopMoving() {
  if (moveToTweener) moveToTweener->Kill();
  moveToTweener = nullptr;
  engine::Tweens::KillAll(transform());
}

// Clearing the reference after the recycle makes a repeated call do nothing, so SetToBack and
// ResetPos can call this whether or not a cable is out.
void PullBoatProxy::DropLine() {
  if (LadderLineProxy* line = lineProxy.get()) line->Recycle();
  lineProxy = nullptr;
}

// Following is switched off before the jump to the entry, otherwise LateUpdate would put the
// escort back at the tow point. MoveBack already counts as free, so a new target can turn the
// escort round at any point of the way home.
void PullBoatProxy::SetToBack() {
  DropLine();
  ShowWave(false);
  KeepToBoat(false);
  StopAutoRotate();
  followTarget = nullptr;
  state = PullBoatState::MoveBack;
  targetBoat = nullptr;
  StopMoving();
  const Transform* entry = toBackPoint.get();
  const Transform* home = backPoint.get();
  if (entry == nullptr || home == nullptr) return;
  transform()->SetPosition(entry->position());
  transform()->SetRotation(entry->rotation());
  ShowWave(true);
  // The first leg changes x alone, so its time comes from the x distance: 15 units take 3 seconds.
  const float legX = std::fabs(home->position().x - entry->position().x) / moveSpeed;
  moveToTweener = engine::Tweens::MoveX(transform(), home->position().x, legX)
                      ->SetEase(engine::Ease::Linear)
                      ->OnComplete([this] { SailAlongZ(); });
}

// The second leg runs from the entry's z, which the first leg left untouched, so the entry still
// gives the right distance for the time.
void PullBoatProxy::SailAlongZ() {
  const Transform* entry = toBackPoint.get();
  const Transform* home = backPoint.get();
  if (entry == nullptr || home == nullptr) return;
  engine::Tweens::LookAt(transform(), home->position(), kHomeTurn);
  const float legZ = std::fabs(home->position().z - entry->position().z) / moveSpeed;
  moveToTweener = engine::Tweens::MoveZ(transform(), home->position().z, legZ)
                      ->SetEase(engine::Ease::Linear)
                      ->OnComplete([this] {
                        // Idle is set before OnBackHome, so an override already finds the escort
                        // free.
                        state = PullBoatState::Idle;
                        if (const Transform* berth = backPoint.get())
                          engine::Tweens::Rotate(transform(), berth->eulerAngles(), kHomeTurn);
                        OnBackHome();
                      });
}

void PullBoatProxy::ShowGain(double gain, double prestigeProfit) {
  engine::GameObject* text = ObjectPool::Instance().Get("Particle", "coinCount", false);
  if (text == nullptr) return;
  text->transform()->SetPosition(transform()->position() + engine::Vector3{0, 1, 0});
  if (auto* shown = text->GetComponent<GainProxy>()) shown->SetTextInner(gain, prestigeProfit, 1, true);
}

// Ends in None, which IsFree doesn't accept and Approach doesn't start from; BindBackPoint makes
// the escort available again by setting Idle.
void PullBoatProxy::ResetPos() {
  DropLine();
  KeepToBoat(false);
  StopAutoRotate();
  StopMoving();
  followTarget = nullptr;
  targetBoat = nullptr;
  state = PullBoatState::None;
  if (const Transform* home = backPoint.get()) {
    transform()->SetPosition(home->position());
    transform()->SetRotation(home->rotation());
  }
}

// Copies the position alone; the heading is left to the turn tweens and the auto-rotator.
void PullBoatProxy::LateUpdate() {
  const Transform* target = followTarget.get();
  if (target != nullptr && canRefresh) transform()->SetPosition(target->position());
}

}  // namespace rw
