/*
 * Keeps the trucks and forklifts of the current world in step with its saved levels. RefreshView
 * empties the fleet, looks up the scene's named points and spawns again; after that, broadcast
 * messages unlock, refresh, dispatch or recycle single vehicles. The spawn order matters, because
 * the handlers find a newly bought vehicle by its position in truckList or forkList. The lookups
 * tolerate missing points, so a scene without some of them just gets fewer vehicles.
 */
#include "actors/CarMgr.h"

#include <algorithm>
#include <string>

#include "actors/vehicle/ForkliftProxy.h"
#include "actors/vehicle/TruckProxy.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "facilities/factory/FactoryInfo.h"
#include "framework/ObjectPool.h"
#include "framework/Send.h"
#include "framework/ToolMgr.h"
#include "framework/Util.h"
#include "types/FactoryUpgradeType.h"
#include "world/WorldMgr.h"
#include "world/WorldViewMgr.h"

namespace rw {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;

void CarMgr::Init() {
  RefreshView();
  InitMsg();
}

void CarMgr::RefreshView() {
  // Vehicles of a scene torn down without RecycleAllPeople go back to the pool first.
  RecycleAll();
  // Ladder worlds stop here with both lists already emptied, so nothing is spawned for them.
  if (WorldMgr::Instance().GetWorldType() == WorldType::Ladder) return;
  itemGO = WorldViewMgr::Instance().GetCarGO();
  const GameObject* area = itemGO.get();
  truckLockRoot = Util::GetChildControl<Transform>(area, "Truck/LockRoot");
  truckWaitRoot = Util::GetChildControl<Transform>(area, "Truck/WaitRoot");
  truckRoot = Util::GetChildControl<Transform>(area, "Truck/TruckRoot");
  forkliftLockRoot = Util::GetChildControl<Transform>(area, "Forklift/LockRoot");
  forkliftWaitRoot = Util::GetChildControl<Transform>(area, "Forklift/WaitRoot");
  forkliftRoot = Util::GetChildControl<Transform>(area, "Forklift/ForkliftRoot");
  outPoint = Util::GetChildControl<Transform>(area, "Truck/OutPoint");
  finishPoint = Util::GetChildControl<Transform>(area, "Truck/FinishPoint");
  intoPoint = Util::GetChildControl<Transform>(area, "Truck/IntoPoint");
  truckWaitUIRoot = Util::GetChildControl<Transform>(area, "Truck/WaitUI");
  collectCameraPoint = Util::GetChildControl<Transform>(area, "CollectCameraPoint");
  unlockForkRoot = Util::GetChildControl<Transform>(area, "Forklift/UnlockRoot");
  newForkLockPoint = Util::GetChildControl<Transform>(area, "Forklift/NewLockPoint");
  InitCar();
}

// With the factory locked both lists stay empty until OnUnlockFactory fills them. The wait labels
// are hidden in either case, after the spawning, so each starts off until OnEnableTruckWaitUI
// shows it.
void CarMgr::InitCar() {
  if (WorldMgr::Instance().CheckFactoryUnlock()) {
    InitTruck();
    InitForklift();
  }
  if (const Transform* labels = truckWaitUIRoot.get()) {
    for (Transform* label : labels->children()) label->gameObject()->SetActive(false);
  }
}

// Each registration has its mirror in ClearMsg; a message added here must be added there too, or
// its callback outlives Clear.
void CarMgr::InitMsg() {
  Send::RegisterMsg(SendType::UnlockFactory, BroadcastCallBack::Of<&CarMgr::OnUnlockFactory>(this));
  Send::RegisterMsg(SendType::AddTruck, BroadcastCallBack::Of<&CarMgr::OnAddTruck>(this));
  Send::RegisterMsg(SendType::AddForklift, BroadcastCallBack::Of<&CarMgr::OnAddForklift>(this));
  Send::RegisterMsg(SendType::FactoryUpgradeSuccess,
                    BroadcastCallBack::Of<&CarMgr::OnFactoryUpgradeSuccess>(this));
  Send::RegisterMsg(SendType::CheckForkliftSubmit,
                    BroadcastCallBack::Of<&CarMgr::OnCheckForkliftSubmit>(this));
  Send::RegisterMsg(SendType::RecycleAllPeople, BroadcastCallBack::Of<&CarMgr::OnRecycleAllPeople>(this));
  Send::RegisterMsg(SendType::ChangeFinish, BroadcastCallBack::Of<&CarMgr::OnChangeFinish>(this));
  Send::RegisterMsg(SendType::EnableTruckWaitUI, BroadcastCallBack::Of<&CarMgr::OnEnableTruckWaitUI>(this));
  Send::RegisterMsg(SendType::RefreshTruckWaitTime,
                    BroadcastCallBack::Of<&CarMgr::OnRefreshTruckWaitTime>(this));
}

void CarMgr::ClearMsg() {
  Send::UnregisterMsg(SendType::UnlockFactory, BroadcastCallBack::Of<&CarMgr::OnUnlockFactory>(this));
  Send::UnregisterMsg(SendType::AddTruck, BroadcastCallBack::Of<&CarMgr::OnAddTruck>(this));
  Send::UnregisterMsg(SendType::AddForklift, BroadcastCallBack::Of<&CarMgr::OnAddForklift>(this));
  Send::UnregisterMsg(SendType::FactoryUpgradeSuccess,
                      BroadcastCallBack::Of<&CarMgr::OnFactoryUpgradeSuccess>(this));
  Send::UnregisterMsg(SendType::CheckForkliftSubmit,
                      BroadcastCallBack::Of<&CarMgr::OnCheckForkliftSubmit>(this));
  Send::UnregisterMsg(SendType::RecycleAllPeople, BroadcastCallBack::Of<&CarMgr::OnRecycleAllPeople>(this));
  Send::UnregisterMsg(SendType::ChangeFinish, BroadcastCallBack::Of<&CarMgr::OnChangeFinish>(this));
  Send::UnregisterMsg(SendType::EnableTruckWaitUI, BroadcastCallBack::Of<&CarMgr::OnEnableTruckWaitUI>(this));
  Send::UnregisterMsg(SendType::RefreshTruckWaitTime,
                      BroadcastCallBack::Of<&CarMgr::OnRefreshTruckWaitTime>(this));
}

// A missing root or an index outside the children gives the zero vector, which a caller can't tell
// from a spot at the origin.
Vector3 CarMgr::ChildPos(const Transform* root, int index) {
  if (root == nullptr || index < 0 || index >= root->childCount()) return Vector3::zero();
  return root->GetChild(index)->position();
}

// The pooled name is the kind followed by the name of the world type. Parent and spot are checked
// before the pool is asked, so a missing point takes no vehicle out of it.
GameObject* CarMgr::Spawn(const char* kind, Transform* parent, const Transform* spot) {
  if (parent == nullptr || spot == nullptr) return nullptr;
  const std::string name = kind + EnumName(WorldMgr::Instance().GetWorldType());
  GameObject* vehicle = ObjectPool::Instance().Get(FOLDER, name, parent, false);
  if (vehicle == nullptr) return nullptr;
  vehicle->transform()->SetPosition(spot->position());
  vehicle->transform()->SetEulerAngles(spot->eulerAngles());
  return vehicle;
}

// Spawns all trucks, owned or not: at level 1, truck 0 stands at its loading spot and the others
// at their parking spots. It appends without clearing, so truckList must be empty on entry.
// OnAddTruck counts on truck i sitting at position i, which holds as long as no spawn fails.
void CarMgr::InitTruck() {
  const int level = WorldMgr::Instance().GetTruckLevel();
  for (int i = 0; i < FactoryInfo::MAX_TRUCK; ++i) {
    const bool unlocked = i < level;
    const Transform* spots = unlocked ? truckWaitRoot.get() : truckLockRoot.get();
    const Transform* spot = spots != nullptr && i < spots->childCount() ? spots->GetChild(i) : nullptr;
    GameObject* vehicle = Spawn("Truck_", truckRoot.get(), spot);
    TruckProxy* truck = vehicle != nullptr ? vehicle->GetComponent<TruckProxy>() : nullptr;
    if (truck == nullptr) continue;
    truckList.emplace_back(truck);
    truck->SetData(i, unlocked);
  }
}

void CarMgr::InitForklift() {
  const int level = WorldMgr::Instance().GetForkliftLevel();
  // One more than is owned, up to the maximum: level 0 gives one locked forklift, level 2 gives
  // two owned and one locked, and at the maximum all are owned. The outer max keeps at least one
  // even for a negative level.
  const int count = std::max(1, std::min(level + 1, FactoryInfo::MAX_FORKLIFT));
  for (int i = 0; i < count; ++i) CreateForklift(i, i < level);
}

void CarMgr::CreateForklift(int index, bool isUnlock) {
  const Transform* starts = unlockForkRoot.get();
  if (starts == nullptr || starts->childCount() == 0) return;
  // An index past the last start point is logged and clamped, not refused: with four points, index
  // 5 becomes 3, and that forklift is spawned and numbered as 3.
  if (index >= starts->childCount()) {
    index = starts->childCount() - 1;
    engine::Log::Error("Out Of Index");
  }
  const Transform* spot = nullptr;
  // Owned forklifts begin at their own start point. A locked one waits at the single new-lock
  // point in Fantasy worlds and at the lock spot of its index elsewhere; without such a spot,
  // Spawn gets null and no forklift appears.
  if (isUnlock) {
    spot = starts->GetChild(index);
  } else if (WorldMgr::Instance().GetWorldType() == WorldType::Fantasy) {
    spot = newForkLockPoint.get();
  } else if (const Transform* locks = forkliftLockRoot.get();
             locks != nullptr && index < locks->childCount()) {
    spot = locks->GetChild(index);
  }
  GameObject* vehicle = Spawn("Forklift_", forkliftRoot.get(), spot);
  ForkliftProxy* forklift = vehicle != nullptr ? vehicle->GetComponent<ForkliftProxy>() : nullptr;
  if (forklift == nullptr) return;
  forkList.emplace_back(forklift);
  forklift->SetData(index, isUnlock);
}

// There are always three points; one the scene lacks is replaced by `startPos`.
std::vector<Vector3> CarMgr::GetOutRoot(Vector3 startPos) const {
  const Transform* out = outPoint.get();
  const Transform* finish = finishPoint.get();
  return {startPos, out != nullptr ? out->position() : startPos,
          finish != nullptr ? finish->position() : startPos};
}

std::vector<Vector3> CarMgr::GetIntoRoot(int index) const {
  const Vector3 w = GetTruckWaitPos(index);
  const Vector3 p = intoPoint ? intoPoint->position() : w;
  // The truck runs along z first and then along x, with a point one unit before and after the
  // corner. From p = (10, 0, 0) to w = (4, 0, 8) the points are (10, 0, 0), (10, 0, 7), (10, 0,
  // 8), (9, 0, 8) and (4, 0, 8).
  return {p, {p.x, p.y, w.z - 1}, {p.x, p.y, w.z}, {p.x - 1, p.y, w.z}, w};
}

TruckProxy* CarMgr::GetCanSubmitTuck() const {
  for (const auto& ref : truckList) {
    TruckProxy* truck = ref.get();
    if (truck != nullptr && truck->CheckCanSubmit()) return truck;
  }
  return nullptr;
}

bool CarMgr::CheckWaitCollectTruck() const {
  return std::any_of(truckList.begin(), truckList.end(),
                     [](const auto& ref) { return ref && ref->GetState() == TruckState::WaitCollect; });
}

// The lists are swapped into locals first, so the members are already empty while the vehicles are
// recycled and nothing reached from Recycle can disturb the loops. Vehicles go back last spawned
// first, and dead references are skipped. A second call finds empty lists and does nothing, as
// when RecycleAllPeople is followed by ChangeFinish.
void CarMgr::RecycleAll() {
  std::vector<engine::Ref<TruckProxy>> trucks;
  trucks.swap(truckList);
  for (auto it = trucks.rbegin(); it != trucks.rend(); ++it) {
    if (TruckProxy* truck = it->get()) truck->Recycle();
  }
  std::vector<engine::Ref<ForkliftProxy>> forklifts;
  forklifts.swap(forkList);
  for (auto it = forklifts.rbegin(); it != forklifts.rend(); ++it) {
    if (ForkliftProxy* forklift = it->get()) forklift->Recycle();
  }
}

GameObject* CarMgr::WaitUI(int index) const {
  const Transform* labels = truckWaitUIRoot.get();
  if (labels == nullptr || index < 0 || index >= labels->childCount()) return nullptr;
  return labels->GetChild(index)->gameObject();
}

// InitCar spawned nothing while the factory was locked, so both lists are filled from empty here.
void CarMgr::OnUnlockFactory(const MsgArgs&) {
  InitTruck();
  InitForklift();
}

// Reads the level after the purchase: level 2 unlocks truckList[1], which has been standing at its
// parking spot since InitTruck.
void CarMgr::OnAddTruck(const MsgArgs&) {
  const int level = WorldMgr::Instance().GetTruckLevel();
  if (level < 1 || level > static_cast<int>(truckList.size())) return;
  if (TruckProxy* truck = truckList[level - 1].get()) truck->SetUnlock();
}

void CarMgr::OnAddForklift(const MsgArgs&) {
  const int level = WorldMgr::Instance().GetForkliftLevel();
  // The next forklift on offer is added before the bought one is unlocked. At level 2, index 2 is
  // created locked, then forkList[1], locked until now, is opened. At the maximum level there is
  // no next one to create.
  if (level <= FactoryInfo::MAX_FORKLIFT - 1) CreateForklift(level, false);
  if (static_cast<int>(forkList.size()) < level) {
    engine::Log::Error("Out of list");
    return;
  }
  if (ForkliftProxy* forklift = forkList[level - 1].get()) forklift->SetUnlock();
}

void CarMgr::OnFactoryUpgradeSuccess(const MsgArgs& args) {
  switch (ArgAt<FactoryUpgradeType>(args, 0)) {
    case FactoryUpgradeType::TruckCapacity:
      for (const auto& truck : truckList) {
        if (truck) truck->RefreshData(false);
      }
      break;
    case FactoryUpgradeType::ForkliftCapacity:
      for (const auto& forklift : forkList) {
        if (forklift) forklift->RefreshData(false);
      }
      break;
    case FactoryUpgradeType::AddIncome:
      break;
  }
}

void CarMgr::OnCheckForkliftSubmit(const MsgArgs& args) {
  auto* truck = ArgAt<TruckProxy*>(args, 0);
  if (truck == nullptr) return;
  // Stops at the first forklift that is able to submit, so one request sends one forklift. If none
  // is able, the request is dropped here.
  for (const auto& ref : forkList) {
    ForkliftProxy* forklift = ref.get();
    if (forklift != nullptr && forklift->CheckCanSubmit()) {
      forklift->SetToSubmit(truck);
      return;
    }
  }
}

void CarMgr::OnRecycleAllPeople(const MsgArgs&) { RecycleAll(); }

void CarMgr::OnChangeFinish(const MsgArgs&) { RefreshView(); }

void CarMgr::OnEnableTruckWaitUI(const MsgArgs& args) {
  if (GameObject* label = WaitUI(ArgAt<int>(args, 0))) label->SetActive(ArgAt<bool>(args, 1));
}

// A label index out of range makes WaitUI return null.
void CarMgr::OnRefreshTruckWaitTime(const MsgArgs& args) {
  GameObject* label = WaitUI(ArgAt<int>(args, 0));
  if (auto* text = Util::GetChildControl<engine::Text>(label, "txtTime"))
    text->text = ToolMgr::Instance().GetTimeDesc(ArgAt<float>(args, 1), true);
}

}  // namespace rw
