/*
 * Takes a truck through its round: it waits for a load, drives out, stays away for a while,
 * returns with money, waits for a tap, plays the collecting and waits for a load again. Forklifts
 * call AddOffset when a battery leaves the fork and RefreshBattery when it lands; the first closes
 * a full load, the second sends the truck off. The truck is moved by tweens, whose completion
 * callbacks fire the triggers that advance the machine. Awake has to run before SetData, as it
 * builds the machine and finds the child objects.
 */
#include "actors/vehicle/TruckProxy.h"

#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>
#include <utility>

#include "actors/CarMgr.h"
#include "actors/RobotAutoRotateProxy.h"
#include "actors/TriggerProxy.h"
#include "actors/items/GainProxy.h"
#include "actors/items/ItemFlyProxy.h"
#include "engine/core/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "facilities/factory/FactoryUpgradeMgr.h"
#include "framework/CurrencyMgr.h"
#include "framework/ObjectPool.h"
#include "framework/Send.h"
#include "framework/SoundMgr.h"
#include "framework/ToolMgr.h"
#include "meta/ADMgr.h"
#include "meta/CEOMgr.h"
#include "meta/GuideMgr.h"
#include "types/FactoryUpgradeType.h"
#include "world/WorldMgr.h"

namespace rw {

using engine::GameObject;
using engine::Transform;
using engine::Tweens;
using engine::Vector3;

RW_REGISTER_COMPONENT(TruckProxy);

namespace {

using Id = TruckState;
using Trigger = FSMTrigger;

// The heading at the loading spot; MovePath also turns the truck to it at the end of the way out.
const Vector3 kLoadingEuler{0, -90, 0};

// A missing child gives null instead of failing, so a template may lack the part and the users of
// the result test for it.
GameObject* ObjectAt(const Transform* root, const char* path) {
  Transform* found = root->Find(path);
  return found != nullptr ? found->gameObject() : nullptr;
}

engine::Animator* AnimatorAt(const Transform* root, const char* path) {
  GameObject* found = ObjectAt(root, path);
  return found != nullptr ? found->GetComponent<engine::Animator>() : nullptr;
}

// A battery whose flight has not ended, its landing included.
bool InFlight(const Transform& battery) {
  const auto* fly = battery.gameObject()->GetComponent<ItemFlyProxy>();
  return fly != nullptr && fly->flyTweener && fly->flyTweener->IsActive();
}

// Includes the stretch from the start to the first sample: from 0 with samples at 3 and 7 on one
// line it gives 3 + 4 = 7.
float PathLength(const std::vector<Vector3>& samples, Vector3 from) {
  float length = 0;
  for (const Vector3& point : samples) {
    length += Vector3::Distance(from, point);
    from = point;
  }
  return length;
}

}  // namespace

// rotateProxy is added when the template lacks it, so the rest of the class uses it without a null
// test. The tap handler is registered under this object as key, and OnDestroy removes it by the
// same key.
void TruckProxy::Awake() {
  const Transform* root = transform();
  batteryRoot = root->Find("Battery");
  submitPoint = root->Find("SubmitPoint");
  dollar = root->Find("Dollar");
  if (GameObject* trigger = ObjectAt(root, "Trigger")) collectTrigger = trigger->GetComponent<TriggerProxy>();
  gainPoint = root->Find("MoneyPoint");
  moneyUI = ObjectAt(root, "Truck money");
  colloctTip = ObjectAt(root, "ClickTip");
  horseAnim = AnimatorAt(root, "Horse");
  carAnim = AnimatorAt(root, "carriage");
  rotateProxy = GetComponent<RobotAutoRotateProxy>();
  if (rotateProxy == nullptr) rotateProxy = gameObject()->AddComponent<RobotAutoRotateProxy>();
  rotateProxy->StopAndDisable();
  if (WorldMgr::Instance().GetWorldType() == WorldType::Fantasy) turnDis = 0.5f;
  BuildMachine();
  fsm.SetStartState(Id::Lock);
  fsm.Start();
  if (TriggerProxy* relay = collectTrigger.get()) relay->clickAction.Add(this, [this] { OnCollectClick(); });
}

void TruckProxy::OnDestroy() {
  if (TriggerProxy* relay = collectTrigger.get()) relay->clickAction.Remove(this);
}

void TruckProxy::BuildMachine() {
  fsm.AddState(Id::Lock);
  fsm.AddState(
      Id::LockToWait, [this](auto&) { DriveToWait(); }, {}, [this](auto&) { EnableRun(false); });
  // Each load starts from zero counts, and the claim left by the last forklift is lifted. The
  // message comes last, when the truck is ready to be chosen.
  fsm.AddState(Id::Wait, [this](auto&) {
    curCount = 0;
    offsetCount = 0;
    canUse = true;
    Send::SendMsg(SendType::CheckForkliftSubmit, {this});
  });
  fsm.AddState(Id::GetFinish);
  // The batteries are pooled only at the end of the way out, so the load stays visible during the
  // drive.
  fsm.AddState(Id::DriveOut, [this](auto&) {
    EnableRun(true);
    MovePath(CarMgr::Instance().GetOutRoot(transform()->position()), [this] {
      moveFlag = 0;
      RecycleBattery();
      fsm.Fire(Trigger::Truck_WaitTime);
    });
  });
  auto away = std::make_unique<Timer>(
      [this](Timer&) {
        Send::SendMsg(SendType::EnableTruckWaitUI, {truckIndex, true});
        RefreshWaitTime();
      },
      Timer::Action{},
      [this](Timer&) {
        Send::SendMsg(SendType::EnableTruckWaitUI, {truckIndex, false});
      });
  // Two timers share the state: the first ends the absence after OUT_DURATION, the second keeps
  // the displayed countdown current meanwhile.
  away->SetList(
      {{[this] { fsm.Fire(Trigger::Truck_Into); }, [] { return OUT_DURATION; }, false, TimerEnum::Truck_Wait},
       {[this] { RefreshWaitTime(); }, [] { return REFRESH_DURATION; }, true, TimerEnum::Truck_RefreshTime}});
  waitTimeState = &fsm.AddState(Id::WaitTime, std::move(away));
  fsm.AddState(
      Id::DriveInto, [this](auto&) { StartDriveInto(); }, {}, [this](auto&) { EnableRun(false); });
  // collectFlag is the index of the next money layer to hide, so it goes back to 0 before Collect
  // can start. The label shows TripGain, the same formula the tap pays out by.
  fsm.AddState(
      Id::WaitCollect,
      [this](auto&) {
        collectFlag = 0;
        SetTapTarget(true);
        if (GameObject* label = moneyUI.get()) {
          if (auto* text = label->transform()->Find("TextEfficiency"))
            if (auto* txtMoney = text->gameObject()->GetComponent<engine::Text>())
              txtMoney->text = ToolMgr::Instance().ACNum(TripGain(), false, 3);
          label->SetActive(true);
        }
        Send::SendMsg(SendType::RefreshFactoryTip);
      },
      {},
      [this](auto&) {
        SetTapTarget(false);
        SetShown(moneyUI, false);
      });
  // Only the money layers vanish in this state; the coins were already credited by the tap in
  // OnCollectClick.
  auto collect = std::make_unique<Timer>();
  collect->SetList(
      {{[this] { CollectOnce(); }, [this] { return collectDuration; }, true, TimerEnum::Truck_Collect}});
  fsm.AddState(Id::Collect, std::move(collect));

  fsm.AddEventTransition(Trigger::Truck_UnlockMove, Id::Lock, Id::LockToWait);
  fsm.AddEventTransition(Trigger::Truck_Unlock, Id::Lock, Id::Wait);
  fsm.AddEventTransition(Trigger::Truck_Wait, Id::LockToWait, Id::Wait);
  // GetFinish means that enough batteries are on board or in the air. It is left by Truck_Out when
  // the last one lands, or by Truck_Wait when RefreshData reopens the load.
  fsm.AddEventTransition(Trigger::Truck_GetFinish, Id::Wait, Id::GetFinish);
  fsm.AddEventTransition(Trigger::Truck_Wait, Id::GetFinish, Id::Wait);
  fsm.AddEventTransition(Trigger::Truck_Out, Id::GetFinish, Id::DriveOut);
  fsm.AddEventTransition(Trigger::Truck_WaitTime, Id::DriveOut, Id::WaitTime);
  fsm.AddEventTransition(Trigger::Truck_Into, Id::WaitTime, Id::DriveInto);
  fsm.AddEventTransition(Trigger::Truck_WaitCollect, Id::DriveInto, Id::WaitCollect);
  fsm.AddEventTransition(Trigger::Truck_Collect, Id::WaitCollect, Id::Collect);
  fsm.AddEventTransition(Trigger::Truck_CollectFinish, Id::Collect, Id::Wait);
}

// canScale is the gate for the load bounce: after CheckScale closes it, the time is added up here
// until scaleCD has passed. The state field is a copy taken after the step; decisions in this
// class use GetState.
void TruckProxy::Update() {
  fsm.Step();
  if (!canScale) {
    scaleTimer += engine::Time::deltaTime;
    if (scaleTimer >= scaleCD) {
      scaleTimer = 0;
      canScale = true;
    }
  }
  state = fsm.ActiveStateId();
}

// The visuals are reset first because the object may come from the pool. The capacity is read
// before the unlock trigger, since Wait offers the truck to forklifts and AddOffset compares with
// maxCapacity.
void TruckProxy::SetData(int index, bool isUnlock) {
  truckIndex = index;
  SetShown(moneyUI, false);
  SetTapTarget(false);
  if (Transform* cash = dollar.get()) cash->gameObject()->SetActive(false);
  RefreshData(true);
  SetShown(colloctTip, false);
  rotateProxy->StopAndDisable();
  EnableRun(false);
  if (isUnlock) fsm.Fire(Trigger::Truck_Unlock);
}

// A truck that was full under the old capacity goes back to Wait, where the counts start again
// from zero. Trucks in other states just use the new value from then on.
void TruckProxy::RefreshData(bool isInit) {
  maxCapacity = static_cast<int>(FactoryUpgradeMgr::Instance().GetValue(FactoryUpgradeType::TruckCapacity));
  if (!isInit && GetState() == Id::GetFinish) fsm.Fire(Trigger::Truck_Wait);
}

void TruckProxy::SetUnlock() { fsm.Fire(Trigger::Truck_UnlockMove); }

// Without a submit point the forklift is sent to the truck's own position.
Vector3 TruckProxy::GetSubmitPos() const {
  const Transform* point = submitPoint.get();
  return point != nullptr ? point->position() : transform()->position();
}

// Counts a battery that is on its way. With capacity 10, 7 landed and 2 flying, this call makes 3
// flying and the sum reaches 10: the load is closed and fullAction lets the forklift look for
// another truck. The truck itself leaves later, from RefreshBattery.
void TruckProxy::AddOffset(const std::function<void()>& fullAction) {
  ++offsetCount;
  if (curCount + offsetCount >= maxCapacity) {
    fsm.Fire(Trigger::Truck_GetFinish);
    if (fullAction) fullAction();
  }
}

// Turns one flying battery into a landed one and sends the truck off when the load is complete and
// nothing is in the air.
void TruckProxy::RefreshBattery() {
  --offsetCount;
  ++curCount;
  CheckScale();
  const bool bread = WorldMgr::Instance().GetWorldType() == WorldType::Fantasy;
  if (Transform* load = batteryRoot.get()) {
    // Slots come from the child index, not from curCount. settledCount marks the leading run of
    // landed batteries, which need no more placing; it stops at the first one still flying, so
    // that one and those after it are placed again on the next landing.
    const int count = load->childCount();
    // The ones in the air are laid out too: they take their slot's scale and turn on the way.
    for (int i = settledCount; i < count; ++i) PlaceBattery(load->GetChild(i), i, bread);
    while (settledCount < count && !InFlight(*load->GetChild(settledCount))) ++settledCount;
  }
  // Batteries that were in the air when a capacity upgrade restarted the load land on counts cleared
  // in between and take the reservation below zero: that still means nothing is in the air.
  if (offsetCount <= 0 && curCount >= maxCapacity) fsm.Fire(Trigger::Truck_Out);
}

// Fills layer by layer. Bread has 18 to a layer in rows of two: slot 41 gives r = 5, so column 1,
// row 2, layer 2. Batteries have 40 to a layer in rows of four: slot 47 gives r = 7, so column 3,
// row 1, layer 1, with rows growing toward negative z.
void TruckProxy::PlaceBattery(Transform* battery, int slot, bool bread) {
  battery->SetLocalScale(Vector3::one() * kBatteryScale);
  if (bread) {
    const int r = slot % 18;
    battery->SetLocalPosition({BREAD_X * static_cast<float>(r % 2), BREAD_Y * static_cast<float>(slot / 18),
                               BREAD_Z * static_cast<float>(r / 2)});
    battery->SetLocalEulerAngles({0, 90, 0});
  } else {
    const int r = slot % 40;
    battery->SetLocalPosition({BATTERY_DIS * static_cast<float>(r % 4),
                               BATTERY_Y_DIS * static_cast<float>(slot / 40),
                               -BATTERY_DIS * static_cast<float>(r / 4)});
    battery->SetLocalEulerAngles(Vector3::zero());
  }
}

// Shows a floating income text at the money point and credits nothing. Without that point or a
// pooled text it does nothing.
void TruckProxy::SetBatteryGain(double gain) {
  const Transform* point = gainPoint.get();
  if (point == nullptr) return;
  if (GameObject* text = ObjectPool::Instance().Get("Particle", "coinCount", false)) {
    text->transform()->SetPosition(point->position());
    if (auto* shown = text->GetComponent<GainProxy>()) shown->SetText(gain, 1, 0.5f);
  }
}

// Pays for the full capacity, not for the batteries counted: income 10, capacity 20 and an
// addition of 0.5 give 10 * 20 * 1.5 = 300.
double TruckProxy::TripGain() const {
  const float bonus = 1.0f + CEOMgr::Instance().GetTypeAddition(CEOSkillType::FactoryProfits);
  return FactoryUpgradeMgr::Instance().GetValue(FactoryUpgradeType::AddIncome) * maxCapacity *
         static_cast<double>(bonus);
}

void TruckProxy::OnCollectClick() {
  // The tap target shows only while the truck waits; a second tap of the same frame finds it
  // collecting already.
  if (GetState() != Id::WaitCollect) return;
  SoundMgr::Instance().PlaySound("ResourceCollect", 1, SoundVolumType::Small);
  GuideMgr::Instance().SetCanTipCollect(false);
  SetShown(colloctTip, false);
  // The gain is computed once, before the trigger, so the credited sum and the text start from the
  // same figure.
  const double gain = TripGain();
  CurrencyMgr::Instance().AddCoin(ADMgr::Instance().doubleInUse ? gain * 2 : gain);
  SetBatteryGain(gain);
  fsm.Fire(Trigger::Truck_Collect);
}

// Each tick hides one layer, at the same index in every visible stack. The first stack's layer
// count sets the number of rounds: with 5 layers, ticks one to five hide indices 0 to 4 and the
// sixth fires Truck_CollectFinish. Missing or empty money ends the state on the first tick.
void TruckProxy::CollectOnce() {
  const Transform* cash = dollar.get();
  if (cash == nullptr || cash->childCount() == 0 || collectFlag >= cash->GetChild(0)->childCount()) {
    fsm.Fire(Trigger::Truck_CollectFinish);
    return;
  }
  for (const Transform* stack : cash->children()) {
    // Stacks switched off by StartDriveInto are skipped, as are stacks with fewer layers than the
    // first.
    if (!stack->gameObject()->activeSelf() || collectFlag >= stack->childCount()) continue;
    Transform* layer = stack->GetChild(collectFlag);
    layer->gameObject()->SetActive(false);
    if (GameObject* fx = ObjectPool::Instance().Get("Particle", "Gold coin car", false))
      fx->transform()->SetPosition(layer->position());
  }
  ++collectFlag;
}

// settledCount must drop to 0 together with the children; otherwise the next load's first slots
// would pass as already placed. The loop counts down so that indices stay valid if a recycled item
// leaves the parent.
void TruckProxy::RecycleBattery() {
  settledCount = 0;
  Transform* load = batteryRoot.get();
  if (load == nullptr) return;
  for (int i = load->childCount() - 1; i >= 0; --i) {
    GameObject* item = load->GetChild(i)->gameObject();
    if (auto* fly = item->GetComponent<ItemFlyProxy>()) {
      fly->Recycle();
    } else {
      ObjectPool::Instance().Recycle(item, true);
    }
  }
}

// The machine is reset without its exit actions, so the tap area and the money label that
// WaitCollect would hide are hidden here. The scale is set back to one because killing the tweens
// can cut a bounce short.
void TruckProxy::Recycle() {
  RecycleBattery();
  fsm.ResetTo(Id::Lock);
  state = Id::Lock;
  SetShown(colloctTip, false);
  canUse = true;
  Tweens::KillAll(transform());
  scaleTweener = nullptr;
  transform()->SetLocalScale(Vector3::one());
  rotateProxy->StopAndDisable();
  curCount = 0;
  offsetCount = 0;
  moveFlag = 0;
  collectFlag = 0;
  if (Transform* cash = dollar.get()) cash->gameObject()->SetActive(false);
  SetTapTarget(false);
  SetShown(moneyUI, false);
  ObjectPool::Instance().Recycle(gameObject(), true);
}

// The horse speed is ramped from its current value while the carriage animator switches at once.
// The lambdas hold a Ref, since the animator may be gone before the ramp ends. Naming the
// transform as target lets KillAll in Recycle stop the ramp as well.
void TruckProxy::EnableRun(bool enable) {
  engine::Animator* horse = horseAnim.get();
  engine::Animator* carriage = carAnim.get();
  if (horse == nullptr || carriage == nullptr) return;
  engine::Ref<engine::Animator> runner(horse);
  Tweens::To([runner] { return runner ? runner->GetFloat("Speed_f") : 0.0f; },
             [runner](float speed) {
               if (runner) runner->SetFloat("Speed_f", speed);
             },
             enable ? kHorseRunSpeed : 0.0f, kRunSeconds)
      ->SetEase(engine::Ease::Linear)
      ->SetTarget(transform());
  carriage->SetEnabled(enable);
}

// Drives along z to a point turnDis beyond the waiting spot, then turns in from there. From z = 10
// to a spot at z = 2 with turnDis 0.5, the first leg is 7.5 units, which takes 2.5 seconds at
// speed 3.
void TruckProxy::DriveToWait() {
  EnableRun(true);
  const Vector3 wait = CarMgr::Instance().GetTruckWaitPos(truckIndex);
  const float turnZ = wait.z + turnDis;
  const float straight = std::fabs(turnZ - transform()->position().z) / moveSpeed;
  Tweens::MoveZ(transform(), turnZ, straight)->SetEase(engine::Ease::Linear)->OnComplete([this, wait] {
    TurnInTo(wait, [this] { fsm.Fire(Trigger::Truck_Wait); });
  });
}

// Turn and move get the same duration, so the truck reaches its heading just as it reaches the end
// point. Only the move calls `then`.
void TruckProxy::TurnInTo(Vector3 end, std::function<void()> then) {
  const float seconds = Vector3::Distance(transform()->position(), end) / moveSpeed;
  Tweens::Rotate(transform(), kLoadingEuler, seconds)->SetEase(engine::Ease::Linear);
  Tweens::Move(transform(), end, seconds)->SetEase(engine::Ease::Linear)->OnComplete(std::move(then));
}

// Layers hidden by the last collecting are shown again, and the number of visible stacks follows
// CheckTruckMoneyRank. The truck then jumps to the entry point, and the route starts from there.
void TruckProxy::StartDriveInto() {
  EnableRun(true);
  if (Transform* cash = dollar.get()) {
    cash->gameObject()->SetActive(true);
    const int shown = FactoryUpgradeMgr::Instance().CheckTruckMoneyRank();
    for (int i = 0; i < cash->childCount(); ++i) {
      Transform* stack = cash->GetChild(i);
      stack->gameObject()->SetActive(i < shown);
      for (Transform* layer : stack->children()) layer->gameObject()->SetActive(true);
    }
  }
  if (const Transform* into = CarMgr::Instance().GetIntoPoint()) transform()->SetPosition(into->position());
  transform()->SetEulerAngles(Vector3::zero());
  MoveIntoPath(CarMgr::Instance().GetIntoRoot(truckIndex), [this] {
    moveFlag = 0;
    if (GuideMgr::Instance().CanTipCollect()) SetShown(colloctTip, true);
    fsm.Fire(Trigger::Truck_WaitCollect);
  });
}

// The duration comes from the sampled length, so the average speed is moveSpeed whatever the
// curve. rotateProxy runs only along the curve and is stopped before `then`, which may start a
// Rotate tween of its own.
void TruckProxy::FollowCurve(const std::vector<Vector3>& samples, std::function<void()> then) {
  const float seconds = PathLength(samples, transform()->position()) / moveSpeed;
  rotateProxy->SetEnabled(true);
  Tweens::Path(transform(), samples, seconds)
      ->OnWaypointChange([this](int) { ++moveFlag; })
      ->SetEase(engine::Ease::Linear)
      ->OnComplete([this, then = std::move(then)] {
        rotateProxy->StopAndDisable();
        then();
      });
}

void TruckProxy::MovePath(const std::vector<Vector3>& points, std::function<void()> then) {
  FollowCurve(ToolMgr::Instance().NRankBezier(points, kCurveSamples), [this, then = std::move(then)] {
    Tweens::Rotate(transform(), kLoadingEuler, FINISH_ROTATE_DURATION)
        ->SetEase(engine::Ease::Linear)
        ->OnComplete(then);
  });
}

// The route needs at least five points; with fewer it returns without starting a tween or calling
// `then`. The truck drives straight to points[1], follows a curve shaped by points 1 to 3 and
// turns in to points[4]; points[0] is not used.
void TruckProxy::MoveIntoPath(const std::vector<Vector3>& points, std::function<void()> then) {
  if (points.size() < 5) return;
  const std::vector<Vector3> curve =
      ToolMgr::Instance().NRankBezier({points[1], points[2], points[3]}, kCurveSamples);
  const Vector3 first = points[1];
  const Vector3 last = points[4];
  SetRotationToDirection(first - transform()->position());
  const float seconds = Vector3::Distance(transform()->position(), first) / moveSpeed;
  Tweens::Move(transform(), first, seconds)
      ->SetEase(engine::Ease::Linear)
      ->OnComplete([this, curve, last, then = std::move(then)]() mutable {
        FollowCurve(curve,
                    [this, last, then = std::move(then)]() mutable { TurnInTo(last, std::move(then)); });
      });
}

// Height is ignored, and a direction too short to define a heading leaves the rotation unchanged.
// The argument order x, z measures the angle from the z axis: straight along z gives 0 degrees,
// along x gives 90.
void TruckProxy::SetRotationToDirection(Vector3 direction) {
  direction.y = 0;
  if (direction.sqrMagnitude() <= MIN_PATH_DIR_SQR_MAGNITUDE) return;
  const float heading = std::atan2(direction.x, direction.z) * engine::kRad2Deg;
  transform()->SetEulerAngles({0, ToolMgr::Instance().FixAngle(heading), 0});
}

// Sends the time left, not the time passed: at progress 0.25, three quarters of OUT_DURATION
// remain.
void TruckProxy::RefreshWaitTime() {
  if (GetState() != Id::WaitTime || waitTimeState == nullptr) return;
  const float progress = waitTimeState->GetProgress(TimerEnum::Truck_Wait);
  Send::SendMsg(SendType::RefreshTruckWaitTime, {truckIndex, OUT_DURATION - progress * OUT_DURATION});
}

// Batteries land faster than a bounce should repeat, so calls are ignored until Update reopens the
// gate. A bounce still running is killed first, so that two tweens do not pull at the same scale.
void TruckProxy::CheckScale() {
  if (!canScale) return;
  canScale = false;
  if (scaleTweener) scaleTweener->Kill();
  scaleTweener = Tweens::Scale(transform(), kBounceScale, kBounceSeconds)->OnComplete([this] {
    scaleTweener =
        Tweens::Scale(transform(), 1, kBounceSeconds)->OnComplete([this] { scaleTweener = nullptr; });
  });
}

void TruckProxy::SetTapTarget(bool show) {
  if (TriggerProxy* relay = collectTrigger.get()) relay->gameObject()->SetActive(show);
}

void TruckProxy::SetShown(const engine::Ref<GameObject>& object, bool show) {
  if (GameObject* shown = object.get()) shown->SetActive(show);
}

// Absent keys keep the values the fields already have.
void TruckProxy::Deserialize(const nlohmann::json& fields) {
  moveSpeed = fields.value("moveSpeed", moveSpeed);
  collectDuration = fields.value("collectDuration", collectDuration);
  scaleCD = fields.value("scaleCD", scaleCD);
}

}  // namespace rw
