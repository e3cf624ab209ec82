#pragma once

#include <memory>
#include <optional>

#include "engine/core/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "facilities/factory/FactoryView.h"
#include "facilities/fishing/FishingView.h"
#include "facilities/lock/LadderView.h"
#include "facilities/lock/PullView.h"
#include "facilities/lock/ScanningView.h"
#include "facilities/lock/ServiceView.h"
#include "facilities/port/PortView.h"
#include "facilities/port/TowerView.h"
#include "facilities/shore/TreeView.h"
#include "facilities/show/AquaticShowView.h"
#include "world/DamView.h"
#include "world/DynamoView.h"
#include "world/EnvView.h"

namespace rw {

class DamItemView;
class WorldInfo;

// The scene of the current world: the world's scene object from the pool and the facility views
// bound to its named children. Created once and bound to one world at a time; its views are
// created with it and serve every world in turn.
class WorldView {
 public:
  WorldView();
  WorldView(const WorldView&) = delete;
  WorldView& operator=(const WorldView&) = delete;

  void SetData(engine::GameObject* itemGO, WorldInfo* info);
  // Unbinds every view, bound or not, and returns the scene object to the pool.
  void Clear();

  // Play starts: the panels that stand over the next thing to buy take their places.
  void StartBattle();
  void RefreshGoldUI();
  // The port panel: its hint dot after a diamond change or a port upgrade; its price once the
  // camera has shown the newly offered port; its upgrade button once the upgrade window closed.
  void RefreshPortDiamondUI();
  void ChangeWaitLockUI(bool isPort);
  void EnablePortUpgrade();
  // The language changed: the facility panels whose texts are set as they stand redraw them.
  void RefreshText();
  void CloseDetail(int index);
  // The world asks the scenery to show the props its opened floors allow.
  void RefreshEnv(bool isInit);
  void RefreshSnow();
  // The world opened a floor or play starts in it: the shore shows the areas still needed.
  void RefreshArea(bool isInit);
  // The factory door of a world that has one turns open or shut.
  void EnableUnlockForkUI(bool enable);
  void BuildUpgrade();
  // The hire of the ad car starts or ends: the vehicle of the floor waiting for construction or
  // awaiting confirmation works or parks; nothing while no floor waits.
  void UseADCar(bool enable);
  void UseGoldDolphin(bool enable) { pullView->UseGoldDolphin(enable); }
  void CheckPullBoat(LadderBoatProxy* boat) { pullView->CheckPullBoat(boat); }
  void DisableADCarCanUse(int index) { treeView->DisableADCarCanUse(index); }
  void RefreshSandMachine(int index) { treeView->RefreshSandMachine(index); }
  // A Count upgrade of the port: one more dock, or one more tower storey.
  void AddBoat();
  void RefreshBoardBox(int index) { portView->RefreshBoardBox(index); }

  engine::GameObject* GetPeopleGO() const { return peopleGO.get(); }
  engine::GameObject* GetCarGO() const { return carGO.get(); }
  engine::Transform* GetCameraArea() const { return cameraArea.get(); }
  engine::Transform* GetDoor() const { return doorTrans.get(); }
  engine::Vector3 GetDamCameraPosByIndex(int index) const;
  engine::Transform* GetTakeBattery() const { return factoryView->GetTakeBattery(); }
  DamItemView* GetDamItemView(int index) const { return damView->GetDamItemView(index); }
  LadderItemView* GetLadderItemView(int index) const { return ladderView->GetLadderItemView(index); }
  ScanningView& Scanning() const { return *scanningView; }
  PullView& Pull() const { return *pullView; }
  engine::Vector3 GetViewPointByIndex(int index) const { return ladderView->GetViewPointByIndex(index); }
  engine::Transform* GetDamResourceRoot(int index) const {
    return IsLadder() ? ladderView->GetDamPoint(index) : damView->GetDamPoint(index);
  }
  engine::Vector3 GetBtnBuildPos() const {
    return IsLadder() ? ladderView->GetBtnBuildPos() : damView->GetBtnBuildPos();
  }
  // What the main tutorial points at by its step: the first floor's unlock button, then its detail
  // button; none at any other step.
  engine::Transform* GetGuidePoint() const;
  engine::Transform* GetOverPoint(int index) const;
  engine::Transform* GetWaitPoint(int areaIndex, int index) const {
    return treeView->GetWaitPoint(areaIndex, index);
  }
  engine::Transform* GetResourceRoot() const { return treeView->ItemRoot(); }
  ResourceProxy* GetTargetTree(int index, BuildItemType type) const {
    return treeView->GetTargetTree(index, type);
  }
  engine::Transform* GetCutPeopleTakeSandPoint(int index, int pointIndex) const {
    return treeView->GetCutPeopleTakeSandPoint(index, pointIndex);
  }
  engine::Transform* GetBuildCarTakeSandPoint(int index) const {
    return treeView->GetBuildCarTakeSandPoint(index);
  }

  engine::Transform* GetCollectPoint() const;
  // The port panel's collect button (the camera's port check) and its upgrade button.
  engine::Transform* GetPortCollectBtn() const;
  engine::Transform* GetPortBtnUpgrade() const;
  std::optional<engine::Vector3> GetFishingPos(bool isFishing, int index) const {
    return portView->GetFishingPos(isFishing, index);
  }
  engine::Transform* GetOtherBoxRoot(int index) const { return portView->GetOtherBoxRoot(index); }
  engine::Transform* GetBoardBoxRoot(int index) const { return portView->GetBoardBoxRoot(index); }
  bool GetLevelPoint(engine::Transform*& outPoint, engine::Transform*& midPoint,
                     engine::Transform*& viewPoint, int level, int index) const {
    return towerView->GetLevelPoint(outPoint, midPoint, viewPoint, level, index);
  }
  engine::Vector3 GetFishingSpotPointByIndex(int index) const {
    return fishingView->GetFishingSpotPointByIndex(index);
  }
  engine::Vector3 GetShowPointByIndex(int index) const { return aquaticShowView->GetShowPointByIndex(index); }
  engine::Vector3 GetScanningPointByIndex(int index) const {
    return scanningView->GetScanningPointByIndex(index);
  }
  engine::Transform* GetFishMoveRoot() const { return fishingView->GetFishMoveRoot(); }
  engine::Transform* GetIntoPoolPoint() const { return fishingView->GetIntoPoolPoint(); }
  engine::Transform* GetBoatOutPoint() const { return fishingView->GetBoatOutPoint(); }
  engine::Transform* GetFishingBoatCreatePoint() const { return fishingView->GetFishingBoatCreatePoint(); }

  engine::GameObject* ItemGO() const { return itemGO.get(); }
  WorldInfo* Info() const { return info; }
  DamView& Dam() const { return *damView; }
  DynamoView& Dynamo() const { return *dynamoView; }
  FactoryView& Factory() const { return *factoryView; }
  EnvView& Env() const { return *envView; }
  TreeView& Tree() const { return *treeView; }
  PortView& Port() const { return *portView; }
  TowerView& Tower() const { return *towerView; }
  FishingView& Fishing() const { return *fishingView; }
  AquaticShowView& AquaticShow() const { return *aquaticShowView; }
  ServiceView& Service() const { return *serviceView; }

 private:
  // The pier of an ordinary world or the tower of a lock world; none while unbound.
  PortLookView* PortLook() const;
  bool IsLadder() const;

  engine::Ref<engine::GameObject> itemGO;
  WorldInfo* info = nullptr;
  engine::Ref<engine::GameObject> peopleGO;
  engine::Ref<engine::GameObject> carGO;
  engine::Ref<engine::Transform> doorTrans;
  engine::Ref<engine::Transform> cameraArea;
  engine::Ref<engine::Transform> overRoot;
  std::unique_ptr<DamView> damView;
  std::unique_ptr<LadderView> ladderView;
  std::unique_ptr<ScanningView> scanningView;
  std::unique_ptr<PullView> pullView;
  std::unique_ptr<DynamoView> dynamoView;
  std::unique_ptr<FactoryView> factoryView;
  std::unique_ptr<EnvView> envView;
  std::unique_ptr<PortView> portView;
  std::unique_ptr<TreeView> treeView;
  std::unique_ptr<FishingView> fishingView;
  std::unique_ptr<AquaticShowView> aquaticShowView;
  std::unique_ptr<TowerView> towerView;
  std::unique_ptr<ServiceView> serviceView;
};

}  // namespace rw
