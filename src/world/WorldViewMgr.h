#pragma once

#include <memory>
#include <optional>

#include "engine/core/Math.h"
#include "engine/routine/Routine.h"
#include "framework/BroadcastCallBack.h"
#include "framework/Singleton.h"
#include "world/WorldView.h"

namespace rw {

// Owns the scene of the current world: builds it at start-up, rebuilds it when the world changes
// or is reset (announcing the finished scene with ChangeFinish at the end of that frame), forwards
// the bus messages that concern the scene, and answers the scene queries of actors, camera,
// panels and tutorials.
class WorldViewMgr : public Singleton<WorldViewMgr> {
 public:
  void Init();
  // Unbinds the scene shown (when there is one) and binds the current world's.
  void InitView();
  void InitMsg();
  void ClearMsg();
  void Clear() { ClearMsg(); }
  // The world models are about to be dropped (the world reset): the scene lets go of them until
  // RefreshWorld binds the new ones.
  void ReleaseWorld();

  // The one scene; none before Init.
  WorldView* View() const { return view.get(); }

  engine::GameObject* GetPeopleGO() const;
  engine::GameObject* GetCarGO() const;
  engine::Transform* GetCameraArea() const;
  engine::Vector3 GetDamCameraPosByIndex(int index) const;
  DamItemView* GetDamItemView(int index) const;
  LadderItemView* GetLadderItemView(int index) const;
  // Where the camera looks at lane `index` of a lock world.
  engine::Vector3 GetViewPointByIndex(int index) const;
  engine::Transform* GetDamResourceRoot(int index) const;
  engine::Vector3 GetBtnBuildPos() const;
  // The main tutorial's target in the scene; none at steps that point at nothing there.
  engine::Transform* GetGuidePoint() const;
  engine::Transform* GetOverPoint(int index) const;
  // The service berth of a lock world, where the first lane's boat docks; none elsewhere.
  engine::Transform* GetServiceBoatPoint() const;
  // The top battery of the factory's stack, for a forklift; none when the stack is empty.
  engine::Transform* GetTakeBattery() const;
  // The shore, for the build workers and the utility vehicle; none before Init.
  engine::Transform* GetWaitPoint(int areaIndex, int index) const;
  engine::Transform* GetResourceRoot() const;
  ResourceProxy* GetTargetTree(int index, BuildItemType type) const;
  engine::Transform* GetCutPeopleTakeSandPoint(int index, int pointIndex) const;
  engine::Transform* GetBuildCarTakeSandPoint(int index) const;
  // The port (the tower in lock worlds) and the fishing area, for their actors and the camera.
  engine::Transform* GetCollectPoint() const;
  // The port panel's collect button, which the camera watches, and its upgrade button, which the
  // tutorial's hand points at.
  engine::Transform* GetPortCollectBtn() const;
  engine::Transform* GetPortBtnUpgrade() const;
  std::optional<engine::Vector3> GetFishingPos(bool isFishing, int index) const;
  engine::Transform* GetOtherBoxRoot(int index) const;
  engine::Transform* GetBoardBoxRoot(int index) const;
  bool GetLevelPoint(engine::Transform*& outPoint, engine::Transform*& midPoint,
                     engine::Transform*& viewPoint, int level, int index) const;
  engine::Vector3 GetFishingSpotPointByIndex(int index) const;
  engine::Vector3 GetShowPointByIndex(int index) const;
  engine::Vector3 GetScanningPointByIndex(int index) const;
  engine::Transform* GetFishMoveRoot() const;
  engine::Transform* GetIntoPoolPoint() const;
  engine::Transform* GetBoatOutPoint() const;
  engine::Transform* GetFishingBoatCreatePoint() const;

 private:
  engine::Routine DelayCreateNew();

  void OnStartBattle(const MsgArgs& args);
  void OnGoldChange(const MsgArgs& args);
  void OnChangeScanningState(const MsgArgs& args);
  // [int station, int place, bool free]: a service visitor takes or gives back a place.
  void OnSetServiceTargetState(const MsgArgs& args);
  void OnLangChange(const MsgArgs& args);
  void OnPortDiamondUI(const MsgArgs& args);
  void OnChangeWaitLockUI(const MsgArgs& args);
  void OnEnablePortUpgrade(const MsgArgs& args);
  void OnCloseDetail(const MsgArgs& args);
  void OnRefreshWorld(const MsgArgs& args);
  void OnUnlockDam(const MsgArgs& args);
  void OnEnableUnlockForkUI(const MsgArgs& args);
  void OnBuildUpgrade(const MsgArgs& args);
  void OnRefreshSandMachine(const MsgArgs& args);
  void OnRefreshBoardBox(const MsgArgs& args);
  // [bool on, ADType type]: the ad car's hire reaches the vehicle of the floor being built, the
  // gold dolphin's reaches the dolphin.
  void OnUseAD(const MsgArgs& args);
  // [int floor index]: the floor's construction is complete and no hire runs.
  void OnDisableADCarCanUse(const MsgArgs& args);
  // [LadderBoatProxy* boat]: a lock boat was launched and asks the harbour for an escort.
  void OnCheckPullBoat(const MsgArgs& args);

  std::unique_ptr<WorldView> view;
  engine::RoutineHandle delayCreateNew;
};

}  // namespace rw
