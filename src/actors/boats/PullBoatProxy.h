// A tow boat of a lock world's harbour: it lies at its berth wearing the model of the fleet's rank,
// sails out to escort a lock boat on a cable, and comes back along two straight legs.
#pragma once

#include "actors/boats/PullBoatState.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"
#include "framework/BroadcastCallBack.h"

namespace rw {

class LadderBoatProxy;
class LadderLineProxy;
class RobotAutoRotateProxy;

class PullBoatProxy : public engine::Behaviour {
 public:
  static constexpr float moveSpeed = 5;

  PullBoatProxy();
  void Awake() override;
  void OnDestroy() override;
  void LateUpdate() override;

  // The berth binds its tow boat: it lies still at its mooring.
  virtual void SetBackPoint(engine::Transform* back, engine::Transform* out, engine::Transform* toBack);
  // The harbour gives it a lock boat to escort: from its berth it sails out first, on its way back
  // it heads straight for the boat; it hooks on at the boat's tow point.
  virtual void SetTargetBoat(LadderBoatProxy* boat);
  // The lock boat has left: the escort drops its cable and sails home from the harbour's entry.
  virtual void SetToBack();

  // Model child i is shown exactly when i is the fleet's rank.
  void RefreshModel();
  // A tow upgrade: the escorted boat takes the new multiplier.
  void RefreshSpeed();
  void RefreshProfit();
  // The escorted boat turns with its motion from here on.
  void StartRotate();
  // A gain text one unit above the escort.
  void ShowGain(double gain, double prestigeProfit);
  // The world is left: back at the mooring at once, cable dropped, everything stopped.
  void ResetPos();

  // Free to take a lock boat: lying at its berth or on its way back.
  bool IsFree() const { return state == PullBoatState::Idle || state == PullBoatState::MoveBack; }
  LadderBoatProxy* TargetBoat() const { return targetBoat.get(); }
  LadderLineProxy* Line() const { return lineProxy.get(); }

  PullBoatState state = PullBoatState::None;

 protected:
  // The auto-rotator and "wave".
  void FindParts();
  // The points stored, the auto-rotator stopped and off, Idle.
  void BindBackPoint(engine::Transform* back, engine::Transform* out, engine::Transform* toBack);
  void StopAutoRotate();
  // Steps of the approach after the wave: from where the escort is toward the boat.
  void Approach(LadderBoatProxy* boat);
  virtual void ShowWave(bool shown);
  // The return is over and the escort lies at its mooring.
  virtual void OnBackHome() {}

  engine::Ref<engine::Transform> backPoint;
  engine::Ref<engine::Transform> outPoint;
  engine::Ref<engine::Transform> toBackPoint;
  engine::Ref<LadderBoatProxy> targetBoat;
  engine::Ref<engine::Transform> followTarget;
  bool canRefresh = false;
  engine::TweenPtr moveToTweener;
  engine::Ref<LadderLineProxy> lineProxy;
  engine::Ref<RobotAutoRotateProxy> moveRotateProxy;
  engine::Ref<engine::Transform> modelRoot;
  engine::Ref<engine::GameObject> fxWave;

 private:
  void PullUpgrade(const MsgArgs& args);
  // Hooked on, the escort keeps to its boat's tow point each late step; else it sleeps out of the
  // frame's turns.
  void KeepToBoat(bool keep);
  void StopMoving();
  void DropLine();
  void SailAlongZ();
  // A value tween from `from` to the boat's live tow point; hooks on at its end.
  void DragTo(engine::Vector3 from);
  void FinishToDrag();
  // The escorted boat is still on its passage.
  bool TargetOnItsWay() const;

  bool listening = false;
};

}  // namespace rw
