// The factory fleet of the current world: the spawner of its trucks and forklifts.
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "framework/BroadcastCallBack.h"
#include "framework/Singleton.h"

namespace rw {

class ForkliftProxy;
class TruckProxy;

// Finds the named points of the world's vehicle area ("Car") whenever a scene is ready and, while
// the factory is open, spawns the three trucks (the owned ones at their loading spots, the others
// at their parking spots) and every owned forklift plus, below six, the next one to buy, locked.
// Vehicles are never saved: they start again from the saved levels. Lock worlds have no fleet.
class CarMgr : public Singleton<CarMgr> {
 public:
  static constexpr const char* FOLDER = "Truck";

  void Init();
  void Clear() { ClearMsg(); }
  void RefreshView();
  void InitCar();
  void InitMsg();
  void ClearMsg();

  void InitTruck();
  void InitForklift();
  void CreateForklift(int index, bool isUnlock);

  engine::Vector3 GetTruckLockPos(int index) const { return ChildPos(truckLockRoot.get(), index); }
  engine::Vector3 GetTruckWaitPos(int index) const { return ChildPos(truckWaitRoot.get(), index); }
  engine::Vector3 GetForkliftLockPos(int index) const { return ChildPos(forkliftLockRoot.get(), index); }
  engine::Vector3 GetWaitTakePos(int index) const { return ChildPos(forkliftWaitRoot.get(), index); }
  engine::Vector3 GetForkliftWaitPos(int index) const { return ChildPos(forkliftWaitRoot.get(), index); }
  // The control points of a truck's exit curve from `startPos`.
  std::vector<engine::Vector3> GetOutRoot(engine::Vector3 startPos) const;
  // The five points of truck `index`'s way back from the into point to its loading spot.
  std::vector<engine::Vector3> GetIntoRoot(int index) const;
  // The first truck, by index, waiting for a load that no forklift claimed; none when there is none.
  TruckProxy* GetCanSubmitTuck() const;
  // Some truck waits for the player's tap.
  bool CheckWaitCollectTruck() const;
  engine::Transform* GetIntoPoint() const { return intoPoint.get(); }
  engine::Transform* GetTruckWaitPoint() const { return truckWaitRoot.get(); }
  engine::Transform* GetCollectCameraPoint() const { return collectCameraPoint.get(); }

  engine::Ref<engine::GameObject> itemGO;
  engine::Ref<engine::Transform> truckLockRoot;
  // Child i: the loading spot of truck i; none while the world has no vehicle area.
  engine::Ref<engine::Transform> truckWaitRoot;
  engine::Ref<engine::Transform> truckRoot;
  engine::Ref<engine::Transform> forkliftLockRoot;
  engine::Ref<engine::Transform> forkliftWaitRoot;
  engine::Ref<engine::Transform> forkliftRoot;
  engine::Ref<engine::Transform> outPoint;
  engine::Ref<engine::Transform> finishPoint;
  engine::Ref<engine::Transform> intoPoint;
  engine::Ref<engine::Transform> truckWaitUIRoot;
  // The camera point of the collect area; none while the world has no vehicle area.
  engine::Ref<engine::Transform> collectCameraPoint;
  engine::Ref<engine::Transform> unlockForkRoot;
  engine::Ref<engine::Transform> newForkLockPoint;
  std::vector<engine::Ref<TruckProxy>> truckList;
  std::vector<engine::Ref<ForkliftProxy>> forkList;

 private:
  static engine::Vector3 ChildPos(const engine::Transform* root, int index);
  // Takes a vehicle of `kind` ("Truck_", "Forklift_") for the current world's kind from the pool,
  // under `parent`, posed like `spot`.
  static engine::GameObject* Spawn(const char* kind, engine::Transform* parent,
                                   const engine::Transform* spot);
  void RecycleAll();
  engine::GameObject* WaitUI(int index) const;

  void OnUnlockFactory(const MsgArgs& args);
  void OnAddTruck(const MsgArgs& args);
  void OnAddForklift(const MsgArgs& args);
  // [FactoryUpgradeType]
  void OnFactoryUpgradeSuccess(const MsgArgs& args);
  // [TruckProxy* the truck waiting for a load]
  void OnCheckForkliftSubmit(const MsgArgs& args);
  void OnRecycleAllPeople(const MsgArgs& args);
  void OnChangeFinish(const MsgArgs& args);
  // [int truck index, bool show]
  void OnEnableTruckWaitUI(const MsgArgs& args);
  // [int truck index, float seconds left]
  void OnRefreshTruckWaitTime(const MsgArgs& args);
};

}  // namespace rw
