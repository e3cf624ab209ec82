/*
 * Binds one world's scene object and data to the facility views, then forwards display requests to
 * the views that serve that kind of world. SetData finds named children under the scene root,
 * hands each view its child with its part of the WorldInfo, and hooks callbacks into the WorldInfo
 * through which the world asks for scenery, area and boat changes. Clear undoes all of this and
 * must run before the next SetData. Calls that differ by kind branch on IsLadder: lock worlds use
 * the ladder, scanning, pull, tower and service views, ordinary worlds the dam, dynamo, factory,
 * port and env views.
 */
#include "world/WorldView.h"

#include "engine/tween/Tweens.h"
#include "framework/ObjectPool.h"
#include "framework/Send.h"
#include "meta/GuideMgr.h"
#include "world/WorldInfo.h"

namespace rw {

using engine::GameObject;
using engine::Transform;

namespace {

// Null when the root has no child at that path, which lets SetData skip a facility that the scene
// lacks.
GameObject* ObjectAt(const Transform* root, const char* path) {
  Transform* found = root->Find(path);
  return found != nullptr ? found->gameObject() : nullptr;
}

}  // namespace

// Each view pointer is filled here and not reset later, so the methods use the views without a
// null test, even while no world is bound.
WorldView::WorldView()
    : damView(std::make_unique<DamView>()),
      ladderView(std::make_unique<LadderView>()),
      scanningView(std::make_unique<ScanningView>()),
      pullView(std::make_unique<PullView>()),
      dynamoView(std::make_unique<DynamoView>()),
      factoryView(std::make_unique<FactoryView>()),
      envView(std::make_unique<EnvView>()),
      portView(std::make_unique<PortView>()),
      treeView(std::make_unique<TreeView>()),
      fishingView(std::make_unique<FishingView>()),
      aquaticShowView(std::make_unique<AquaticShowView>()),
      towerView(std::make_unique<TowerView>()),
      serviceView(std::make_unique<ServiceView>()) {}

// An unbound view counts as an ordinary world: with info null this is false, and a call that tests
// nothing else goes to the ordinary views. Methods that read info themselves must test it first.
bool WorldView::IsLadder() const { return info != nullptr && info->GetWorldType() == WorldType::Ladder; }

// Expects a cleared view. carGO, doorTrans and overRoot are looked up only for some world types,
// so without Clear they would keep pointing into the previous scene, and the callbacks would stay
// hooked to the previous world.
void WorldView::SetData(GameObject* itemGO_, WorldInfo* info_) {
  itemGO = itemGO_;
  info = info_;
  const Transform* root = itemGO_->transform();
  const WorldType type = info->GetWorldType();
  peopleGO = ObjectAt(root, "People");
  cameraArea = root->Find("CameraArea");
  // Bound for both kinds of world, starting from the number of opened floors, the same figure
  // RefreshArea passes later.
  if (GameObject* shore = ObjectAt(root, "Shore")) treeView->SetData(shore, info->GetUnlockDamCount());
  if (type != WorldType::Ladder) carGO = ObjectAt(root, "Car");
  if (type == WorldType::Fantasy) doorTrans = root->Find("BG/Battery factory_w5/Door");
  if (type != WorldType::Ladder) {
    if (GameObject* dam = ObjectAt(root, "Dam")) damView->SetData(dam, info->damInfo.get());
    GameObject* dynamo = ObjectAt(root, "Dynamo");
    // An optional facility needs both its child in the scene and its info in the world; if either
    // is absent, its view stays unbound for this world.
    if (dynamo != nullptr && info->dynamoInfo != nullptr) dynamoView->SetData(dynamo, info->dynamoInfo.get());
    if (GameObject* port = ObjectAt(root, "Port")) portView->SetData(port, info->portInfo.get());
    GameObject* plant = ObjectAt(root, "Power plant");
    if (plant != nullptr && info->factoryInfo != nullptr)
      factoryView->SetData(plant, info->factoryInfo.get());
    GameObject* env = ObjectAt(root, "Env");
    if (env != nullptr && info->envInfo != nullptr) envView->SetData(env, info->envInfo.get());
  }
  GameObject* fishing = ObjectAt(root, "Fishing");
  if (fishing != nullptr && info->fishingInfo != nullptr)
    fishingView->SetData(fishing, info->fishingInfo.get());
  GameObject* show = ObjectAt(root, "Show");
  if (show != nullptr && info->aquaticShowInfo != nullptr) {
    aquaticShowView->SetData(show, info->aquaticShowInfo.get());
  }
  // The tower takes the same portInfo that the pier gets in an ordinary world, so one port model
  // drives both displays.
  if (type == WorldType::Ladder) {
    overRoot = root->Find("OverRoot");
    if (GameObject* dam = ObjectAt(root, "Dam")) ladderView->SetData(dam, info->damInfo.get());
    GameObject* scanning = ObjectAt(root, "Scanning");
    if (scanning != nullptr && info->scanningInfo != nullptr)
      scanningView->SetData(scanning, info->scanningInfo.get());
    GameObject* pull = ObjectAt(root, "Pull");
    if (pull != nullptr && info->pullInfo != nullptr)
      pullView->SetData(pull, info->pullInfo.get(), info->goldDolphinInUse);
    if (GameObject* tower = ObjectAt(root, "Tower")) towerView->SetData(tower, info->portInfo.get());
    GameObject* service = ObjectAt(root, "Service");
    if (service != nullptr && info->serviceInfo != nullptr)
      serviceView->SetData(service, info->serviceInfo.get());
  }
  // A pooled scene can come back with its door turned by EnableUnlockForkUI. The tween is killed
  // first, or it would go on turning the door after the reset.
  if (Transform* door = doorTrans.get()) {
    engine::Tweens::KillAll(door);
    door->SetLocalEulerAngles(engine::Vector3::zero());
  }
  // The lambdas capture this view and are filed under it, which is the key Clear uses to take them
  // out again.
  info->refreshEnvAction.Add(this, [this](bool isInit) { RefreshEnv(isInit); });
  info->refreshArea.Add(this, [this](bool isInit) { RefreshArea(isInit); });
  info->addBoatAction.Add(this, [this] { AddBoat(); });
}

void WorldView::Clear() {
  Send::SendMsg(SendType::RecycleTree);
  envView->Clear();
  damView->Clear();
  ladderView->Clear();
  scanningView->Clear();
  pullView->Clear();
  dynamoView->Clear();
  portView->Clear();
  towerView->Clear();
  serviceView->Clear();
  treeView->Clear();
  factoryView->Clear();
  fishingView->Clear();
  aquaticShowView->Clear();
  // Has to happen before info is nulled, as that pointer is the only way back to the callback
  // lists. A callback left behind would let the old world redraw a view that shows another one.
  if (info != nullptr) {
    info->refreshEnvAction.Remove(this);
    info->refreshArea.Remove(this);
    info->addBoatAction.Remove(this);
  }
  info = nullptr;
  peopleGO = nullptr;
  carGO = nullptr;
  doorTrans = nullptr;
  cameraArea = nullptr;
  overRoot = nullptr;
  // The scene goes back last, once the views have let go of its children, because the pool may
  // hand the same object out again.
  if (GameObject* world = itemGO.get()) ObjectPool::Instance().Recycle(world, true);
  itemGO = nullptr;
}

void WorldView::StartBattle() {
  if (info == nullptr) return;
  if (IsLadder()) {
    scanningView->StartBattle();
  } else if (info->factoryInfo != nullptr) {
    factoryView->StartBattle();
  }
}

// The port panel is common to both kinds of world, so it is refreshed before the lock branch
// returns early.
void WorldView::RefreshGoldUI() {
  if (PortLookView* port = PortLook()) port->Panel().RefreshUI();
  if (IsLadder()) {
    ladderView->RefreshGoldUI();
    serviceView->RefreshUI();
    pullView->Panel().GoldRefresh();
    return;
  }
  damView->RefreshGoldUI();
  dynamoView->RefreshUI();
  factoryView->GoldRefresh();
}

// Gives both kinds of world one panel type, so the port methods need no branch of their own.
// Callers must test for null, the result while unbound.
PortLookView* WorldView::PortLook() const {
  if (info == nullptr) return nullptr;
  return IsLadder() ? &towerView->Look() : &portView->Look();
}

void WorldView::RefreshPortDiamondUI() {
  if (PortLookView* port = PortLook()) port->Panel().RefreshDiamondUI();
}

void WorldView::ChangeWaitLockUI(bool isPort) {
  PortLookView* port = PortLook();
  if (isPort && port != nullptr) port->Panel().SetToWait();
  if (!isPort && !IsLadder()) factoryView->ChangeWaitLockUI();
}

void WorldView::EnablePortUpgrade() {
  if (PortLookView* port = PortLook()) port->Panel().EnableBtnUpgrade(true);
}

void WorldView::RefreshText() {
  if (!IsLadder()) dynamoView->RefreshText();
}

void WorldView::CloseDetail(int index) {
  if (IsLadder()) {
    ladderView->CloseDetail(index);
  } else {
    damView->CloseDetail(index);
  }
}

void WorldView::RefreshEnv(bool isInit) {
  if (!IsLadder()) envView->RefreshEnv(isInit);
}

void WorldView::RefreshArea(bool) {
  if (info != nullptr) treeView->RefreshArea(info->GetUnlockDamCount(), false);
}

void WorldView::RefreshSnow() { damView->RefreshSnow(); }

// The door takes 0.2 seconds to reach 0 degrees when enabled, or 125 about the y axis when not.
// Killing the running tween first keeps two quick toggles from pulling it towards different
// angles.
void WorldView::EnableUnlockForkUI(bool enable) {
  if (Transform* door = doorTrans.get()) {
    engine::Tweens::KillAll(door);
    engine::Tweens::LocalRotate(door, enable ? engine::Vector3::zero() : engine::Vector3{0, 125, 0}, 0.2f);
  }
  if (!IsLadder()) factoryView->EnableUnlockForkUI(enable);
}

// A negative wait index means no floor waits, and nothing is redrawn. With an index of 2 the tree
// view is told to update 2, while the floor view takes no index.
void WorldView::BuildUpgrade() {
  if (info == nullptr || info->GetWaitCountIndex() < 0) return;
  treeView->BuildUpgrade(info->GetWaitCountIndex());
  if (IsLadder()) {
    ladderView->BuildUpgrade();
  } else {
    damView->BuildUpgrade();
  }
}

void WorldView::UseADCar(bool enable) {
  if (info == nullptr || info->GetWaitCountIndex() < 0) return;
  treeView->UseADCar(info->GetWaitCountIndex(), enable);
}

engine::Vector3 WorldView::GetDamCameraPosByIndex(int index) const {
  return IsLadder() ? ladderView->GetDamCameraPosByIndex(index) : damView->GetDamCameraPosByIndex(index);
}

Transform* WorldView::GetGuidePoint() const {
  switch (GuideMgr::Instance().CurGuideType()) {
    case GuideType::StartGuide:
      return damView->GetFirstUnlockBtn();
    case GuideType::ClickDamTip:
      return damView->GetDetailBtn();
    default:
      return nullptr;
  }
}

void WorldView::AddBoat() {
  if (IsLadder()) {
    towerView->RefreshLevel(false);
  } else {
    portView->AddBoat();
  }
}

Transform* WorldView::GetCollectPoint() const {
  return IsLadder() ? towerView->GetCollectPoint() : portView->GetCollectPoint();
}

Transform* WorldView::GetPortCollectBtn() const {
  return IsLadder() ? towerView->GetCollectBtn() : portView->GetCollectBtn();
}

Transform* WorldView::GetPortBtnUpgrade() const {
  return IsLadder() ? towerView->GetPortBtnUpgrade() : portView->GetPortBtnUpgrade();
}

// The range test covers what GetChild would otherwise be asked for: with 3 children, 0 to 2 give a
// point, -1 and 3 give null. Ordinary worlds have no overRoot and get null too.
Transform* WorldView::GetOverPoint(int index) const {
  Transform* root = overRoot.get();
  if (root == nullptr || index < 0 || index >= root->childCount()) return nullptr;
  return root->GetChild(index);
}

}  // namespace rw
