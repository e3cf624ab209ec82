/*
 * Runs one shore area from binding to return. SetData looks up the area's parts by name and
 * InitView fills the tree and rock lists, replays the trees already used up, and starts digger and
 * vehicle if this is the floor being built. Workers then draw from the lists through
 * GetTargetTree, which skips resources marked selected or used. Clear hands everything back and
 * empties every reference, after which the queries return null and the vehicle calls do nothing.
 * InitView appends to the lists, so Clear must come between two bindings.
 */
#include "facilities/shore/TreeItemView.h"

#include <algorithm>

#include "actors/vehicle/CutCarProxy.h"
#include "engine/core/Random.h"
#include "facilities/shore/ResourceStone.h"
#include "facilities/shore/ResourceTree.h"
#include "facilities/shore/SandMachineProxy.h"
#include "framework/ObjectPool.h"
#include "world/BuildMgr.h"
#include "world/WorldMgr.h"

namespace rw {

using engine::GameObject;
using engine::Transform;

namespace {

template <class T>
ResourceProxy* PickAtRandom(const std::vector<T*>& free) {
  // An empty list has no index to draw.
  if (free.empty()) return nullptr;
  return free[engine::Random::Range(0, static_cast<int>(free.size()))];
}

Transform* ChildAt(const Transform* root, int index) {
  if (root == nullptr || index < 0 || index >= root->childCount()) return nullptr;
  return root->GetChild(index);
}

}  // namespace

void TreeItemView::SetData(GameObject* itemGO_, int curIndex_, bool isEnable) {
  itemGO = itemGO_;
  curIndex = curIndex_;
  const Transform* root = itemGO_->transform();
  treeRoot = root->Find("Tree");
  stoneRoot = root->Find("Stone");
  Transform* digger = root->Find("Sand digger");
  // An area without a digger leaves this empty, and each use of it checks for that.
  sandMachie = digger != nullptr ? digger->gameObject()->GetComponent<SandMachineProxy>() : nullptr;
  submitPoint = root->Find("SubmitPoint");
  waitRoot = root->Find("WaitRoot");
  carPoint = root->Find("CarPoint");
  // Comes last because it works through the references found above.
  InitView(isEnable);
}

void TreeItemView::InitView(bool isEnable) {
  // The lists stay empty for an area that is not enabled, so it offers no resources.
  if (!isEnable) return;
  std::vector<ResourceTree*> lasting;
  if (const Transform* root = treeRoot.get()) {
    for (Transform* child : root->children()) {
      auto* tree = child->gameObject()->GetComponent<ResourceTree>();
      if (tree == nullptr) continue;
      treeList.push_back(tree);
      tree->SetView();
      // Only trees that never grow back count towards the stored number of used trees.
      if (!tree->canRelife) lasting.push_back(tree);
    }
  }
  // Capped by the trees at hand: a stored count of 7 with 5 lasting trees marks all 5. The first
  // ones in child order are marked, the same order in which GetTargetTree gives them out.
  const int cut = std::min(WorldMgr::Instance().GetUseTreeCount(curIndex), static_cast<int>(lasting.size()));
  for (int i = 0; i < cut; ++i) lasting[i]->SetToUse();
  if (const Transform* root = stoneRoot.get()) {
    for (Transform* child : root->children()) {
      auto* stone = child->gameObject()->GetComponent<ResourceStone>();
      if (stone == nullptr) continue;
      stone->SetView();
      stoneList.push_back(stone);
    }
  }
  if (IsBuildingFloor()) {
    EnableSandMachine(true);
    CreateADCar();
  } else {
    EnableSandMachine(false);
  }
}

bool TreeItemView::IsBuildingFloor() const { return WorldMgr::Instance().GetWaitCountIndex() == curIndex; }

void TreeItemView::EnableSandMachine(bool enable) {
  if (SandMachineProxy* digger = sandMachie.get()) digger->SetEnable(enable);
}

void TreeItemView::SetEnable(bool enable, bool isClear) {
  GameObject* area = itemGO.get();
  // After Clear there is no area object, so later calls for this area do nothing.
  if (area == nullptr) return;
  area->SetActive(enable);
  // Several areas can be visible at once, but only the digger of the floor being built may run.
  EnableSandMachine(IsBuildingFloor());
  if (!enable && isClear) Clear();
}

void TreeItemView::Clear() {
  // The models hang under the area object, so they leave it before it goes back to the pool. The
  // lists hold plain pointers to components on that object and must be emptied before it is given
  // up as well.
  for (ResourceTree* tree : treeList) tree->Recycle();
  treeList.clear();
  for (ResourceStone* stone : stoneList) stone->Recycle();
  stoneList.clear();
  if (SandMachineProxy* digger = sandMachie.get()) digger->Clear();
  if (CutCarProxy* car = adCarProxy.get()) car->Recycle();
  adCarProxy = nullptr;
  if (GameObject* area = itemGO.get()) ObjectPool::Instance().Recycle(area, true);
  // The emptied references are what makes a repeated call pass through without recycling anything
  // twice.
  itemGO = nullptr;
  treeRoot = nullptr;
  stoneRoot = nullptr;
  sandMachie = nullptr;
  submitPoint = nullptr;
  waitRoot = nullptr;
  carPoint = nullptr;
}

ResourceProxy* TreeItemView::GetTargetTree(BuildItemType type) const {
  switch (type) {
    case BuildItemType::Stone: {
      std::vector<ResourceStone*> free;
      for (ResourceStone* stone : stoneList) {
        if (!stone->isSelected && !stone->isUsed) free.push_back(stone);
      }
      return PickAtRandom(free);
    }
    case BuildItemType::Wood: {
      std::vector<ResourceTree*> regrowing;
      for (ResourceTree* tree : treeList) {
        if (tree->isUsed || tree->isSelected) continue;
        // The first free lasting tree wins at once, wherever regrowing ones stand in the list.
        // With a regrowing tree first and two lasting ones after it, the second entry is returned;
        // regrowing trees are drawn at random only when no lasting one is free.
        if (!tree->canRelife) return tree;
        regrowing.push_back(tree);
      }
      return PickAtRandom(regrowing);
    }
    case BuildItemType::Sand:
      break;
  }
  return nullptr;
}

Transform* TreeItemView::GetWaitPoint(int index) const { return ChildAt(waitRoot.get(), index); }

void TreeItemView::RefreshSandMachine() {
  EnableSandMachine(true);
  CreateADCar();
}

void TreeItemView::CreateADCar() {
  Transform* point = carPoint.get();
  // InitView and RefreshSandMachine both end up here, so a vehicle that is already parked must
  // stop the second call from fetching another.
  if (point == nullptr || adCarProxy) return;
  const char* name =
      WorldMgr::Instance().GetWorldType() == WorldType::Fantasy ? "Utility Vehicle_F" : "Utility Vehicle";
  GameObject* go = ObjectPool::Instance().Get("Tree", name, point, true);
  if (go == nullptr) return;
  auto* car = go->GetComponent<CutCarProxy>();
  if (car == nullptr) return;
  if (car->ai != nullptr) car->ai->Warp(point->position());
  // Set only once a vehicle has really been found, so after a failed fetch a later call tries
  // again.
  adCarProxy = car;
  const BuildMgr& workers = BuildMgr::Instance();
  car->SetData(curIndex, workers.GetMaxSpeed(), workers.GetMaxCapacity(), point);
}

void TreeItemView::BuildUpgrade() {
  CutCarProxy* car = adCarProxy.get();
  // Without a vehicle nothing is lost: CreateADCar reads the current speed and capacity itself.
  if (car == nullptr) return;
  const BuildMgr& workers = BuildMgr::Instance();
  car->RefreshSpeed(workers.GetMaxSpeed());
  car->RefreshCapacity(workers.GetMaxCapacity());
}

void TreeItemView::UseADCar(bool enable) {
  if (CutCarProxy* car = adCarProxy.get()) car->UseADCar(enable);
}

void TreeItemView::DisableADCarCanUse() {
  if (CutCarProxy* car = adCarProxy.get()) car->DisableADCarCanUse();
}

Transform* TreeItemView::GetBuildCarTakeSandPoint() const {
  const SandMachineProxy* digger = sandMachie.get();
  return digger != nullptr ? digger->GetCarTakePoint() : nullptr;
}

Transform* TreeItemView::GetCutPeopleTakeSandPoint(int pointIndex) const {
  const SandMachineProxy* digger = sandMachie.get();
  return digger != nullptr ? digger->GetTakePoint(pointIndex) : nullptr;
}

}  // namespace rw
