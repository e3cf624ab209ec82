// One lock lane of a lock world: its building site, its gates and chambers, and the lock cycle.
#pragma once

#include <memory>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "facilities/lock/LadderDoorView.h"
#include "facilities/lock/LadderStepView.h"
#include "facilities/lock/LadderTrailerView.h"
#include "ui/DamUI.h"

namespace rw {

class DamItemInfo;

// The scene of one floor of a lock world. A lock of n chambers has n + 1 gates: gate k opens into
// chamber k, gate n lets the boat out. The boat and the pieces call the cycle operations in turn;
// a passage pays the floor's gain n + 1 times.
class LadderItemView {
 public:
  static constexpr const char* FOLDER = "Dam/Ladder";
  static constexpr float DOOR_TIME = 3;

  LadderItemView() = default;
  LadderItemView(const LadderItemView&) = delete;
  LadderItemView& operator=(const LadderItemView&) = delete;

  void SetData(engine::GameObject* itemGO, DamItemInfo* info);
  void InitView();
  void Clear();

  // Floor callbacks.
  void Unlock();
  void Upgrade();
  void WaitCount();
  void RefreshTotalBuild();
  void RefreshRank(bool isInit);

  void RefreshGoldUI();
  void CloseDetail() { damUI.EnableDetail(false); }
  engine::Vector3 GetBtnBuildPos() const { return damUI.GetBtnBuildPos(); }

  // What the boat asks.
  engine::Transform* GetLinePoint() const { return linePoint.get(); }
  engine::Transform* GetEnterPoint() const { return enterPoint.get(); }
  engine::Transform* GetOutPoint() const { return outPoint.get(); }
  engine::Transform* GetViewPoint() const { return viewPoint.get(); }
  engine::Transform* GetDamPoint() const { return resourceRoot.get(); }
  engine::Transform* GetStepPoint() const;
  int GetOverIndex() const;
  float GetDragSpeed() const;
  float GetPullTime() const;
  // Seconds from one boat's launch to the moment it has left the lock (when the next is launched),
  // on average over boats with and without an escort; 0 while unbound.
  float GetPassageTime() const;
  int StepCount() const { return static_cast<int>(stepList.size()); }
  DamItemInfo* Info() const { return info; }

  // The lock cycle.
  void OpenFirstDoor();
  void CloseDoor(engine::Transform* boatTrans, bool isLast);
  void PullWater();
  void PullFinish();
  void OpenDoorFinish();
  void GetGain();
  // The trailers beside the lane, hooked to the passing boat.
  void SetLine(engine::Transform* point);
  void EnableTrailerSlow(bool enable);
  void ClearLine();
  void RefreshDragSpeed(float speedMul);
  const std::vector<std::unique_ptr<LadderTrailerView>>& TrailerList() const { return trailerList; }

  float extraSpeedMul = 1;

 private:
  bool IsLastStep() const;
  // The passage of a boat sailing at `speedMul` times its own speeds.
  float PassageTime(float speedMul) const;
  void ShowBuild(bool shown);
  // The rails of the trailers: one piece of the lane's own kind at every track point.
  void CreateTracks();
  void RecycleTracks();
  // The materials the build workers were bringing, back to the pool through their flights.
  void RecycleMaterials();

  engine::Ref<engine::GameObject> itemGO;
  DamItemInfo* info = nullptr;
  engine::Ref<engine::Transform> unlockGO;
  engine::Ref<engine::Transform> buildRoot;
  engine::Ref<engine::Transform> resourceRoot;
  engine::Ref<engine::Transform> linePoint;
  engine::Ref<engine::Transform> enterPoint;
  engine::Ref<engine::Transform> outPoint;
  engine::Ref<engine::Transform> viewPoint;
  engine::Ref<engine::Transform> buildFinishGO;
  engine::Ref<engine::Transform> landGO;
  engine::Ref<engine::Transform> buildPeople;
  engine::Ref<engine::Transform> upgradeFX;
  engine::Ref<engine::Transform> trailerPointRoot;
  engine::Ref<engine::Transform> trailerRoot;
  engine::Ref<engine::Transform> trailerLineRoot;
  engine::Ref<engine::Transform> trackPointRoot;
  engine::Ref<engine::Transform> trackRoot;
  engine::Ref<engine::Transform> doorPointRoot;
  engine::Ref<engine::Transform> doorRoot;
  engine::Ref<engine::Transform> stepPointRoot;
  engine::Ref<engine::Transform> stepRoot;
  engine::Ref<engine::Transform> barrierRoot;
  std::vector<std::unique_ptr<LadderTrailerView>> trailerList;
  std::vector<std::unique_ptr<LadderDoorView>> doorList;
  std::vector<std::unique_ptr<LadderStepView>> stepList;
  DamUI damUI;
};

}  // namespace rw
