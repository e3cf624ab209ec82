// One lock boat passing through its lane: in, up the chambers, out past the scanner, and away.
#pragma once

#include <vector>

#include "actors/boats/LadderBoatState.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"

namespace rw {

class LadderBoatInfo;
class LadderItemView;
class PullBoatProxy;
class ServiceInfo;

// Launched by LadderBoatViewMgr from pool folder "Boat". Every move is a tween; the boat's steps
// chain through the tweens' ends and through the lane's messages, relayed by the scheduler. An
// escort that reaches it raises its speeds and its profit; without one it keeps its default speeds.
class LadderBoatProxy : public engine::Behaviour {
 public:
  static constexpr float SCANNING_STAY_TIME = 3;
  static constexpr float defaultOutSpeed = 1.5f;
  static constexpr float defaultInSpeed = 0.5f;

  // The curve from `from` to the service berth at `dock` (the boat's height kept), and the seconds a
  // boat takes along a curve at `speed`: its length over the speed, but at least a hundredth.
  static std::vector<engine::Vector3> ServicePath(engine::Vector3 from, const engine::Transform& dock);
  static float PathTime(const std::vector<engine::Vector3>& points, float speed);
  // Seconds to cover `distance` at `speed`; a boat without speed arrives at once rather than never.
  static float MoveTime(float distance, float speed) { return speed > 0 ? distance / speed : 0; }

  void Awake() override;

  // From the scheduler, right after the boat was placed at its lane's launch point.
  void SetData(int index, LadderBoatInfo* info, LadderItemView* view);
  // Does nothing when `s` is the current state.
  void SwitchState(LadderBoatState s);
  // The last gate is open: to the service berth when it can be taken, else out of the lock.
  void CheckMoveOut();
  // Lane 0 only, when the world's service berth is free and some station is open.
  bool TryOccupyService();
  void ReleaseService();

  // The escort, once it has reached the boat.
  void SetPullBoat(PullBoatProxy* boat);
  void RefreshSpeedMul();
  void RefreshProfitMul();
  // The lane's upgrade reaches the boat and changes nothing.
  void RefreshDragSpeed() {}
  engine::Transform* GetPullPoint() const { return pullPoint.get(); }
  engine::Transform* GetTowLinekPoint() const { return towLinkPoint.get(); }
  engine::Transform* GetLinePoint() const { return linePoint.get(); }

  // A lane payout: the floating text over the boat.
  void ShowGain(double prestigeProfit, double gain);
  void Recycle();

  int Index() const { return index; }
  LadderBoatInfo* Info() const { return info; }
  LadderBoatState State() const { return state; }
  double ProfitMul() const { return profitMul; }
  PullBoatProxy* PullBoat() const { return pullBoat; }
  ServiceInfo* UseServiceInfo() const { return useServiceInfo; }
  MoveIntoStep CurMoveIntoStep() const { return moveIntoStep; }

  float outSpeed = defaultOutSpeed;
  float inSpeed = defaultInSpeed;
  float dragSpeed = 0.75f;
  float speedMul = 1;

 private:
  void StopMove();
  void PlayWave(bool play);
  void Detach();
  // Starts the entry's current sub-step from where the boat is, at the speed of that sub-step.
  void RunMoveIntoStep();
  void MoveAlongZ(float z, float speed, void (LadderBoatProxy::*arrived)());
  void MidArrived();
  void LineArrived();
  void EnterArrived();
  void StepArrived();
  void MoveNext();
  void MoveOut();
  void OutArrived();
  void MoveOver();
  void MoveToService();
  void ServiceArrived();
  void MoveServiceOver();
  // At the end of the way out: the berth is freed, the scheduler forgets the boat, back to the pool.
  void LeaveScene();
  // The boat was sent to a point its lane or the world does not have.
  void LostPoint(const char* point);
  void ChangeScanningState(bool isStart);
  // Follows `points` as a Catmull-Rom path at the open-water speed; returns the path's duration.
  float FollowPath(const std::vector<engine::Vector3>& points, void (LadderBoatProxy::*arrived)());

  int index = -1;
  LadderBoatInfo* info = nullptr;
  LadderItemView* view = nullptr;
  LadderBoatState state = LadderBoatState::None;
  double profitMul = 0;
  MoveIntoStep moveIntoStep = MoveIntoStep::None;
  PullBoatProxy* pullBoat = nullptr;
  ServiceInfo* useServiceInfo = nullptr;
  engine::Ref<engine::Transform> linePoint;
  engine::Ref<engine::Transform> pullPoint;
  engine::Ref<engine::Transform> towLinkPoint;
  engine::Ref<engine::Transform> moneyPoint;
  engine::Ref<engine::ParticleSystem> waveFX;
  engine::Ref<engine::GameObject> outlineGO;
  engine::TweenPtr moveTweener;
  engine::TweenPtr rotateTweener;
  // Where the current move ends, so that the boat can be snapped there on arrival.
  engine::Vector3 moveTarget;
  engine::Vector3 dockEuler;
};

}  // namespace rw
