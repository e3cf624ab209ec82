// A factory truck (a horse cart in Fantasy worlds): loaded by forklifts at its spot, away for two
// minutes when full, back with cash that a tap pays into the wallet.
#pragma once

#include <functional>
#include <vector>

#include "actors/states/FSMTrigger.h"
#include "actors/states/TimerState.h"
#include "actors/vehicle/TruckState.h"
#include "engine/anim/Animator.h"
#include "engine/core/Math.h"
#include "engine/fsm/StateMachine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"

namespace rw {

class RobotAutoRotateProxy;
class TriggerProxy;

// On the pooled templates "Truck_" + world kind (folder "Truck"), spawned by CarMgr, one per truck
// index whatever the fleet owned. Its drives are tweens along the points CarMgr gives; the
// auto-rotator turns it along the curved ones. Only a truck waiting to be collected pays, once.
class TruckProxy : public engine::Behaviour {
 public:
  using Machine = engine::fsm::StateMachine<TruckState, FSMTrigger>;
  using Timer = TimerState<TruckState, FSMTrigger>;

  static constexpr float OUT_DURATION = 120;
  static constexpr float REFRESH_DURATION = 1;
  static constexpr float FINISH_ROTATE_DURATION = 0.1f;
  static constexpr float MIN_PATH_DIR_SQR_MAGNITUDE = 0.0001f;
  static constexpr float BATTERY_DIS = 0.09f;
  static constexpr float BATTERY_Y_DIS = 0.15f;
  static constexpr float BREAD_X = 0.165f;
  static constexpr float BREAD_Y = 0.03f;
  static constexpr float BREAD_Z = -0.09f;
  static constexpr int kCurveSamples = 25;
  static constexpr float kBatteryScale = 0.75f;
  static constexpr float kBounceScale = 1.2f;
  static constexpr float kBounceSeconds = 0.1f;
  static constexpr float kRunSeconds = 0.2f;
  static constexpr float kHorseRunSpeed = 0.5f;

  int truckIndex = 0;
  int maxCapacity = 0;
  int curCount = 0;
  int offsetCount = 0;
  bool canUse = true;
  float moveSpeed = 1;
  float turnDis = 1.5f;
  float collectDuration = 0.1f;
  int collectFlag = 0;
  float scaleCD = 0.2f;
  bool canScale = true;
  float scaleTimer = 0;
  engine::TweenPtr scaleTweener;
  int moveFlag = 0;
  engine::Ref<engine::Transform> batteryRoot;
  engine::Ref<engine::Transform> submitPoint;
  engine::Ref<engine::Transform> dollar;
  engine::Ref<TriggerProxy> collectTrigger;
  engine::Ref<engine::Transform> gainPoint;
  engine::Ref<engine::GameObject> moneyUI;
  engine::Ref<engine::GameObject> colloctTip;
  RobotAutoRotateProxy* rotateProxy = nullptr;
  engine::Ref<engine::Animator> horseAnim;
  engine::Ref<engine::Animator> carAnim;
  Machine fsm;
  // The active state, refreshed every frame for inspection.
  TruckState state = TruckState::Lock;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  void Deserialize(const nlohmann::json& fields) override;

  void SetData(int index, bool isUnlock);
  void RefreshData(bool isInit);
  void SetUnlock();
  bool CheckCanSubmit() const { return GetState() == TruckState::Wait && canUse; }
  void SetCanUse(bool enable) { canUse = enable; }
  engine::Vector3 GetSubmitPos() const;
  TruckState GetState() const { return fsm.ActiveStateId(); }
  engine::Transform* BatteryRoot() const { return batteryRoot.get(); }
  // A forklift unloads one battery: one more slot is reserved; `fullAction` runs when that fills it.
  void AddOffset(const std::function<void()>& fullAction);
  // A battery landed in the truck.
  void RefreshBattery();
  void SetBatteryGain(double gain);
  // The player's tap: pays the trip while the truck waits to be collected, else nothing.
  void OnCollectClick();
  void RecycleBattery();
  void Recycle();
  void EnableRun(bool enable);
  // What one trip pays: the income per battery times the capacity times the CEO factory bonus.
  double TripGain() const;

 private:
  void BuildMachine();
  void DriveToWait();
  void StartDriveInto();
  void MovePath(const std::vector<engine::Vector3>& points, std::function<void()> then);
  void MoveIntoPath(const std::vector<engine::Vector3>& points, std::function<void()> then);
  // Follows `samples` as a linear path at the truck's speed with the auto-rotator on.
  void FollowCurve(const std::vector<engine::Vector3>& samples, std::function<void()> then);
  // Turns to face -x while it drives to `end`, both over the time that distance takes.
  void TurnInTo(engine::Vector3 end, std::function<void()> then);
  void SetRotationToDirection(engine::Vector3 direction);
  void RefreshWaitTime();
  void CollectOnce();
  void CheckScale();
  void SetTapTarget(bool show);
  void SetShown(const engine::Ref<engine::GameObject>& object, bool show);
  static void PlaceBattery(engine::Transform* battery, int slot, bool bread);

  Timer* waitTimeState = nullptr;
  // The leading batteries of the load that had landed when it was last laid out, so that they stand
  // at their slots; batteries join the load as they take off and leave it only all together.
  int settledCount = 0;
};

}  // namespace rw
