#pragma once

#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "world/BuildItemType.h"

namespace rw {

class CutCarProxy;
class ResourceProxy;
class ResourceStone;
class ResourceTree;
class SandMachineProxy;

// One shore area: the trees, rocks and sand digger that serve the construction of one dam floor,
// the places where its workers wait and hand in, and its vehicle's parking place.
class TreeItemView {
 public:
  void SetData(engine::GameObject* itemGO, int curIndex, bool isEnable);
  void InitView(bool isEnable);
  void SetEnable(bool enable, bool isClear);
  // Returns every resource, the pile and the area object to the pool; a second call finds nothing.
  void Clear();

  // A free resource of that kind for a worker, who then marks it selected; none when no resource
  // of that kind is free, and always none for sand, which comes from the digger.
  ResourceProxy* GetTargetTree(BuildItemType type) const;
  engine::Transform* GetWaitPoint(int index) const;
  // Enables the digger of the floor being built and parks its utility vehicle.
  void RefreshSandMachine();
  // Parks the area's utility vehicle at its car point with the best worker's speed and capacity;
  // an area keeps the one it has.
  void CreateADCar();
  // The best worker's new speed and capacity reach the vehicle.
  void BuildUpgrade();
  void UseADCar(bool enable);
  void DisableADCarCanUse();
  engine::Transform* GetBuildCarTakeSandPoint() const;
  engine::Transform* GetCutPeopleTakeSandPoint(int pointIndex) const;

  engine::GameObject* ItemGO() const { return itemGO.get(); }
  int CurIndex() const { return curIndex; }
  SandMachineProxy* SandMachine() const { return sandMachie.get(); }
  engine::Transform* SubmitPoint() const { return submitPoint.get(); }
  engine::Transform* CarPoint() const { return carPoint.get(); }
  CutCarProxy* ADCar() const { return adCarProxy.get(); }
  const std::vector<ResourceTree*>& TreeList() const { return treeList; }
  const std::vector<ResourceStone*>& StoneList() const { return stoneList; }

 private:
  bool IsBuildingFloor() const;
  void EnableSandMachine(bool enable);

  engine::Ref<engine::GameObject> itemGO;
  int curIndex = 0;
  engine::Ref<engine::Transform> treeRoot;
  engine::Ref<engine::Transform> stoneRoot;
  engine::Ref<SandMachineProxy> sandMachie;
  engine::Ref<engine::Transform> submitPoint;
  engine::Ref<engine::Transform> waitRoot;
  engine::Ref<engine::Transform> carPoint;
  engine::Ref<CutCarProxy> adCarProxy;
  std::vector<ResourceTree*> treeList;
  std::vector<ResourceStone*> stoneList;
};

}  // namespace rw
