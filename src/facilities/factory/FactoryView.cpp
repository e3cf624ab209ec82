/*
 * Connects a FactoryInfo to the scene objects that show it. SetData looks up the places under the
 * bound object, shows the present state and subscribes to the info; Clear reverses the
 * subscriptions and empties both battery roots. In between, CreateBattery starts an empty battery
 * towards the middle point, its arrival calls CreateFullBattery, and the full one is sent on with
 * the stack's root as its target. The child order under batteryRoot is the stack itself: placing
 * and taking both go by it.
 */
#include "facilities/factory/FactoryView.h"

#include "actors/items/BatteryEmptyProxy.h"
#include "actors/items/BatteryFullProxy.h"
#include "facilities/factory/FactoryInfo.h"
#include "framework/ObjectPool.h"
#include "framework/Send.h"
#include "world/WorldMgr.h"

namespace rw {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;

namespace {

GameObject* ObjectAt(const Transform* root, const char* path) {
  Transform* found = root->Find(path);
  return found != nullptr ? found->gameObject() : nullptr;
}

bool IsFantasy() { return WorldMgr::Instance().GetWorldType() == WorldType::Fantasy; }

const Vector3 kBreadEuler{0, 90, 0};

}  // namespace

void FactoryView::SetData(GameObject* itemGO_, FactoryInfo* info_) {
  itemGO = itemGO_;
  info = info_;
  const Transform* root = itemGO_->transform();
  factoryGO = ObjectAt(root, "Factory");
  boxs = ObjectAt(root, "Not built");
  batteryRoot = root->Find("Factory/Battery");
  lineBatteryRoot = root->Find("Factory/LineBattery");
  pipeRoot = root->Find("Factory/Pipe");
  createPoint = root->Find("Factory/CreatePoint");
  midPoint = root->Find("Factory/MidPoint");
  fullPoint = root->Find("Factory/FullPoint");
  finishPoint = root->Find("Factory/FinishPoint");
  cameraPoint = root->Find("CameraPoint");
  const WorldType type = WorldMgr::Instance().GetWorldType();
  emptyBattery = EmptyBatteryTemplate(type);
  // Bread has one fixed template name, while the other kinds build theirs from the world type. The
  // name for empty batteries is not used in Fantasy worlds, where CreateBattery goes straight to
  // the full one.
  fullBattery = type == WorldType::Fantasy ? BREAD : FullBatteryTemplate(type);
  factoryUI.SetData(ObjectAt(root, "UI"), info_);
  InitView();
  // Each callback is registered under this view, the key that Clear hands to Remove. A callback
  // added here needs its Remove there, or it would stay on the info after the view has let go of
  // it.
  info->unlockAction.Add(this, [this] { Unlock(); });
  info->toWaitAction.Add(this, [this] { SetToWait(); });
  info->refreshPipe.Add(this, [this] { RefreshPipe(); });
  info->createBattery.Add(this, [this] { CreateBattery(); });
  info->refreshBattery.Add(this, [this] { PlaceTopBattery(); });
  // Registered at each binding, after the fleet's spawner, which finds the new scene's parking
  // spots on the same message.
  Send::RegisterMsg(SendType::ChangeFinish, BroadcastCallBack::Of<&FactoryView::OnChangeFinish>(this));
}

void FactoryView::OnChangeFinish(const MsgArgs&) { StartBattle(); }

void FactoryView::InitView() {
  // Read once per call; a factory that opens later is shown by Unlock through unlockAction.
  const bool open = info->State() == UnlockState::Unlock;
  if (GameObject* building = factoryGO.get()) building->SetActive(open);
  if (GameObject* site = boxs.get()) site->SetActive(!open);
  if (open) RefreshPipe();
}

void FactoryView::RecycleBattery(Transform* battery) {
  GameObject* go = battery->gameObject();
  if (auto* full = go->GetComponent<BatteryFullProxy>()) {
    full->Recycle();
  } else if (auto* empty = go->GetComponent<BatteryEmptyProxy>()) {
    empty->Recycle();
  } else {
    ObjectPool::Instance().Recycle(go, true);
  }
}

void FactoryView::Clear() {
  // A null info marks the view as unbound. It is reset near the end because the Remove calls below
  // still need it.
  if (info == nullptr) return;
  for (Transform* root : {lineBatteryRoot.get(), batteryRoot.get()}) {
    if (root == nullptr) continue;
    // Going from the last index down reaches each child once, even when recycling takes it out
    // from under the root: three batteries go as 2, 1, 0.
    for (int i = root->childCount() - 1; i >= 0; --i) RecycleBattery(root->GetChild(i));
  }
  info->unlockAction.Remove(this);
  info->toWaitAction.Remove(this);
  info->refreshPipe.Remove(this);
  info->createBattery.Remove(this);
  info->refreshBattery.Remove(this);
  Send::UnregisterMsg(SendType::ChangeFinish, BroadcastCallBack::Of<&FactoryView::OnChangeFinish>(this));
  factoryUI.Clear();
  info = nullptr;
  itemGO = nullptr;
}

void FactoryView::RefreshPipe() {
  Transform* pipes = pipeRoot.get();
  if (pipes == nullptr) return;
  const int running = WorldMgr::Instance().GetUnlockDynamoCount();
  // With 2 generators running and 5 pipes, pipes 0 and 1 show and 2 to 4 are hidden. More
  // generators than pipes simply shows them all.
  for (int i = 0; i < pipes->childCount(); ++i) pipes->GetChild(i)->gameObject()->SetActive(i < running);
}

void FactoryView::Unlock() {
  if (GameObject* building = factoryGO.get()) building->SetActive(true);
  if (GameObject* site = boxs.get()) site->SetActive(false);
  RefreshPipe();
  // Sent last, so that whoever handles it finds the building shown and its pipes set.
  Send::SendMsg(SendType::UnlockFactory);
}

void FactoryView::SetToWait() {
  if (const Transform* point = cameraPoint.get()) {
    Send::SendMsg(SendType::CameraFocusArea, {point->position(), false, true});
  }
}

GameObject* FactoryView::TakeBattery(const std::string& name, const Transform* point, Vector3 euler,
                                     float scale) {
  // Checked before the pool is asked, so no battery is taken out that could not be placed.
  if (!lineBatteryRoot || point == nullptr) return nullptr;
  GameObject* battery = ObjectPool::Instance().Get(BATTERY_FOLDER, name, lineBatteryRoot.get(), false);
  if (battery == nullptr) return nullptr;
  Transform* t = battery->transform();
  t->SetPosition(point->position());
  t->SetEulerAngles(euler);
  t->SetLocalScale(Vector3::one() * scale);
  return battery;
}

void FactoryView::StartFull(GameObject* battery) {
  if (battery == nullptr) return;
  if (auto* full = battery->GetComponent<BatteryFullProxy>())
    full->StartMove(finishPoint.get(), batteryRoot.get());
}

void FactoryView::CreateBattery() {
  if (IsFantasy()) {
    // Bread skips the empty stage: it starts at the full point, turned 90 degrees about y and at
    // full size, where batteries are scaled to 0.75.
    StartFull(TakeBattery(fullBattery, fullPoint.get(), kBreadEuler, 1));
    return;
  }
  GameObject* battery = TakeBattery(emptyBattery, createPoint.get(), Vector3::zero(), BATTERY_SCALE);
  if (battery == nullptr || !midPoint) return;
  if (auto* empty = battery->GetComponent<BatteryEmptyProxy>()) {
    // The full battery is taken only when the empty one arrives, so the two stages of the line
    // never start together for one battery.
    empty->StartMove(midPoint.get(), [this] { CreateFullBattery(); });
  }
}

void FactoryView::CreateFullBattery() {
  // CreateBattery has already put the bread on the line, so a call here in a Fantasy world must
  // not add another.
  if (IsFantasy()) return;
  StartFull(TakeBattery(fullBattery, fullPoint.get(), Vector3::zero(), BATTERY_SCALE));
}

void FactoryView::PlaceBattery(Transform* battery, int slot, bool bread) const {
  // The position is local, so slots are counted from the stack's root wherever the factory stands.
  battery->SetLocalPosition(info->GetPos(slot));
  if (bread) battery->SetLocalEulerAngles(kBreadEuler);
}

void FactoryView::RefreshBattery() {
  Transform* stack = batteryRoot.get();
  if (stack == nullptr || info == nullptr) return;
  const bool bread = IsFantasy();
  for (int i = 0; i < stack->childCount(); ++i) PlaceBattery(stack->GetChild(i), i, bread);
}

void FactoryView::PlaceTopBattery() {
  Transform* stack = batteryRoot.get();
  if (stack == nullptr || info == nullptr || stack->childCount() == 0) return;
  // The slot equals the child index: with 5 batteries stacked, the newest is child 4 and takes
  // slot 4.
  const int top = stack->childCount() - 1;
  PlaceBattery(stack->GetChild(top), top, IsFantasy());
}

Transform* FactoryView::GetTakeBattery() const {
  const Transform* stack = batteryRoot.get();
  if (stack == nullptr || stack->childCount() == 0) return nullptr;
  // The battery stays in the stack until the caller moves it out; asking again before that gives
  // the same one.
  return stack->GetChild(stack->childCount() - 1);
}

}  // namespace rw
