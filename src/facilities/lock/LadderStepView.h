// One chamber of a lock lane: its water drains and fills and carries the boat up, its pipes and
// water effects running while it fills.
#pragma once

#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

namespace rw {

class LadderDoorView;
class LadderItemView;

// The water surface "WA" lies at local height 0 when full and -1.75 when drained. A fill reports
// its end to the lane (`PullFinish`). "DemRoot" holds the left and the right pipes, one model per
// rank; "WA/WaterFXL" and "WA/WaterFXR" one water effect per rank.
class LadderStepView {
 public:
  static constexpr float DRAINED_HEIGHT = -1.75f;

  // The shadows of `farDoor`, the gate at the far end (none for the last chamber's), lie on the water.
  void SetData(engine::GameObject* itemGO, LadderItemView* ladderItemView, int rank, LadderDoorView* farDoor);
  void InitView();
  // A level-up during a fill restarts it from the present water height over the lane's fill time.
  void RefreshRank(int rank);
  void Pull(float moveTime);
  void StopPull();
  void ReleaseWater(float moveTime);
  void RefreshDoorShadowHeight();
  engine::Transform* GetBoatPoint() const { return boatPoint.get(); }
  engine::Transform* GetWaterTrans() const { return waterTrans.get(); }
  engine::Transform* CurModelL() const { return curModelL.get(); }
  engine::Transform* CurModelR() const { return curModelR.get(); }
  void Clear();

  bool isPulling = false;

 private:
  // Every pipe piece of `model`: the first child of each of its grandchildren.
  template <typename F>
  static void ForEachPiece(engine::Transform* model, F&& f);
  void ScalePieces(engine::Transform* model, bool in);
  void ShowWaterFX(int rank);

  engine::Ref<engine::GameObject> itemGO;
  LadderItemView* ladderItemView = nullptr;
  engine::Ref<engine::Transform> waterTrans;
  engine::Ref<engine::Transform> waterFXRootL;
  engine::Ref<engine::Transform> waterFXRootR;
  engine::Ref<engine::Transform> pipeRoot;
  engine::Ref<engine::Transform> boatPoint;
  engine::Ref<engine::Transform> curModelL;
  engine::Ref<engine::Transform> curModelR;
  engine::Ref<engine::Transform> curWaterFXL;
  engine::Ref<engine::Transform> curWaterFXR;
  LadderDoorView* farDoor = nullptr;
};

}  // namespace rw
