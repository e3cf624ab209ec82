/*
 * Takes a boat through its lane as a state machine in which most states are a tween: SwitchState
 * stops the running tweens and starts the new state's work, and the tween's end leads to the next
 * step. Where the boat waits for a door, the next switch comes from outside. Past the last gate it
 * sails away directly or by way of the service berth, and both ways end in LeaveScene and the
 * pool. SetData must come first, because the states use the lane view without checking it.
 */
#include "actors/boats/LadderBoatProxy.h"

#include <algorithm>
#include <string>

#include "actors/boats/PullBoatProxy.h"
#include "actors/items/GainProxy.h"
#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "facilities/lock/LadderBoatInfo.h"
#include "facilities/lock/LadderBoatViewMgr.h"
#include "facilities/lock/LadderItemView.h"
#include "facilities/lock/PullMgr.h"
#include "facilities/lock/ScanningInfo.h"
#include "facilities/lock/ServiceInfo.h"
#include "framework/ObjectPool.h"
#include "framework/Send.h"
#include "framework/ToolMgr.h"
#include "framework/refdata/RefLadderBoat.h"
#include "meta/ADMgr.h"
#include "world/WorldInfo.h"
#include "world/WorldMgr.h"
#include "world/WorldViewMgr.h"

namespace rw {

using engine::Ease;
using engine::Transform;
using engine::Tweens;
using engine::Vector3;

namespace {

// The shortest a move out of the lock may take, so that a boat already there still arrives.
constexpr float kMinMoveTime = 0.01f;
// The longest the boat takes to turn toward the point where it leaves the world.
constexpr float kMaxOverTurnTime = 3;
// How long the boat takes to turn away from the service berth.
constexpr float kServiceOverTurnTime = 4;
// Samples of the curves to and from the service berth.
constexpr int kCurveSamples = 30;
// How far before its lane's line point the boat slows to its entry speed, and how far the curve to
// the service berth runs on before turning.
constexpr float kLeadDistance = 1;
constexpr float kTurnDistance = 2;

// Null when there is no current world or that world has no scanning info.
ScanningInfo* CurScanning() {
  WorldInfo* world = WorldMgr::Instance().curWorld;
  return world != nullptr ? world->scanningInfo.get() : nullptr;
}

}  // namespace

// The curve leaves along z and arrives along x. From x 0, z 0 to a dock at x -10, z 10 the control
// points are (0, 0), (0, 8), (0, 10), (-2, 10) and (-10, 10).
std::vector<Vector3> LadderBoatProxy::ServicePath(Vector3 p, const Transform& dock) {
  const Vector3 t{dock.position().x, p.y, dock.position().z};
  return ToolMgr::Instance().NRankBezier(
      {p, {p.x, p.y, t.z - kTurnDistance}, {p.x, p.y, t.z}, {p.x - kTurnDistance, p.y, t.z}, t},
      kCurveSamples);
}

// Adds up the straight pieces between samples: 6 units at speed 1.5 take 4 s. Fewer than two
// points, or no speed, give the minimum time.
float LadderBoatProxy::PathTime(const std::vector<Vector3>& points, float speed) {
  float length = 0;
  for (size_t i = 1; i < points.size(); ++i) length += Vector3::Distance(points[i - 1], points[i]);
  return std::max(MoveTime(length, speed), kMinMoveTime);
}

// A missing wave, outline or money point leaves its reference empty, and the methods that use it
// then skip their effect.
void LadderBoatProxy::Awake() {
  Transform* root = transform();
  linePoint = root->Find("LinePoint");
  pullPoint = root->Find("TowPoint");
  towLinkPoint = root->Find("TowLinkPoint");
  moneyPoint = root->Find("MoneyPoint");
  if (Transform* wave = root->Find("wave"))
    waveFX = wave->gameObject()->GetComponent<engine::ParticleSystem>();
  if (Transform* outline = root->Find("Outline")) outlineGO = outline->gameObject();
}

void LadderBoatProxy::SetData(int index_, LadderBoatInfo* info_, LadderItemView* view_) {
  index = index_;
  info = info_;
  view = view_;
  dragSpeed = view_->GetDragSpeed();
  if (engine::GameObject* outline = outlineGO.get()) outline->SetActive(false);
  // SwitchState ignores the state it is already in, so a pooled boat starts only because Recycle
  // put it back to None.
  SwitchState(LadderBoatState::MoveInto);
  // Sent last, when lane view and state are set: an escort that answers ends up in SetPullBoat,
  // which needs the view.
  Send::SendMsg(SendType::CheckPullBoat, {this});
}

void LadderBoatProxy::StopMove() {
  if (moveTweener) moveTweener->Kill();
  if (rotateTweener) rotateTweener->Kill();
  moveTweener = nullptr;
  rotateTweener = nullptr;
}

void LadderBoatProxy::PlayWave(bool play) {
  engine::ParticleSystem* wave = waveFX.get();
  if (wave == nullptr) return;
  if (play) {
    wave->Play();
  } else {
    wave->Stop();
  }
}

// The world pose is kept, so the next move starts where the boat stands and no parent carries it
// along.
void LadderBoatProxy::Detach() { transform()->SetParent(nullptr, true); }

void LadderBoatProxy::SwitchState(LadderBoatState s) {
  if (s == state) return;
  // Stopped first, so that the end of an old tween cannot start a step of the state being left.
  StopMove();
  // Stored before the work starts: a missing point can lead through LeaveScene to Recycle, which
  // sets None, and storing it later would undo that.
  state = s;
  switch (s) {
    case LadderBoatState::None:
      break;
    case LadderBoatState::MoveInto:
      PlayWave(true);
      moveIntoStep = MoveIntoStep::Mid;
      RunMoveIntoStep();
      break;
    case LadderBoatState::WaitDoor:
      moveIntoStep = MoveIntoStep::None;
      PlayWave(false);
      view->OpenFirstDoor();
      break;
    case LadderBoatState::MoveNext:
      MoveNext();
      break;
    case LadderBoatState::WaitCloseDoor:
      PlayWave(false);
      // False while the boat is still inside the lock; OutArrived and ServiceArrived pass true
      // once it is out.
      view->CloseDoor(transform(), false);
      break;
    case LadderBoatState::MoveOut:
      MoveOut();
      break;
    case LadderBoatState::MoveOver:
      MoveOver();
      break;
    case LadderBoatState::MoveToService:
      MoveToService();
      break;
    case LadderBoatState::MoveServiceOver:
      MoveServiceOver();
      break;
  }
}

void LadderBoatProxy::RunMoveIntoStep() {
  // RefreshSpeedMul also calls this in the middle of a sub-step, so the running tween has to go
  // before a new one starts from the boat's present position.
  if (moveTweener) moveTweener->Kill();
  moveTweener = nullptr;
  const Transform* lanePoint = view->GetLinePoint();
  const Transform* enterPoint = view->GetEnterPoint();
  if (lanePoint == nullptr || enterPoint == nullptr) {
    LostPoint(lanePoint == nullptr ? "LinePoint" : "EnterPoint");
    return;
  }
  switch (moveIntoStep) {
    case MoveIntoStep::None:
      break;
    case MoveIntoStep::Mid:
      // With the lane's line point at z 10, the boat sails at 1.5 to z 9, covers the last unit at
      // 0.5 in 2 s, and then goes on to the enter point at the lane's drag speed.
      MoveAlongZ(lanePoint->position().z - kLeadDistance, outSpeed, &LadderBoatProxy::MidArrived);
      break;
    case MoveIntoStep::Line:
      MoveAlongZ(lanePoint->position().z, inSpeed, &LadderBoatProxy::LineArrived);
      break;
    case MoveIntoStep::Enter:
      MoveAlongZ(enterPoint->position().z, dragSpeed, &LadderBoatProxy::EnterArrived);
      break;
  }
}

void LadderBoatProxy::MoveAlongZ(float z, float speed, void (LadderBoatProxy::*arrived)()) {
  // The time comes from the distance still left, so a sub-step restarted halfway runs at the new
  // speed for the rest.
  const float time = MoveTime(std::abs(z - transform()->position().z), speed);
  moveTweener = Tweens::MoveZ(transform(), z, time)->SetEase(Ease::Linear)->OnComplete([this, arrived] {
    // Cleared before the arrival step, which may start a new tween or call StopMove; neither
    // should touch the one now ending.
    moveTweener = nullptr;
    (this->*arrived)();
  });
}

void LadderBoatProxy::MidArrived() {
  moveIntoStep = MoveIntoStep::Line;
  RunMoveIntoStep();
}

void LadderBoatProxy::LineArrived() {
  view->SetLine(linePoint.get());
  moveIntoStep = MoveIntoStep::Enter;
  RunMoveIntoStep();
}

void LadderBoatProxy::EnterArrived() {
  moveIntoStep = MoveIntoStep::None;
  SwitchState(LadderBoatState::WaitDoor);
}

// A boat can come here once for each chamber. SwitchState would ignore a repeated MoveNext, but
// StepArrived puts WaitCloseDoor in between.
void LadderBoatProxy::MoveNext() {
  PlayWave(true);
  Detach();
  const Transform* stepPoint = view->GetStepPoint();
  if (stepPoint == nullptr) {
    LostPoint("BoatPoint");
    return;
  }
  MoveAlongZ(stepPoint->position().z, dragSpeed, &LadderBoatProxy::StepArrived);
}

void LadderBoatProxy::StepArrived() { SwitchState(LadderBoatState::WaitCloseDoor); }

void LadderBoatProxy::CheckMoveOut() {
  // A successful try has already reserved the berth, so the boat must really go there; LeaveScene
  // or Recycle gives it back.
  SwitchState(TryOccupyService() ? LadderBoatState::MoveToService : LadderBoatState::MoveOut);
}

bool LadderBoatProxy::TryOccupyService() {
  if (index != 0) return false;
  WorldInfo* world = WorldMgr::Instance().curWorld;
  ServiceInfo* service = world != nullptr ? world->serviceInfo.get() : nullptr;
  if (service == nullptr || service->isOccupied || service->GetUnlockServiceCount() < 1) return false;
  // The flag is set before the boat sets off, so no other boat can take the berth while this one
  // is on its way. useServiceInfo marks this boat as the holder.
  service->isOccupied = true;
  useServiceInfo = service;
  return true;
}

void LadderBoatProxy::ReleaseService() {
  // Only the holder frees the berth. LeaveScene and Recycle both call this, and the second call
  // finds nothing to do.
  if (useServiceInfo == nullptr) return;
  useServiceInfo->isOccupied = false;
  useServiceInfo = nullptr;
}

void LadderBoatProxy::ChangeScanningState(bool isStart) {
  const ScanningInfo* scanning = CurScanning();
  // A lane whose scanner is not unlocked shows no outline and sends no message.
  if (scanning == nullptr || !scanning->IsScannerUnlock(index)) return;
  if (engine::GameObject* outline = outlineGO.get()) outline->SetActive(isStart);
  Send::SendMsg(SendType::ChangeScanningState, {index, isStart});
}

void LadderBoatProxy::MoveOut() {
  PlayWave(true);
  Detach();
  if (pullBoat != nullptr) pullBoat->StartRotate();
  const Transform* out = view->GetOutPoint();
  if (out == nullptr) {
    LostPoint("OutPoint");
    return;
  }
  ChangeScanningState(true);
  Transform* self = transform();
  moveTarget = {out->position().x, self->position().y, out->position().z};
  const float time =
      std::max(MoveTime(Vector3::Distance(self->position(), moveTarget), outSpeed), kMinMoveTime);
  // The turn shares the move's duration, so the boat reaches the out point already facing its way.
  rotateTweener = Tweens::Rotate(self, out->eulerAngles(), time)->SetEase(Ease::Linear);
  moveTweener = Tweens::Move(self, moveTarget, time)->SetEase(Ease::Linear)->OnComplete([this] {
    moveTweener = nullptr;
    OutArrived();
  });
}

void LadderBoatProxy::OutArrived() {
  // Scanning is ended before its gain is asked for, and SwitchState comes last because it starts
  // the next move.
  ChangeScanningState(false);
  Send::SendMsg(SendType::TryGetScanningGain, {index});
  view->CloseDoor(transform(), true);
  SwitchState(LadderBoatState::MoveOver);
}

void LadderBoatProxy::MoveOver() {
  const Transform* over = WorldViewMgr::Instance().GetOverPoint(view->GetOverIndex());
  if (over == nullptr) {
    LostPoint("OverPoint");
    return;
  }
  Transform* self = transform();
  moveTarget = {over->position().x, self->position().y, over->position().z};
  const float time =
      std::max(MoveTime(Vector3::Distance(self->position(), moveTarget), outSpeed), kMinMoveTime);
  // The turn ends with the move or after 3 s, whichever is sooner: 9 units at 1.5 take 6 s with 3
  // s of turning, while 3 units take 2 s for both.
  rotateTweener = Tweens::LookAt(self, moveTarget, std::min(time, kMaxOverTurnTime))->SetEase(Ease::Linear);
  moveTweener = Tweens::Move(self, moveTarget, time)->SetEase(Ease::Linear)->OnComplete([this] {
    moveTweener = nullptr;
    if (rotateTweener) rotateTweener->Kill();
    rotateTweener = nullptr;
    LeaveScene();
  });
}

// The caller must set moveTarget first, as the boat is snapped to it on arrival, and points must
// hold at least the starting sample. The returned time lets MoveToService spread its turn over the
// whole curve.
float LadderBoatProxy::FollowPath(const std::vector<Vector3>& points, void (LadderBoatProxy::*arrived)()) {
  const float time = PathTime(points, outSpeed);
  // The path tween starts where the boat stands, which is the curve's first sample.
  std::vector<Vector3> waypoints(points.begin() + 1, points.end());
  moveTweener = Tweens::Path(transform(), std::move(waypoints), time, engine::PathType::CatmullRom)
                    ->SetEase(Ease::Linear)
                    ->OnComplete([this, arrived] {
                      moveTweener = nullptr;
                      // A turn may be set to last longer than the path, so it is ended here before
                      // the arrival step runs.
                      if (rotateTweener) rotateTweener->Kill();
                      rotateTweener = nullptr;
                      transform()->SetPosition(moveTarget);
                      (this->*arrived)();
                    });
  return time;
}

void LadderBoatProxy::MoveToService() {
  PlayWave(true);
  Detach();
  if (pullBoat != nullptr) pullBoat->StartRotate();
  const Transform* dock = WorldViewMgr::Instance().GetServiceBoatPoint();
  if (dock == nullptr) {
    // CheckMoveOut reserved the berth before this state; LostPoint frees it again through
    // LeaveScene.
    LostPoint("BoatPoint");
    return;
  }
  ChangeScanningState(true);
  const Vector3 p = transform()->position();
  moveTarget = {dock->position().x, p.y, dock->position().z};
  dockEuler = dock->eulerAngles();
  const std::vector<Vector3> curve = ServicePath(p, *dock);
  const float time = FollowPath(curve, &LadderBoatProxy::ServiceArrived);
  rotateTweener = Tweens::Rotate(transform(), dockEuler, time)->SetEase(Ease::Linear);
}

// The stay is a tween that changes nothing and serves as a timer. Kept in moveTweener and tied to
// the transform, it is killed with the boat's other tweens if the boat is recycled during its
// stay.
void LadderBoatProxy::ServiceArrived() {
  ChangeScanningState(false);
  Send::SendMsg(SendType::TryGetScanningGain, {index});
  // FollowPath has just killed the turn, so the final heading is set outright.
  transform()->SetEulerAngles(dockEuler);
  view->CloseDoor(transform(), true);
  Send::SendMsg(SendType::AddServicePeopleCount);
  // The stay is counted in real time: the game's time scale does not lengthen it.
  moveTweener = Tweens::To([] { return 0.0f; }, [](float) {}, 1, SCANNING_STAY_TIME)
                    ->SetUpdate(true)
                    ->SetTarget(static_cast<const engine::Object*>(transform()))
                    ->OnComplete([this] {
                      moveTweener = nullptr;
                      SwitchState(LadderBoatState::MoveServiceOver);
                    });
}

void LadderBoatProxy::MoveServiceOver() {
  const Transform* over = WorldViewMgr::Instance().GetOverPoint(view->GetOverIndex());
  if (over == nullptr) {
    LostPoint("OverPoint");
    return;
  }
  const Vector3 p = transform()->position();
  moveTarget = {over->position().x, p.y, over->position().z};
  // The middle control point has the target's x and the berth's z, so the boat first sails out
  // along x and then bends along z. From x -10, z 10 to x 0, z 40 it lies at x 0, z 10.
  const std::vector<Vector3> curve =
      ToolMgr::Instance().NRankBezier({p, {moveTarget.x, p.y, p.z}, moveTarget}, kCurveSamples);
  FollowPath(curve, &LadderBoatProxy::LeaveScene);
  // This turn takes 4 s whatever the length of the curve; on a shorter curve FollowPath cuts it
  // off at the end.
  rotateTweener = Tweens::LookAt(transform(), moveTarget, kServiceOverTurnTime)->SetEase(Ease::Linear);
}

// The berth stays taken until here, so lane 0 cannot send another boat to it while this one is
// still sailing off.
void LadderBoatProxy::LeaveScene() {
  ReleaseService();
  if (pullBoat != nullptr) pullBoat->SetToBack();
  // Cleared so that Recycle does not send the escort home a second time.
  pullBoat = nullptr;
  // The scheduler is told before Recycle wipes the boat's lane index and info.
  LadderBoatViewMgr::Instance().RemoveBoat(this);
  Recycle();
}

void LadderBoatProxy::LostPoint(const char* point) {
  // The message needs the lane index, which Recycle sets to -1. After this call the boat has no
  // view any more, so callers must return at once.
  engine::Log::Error(std::string("Lock boat of lane ") + std::to_string(index) + " has no " + point +
                     " to sail to");
  LeaveScene();
}

// Valid only between SetData and Recycle, because the speed refresh reads the lane view.
void LadderBoatProxy::SetPullBoat(PullBoatProxy* boat) {
  pullBoat = boat;
  RefreshSpeedMul();
  RefreshProfitMul();
}

void LadderBoatProxy::RefreshSpeedMul() {
  const int world = WorldMgr::Instance().CurWorldID();
  // Speeds are worked out from the defaults and the lane's own value, so repeated refreshes do not
  // pile up: a multiplier of 2 gives 3 outside and 1 on entry, however often this runs.
  speedMul = static_cast<float>(PullMgr::Instance().GetValue(world, PullType::Speed));
  outSpeed = defaultOutSpeed * speedMul;
  inSpeed = defaultInSpeed * speedMul;
  dragSpeed = view->GetDragSpeed() * speedMul;
  view->RefreshDragSpeed(speedMul);
  // Only the entry is restarted at the new speed; a move in any other state keeps the duration it
  // started with.
  if (state == LadderBoatState::MoveInto) RunMoveIntoStep();
}

void LadderBoatProxy::RefreshProfitMul() {
  // The value is a full multiplier, and taking off 1 leaves the escort's extra share: 1.5 becomes
  // 0.5.
  profitMul = PullMgr::Instance().GetValue(WorldMgr::Instance().CurWorldID(), PullType::Profit) - 1;
}

void LadderBoatProxy::ShowGain(double prestigeProfit, double gain) {
  const Transform* point = moneyPoint.get();
  if (point == nullptr || info == nullptr) return;
  engine::GameObject* text = ObjectPool::Instance().Get("Particle", "coinCount", false);
  if (text == nullptr) return;
  text->transform()->SetPosition(point->position());
  // With a gain of 100, doubling on, ExtraGain 0.2 and profitMul 0.5, the boat shows 100 * 2 * 1.2
  // = 240 and the escort 0.5 * 2 * 100 = 100. ExtraGain does not count in the escort's share.
  const double doubleMul = ADMgr::Instance().doubleInUse ? 2 : 1;
  if (auto* gainText = text->GetComponent<GainProxy>())
    gainText->SetTextInner(gain * doubleMul * (1 + info->refLadderBoat->ExtraGain), prestigeProfit, 1, true);
  if (pullBoat != nullptr && profitMul > 0) pullBoat->ShowGain(profitMul * doubleMul * gain, prestigeProfit);
}

void LadderBoatProxy::Recycle() {
  ReleaseService();
  profitMul = 0;
  speedMul = 1;
  // Taken back on its way (the world is being left): its escort goes home.
  if (pullBoat != nullptr) pullBoat->SetToBack();
  pullBoat = nullptr;
  moveIntoStep = MoveIntoStep::None;
  // Set directly rather than through SwitchState; the tweens are stopped separately below.
  state = LadderBoatState::None;
  info = nullptr;
  view = nullptr;
  index = -1;
  StopMove();
  // Also ends tweens on this transform that the two held pointers do not cover, so none goes on
  // moving a pooled boat.
  Tweens::KillAll(transform());
  PlayWave(false);
  if (engine::GameObject* outline = outlineGO.get()) outline->SetActive(false);
  // Comes last, when the boat holds no lane, escort or berth and can be handed out again.
  ObjectPool::Instance().Recycle(gameObject(), true);
}

RW_REGISTER_COMPONENT(LadderBoatProxy);

}  // namespace rw
