// One chamber of a lock lane: its water drains and fills and carries the boat up.
#pragma once

#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

namespace rw {

class LadderItemView;

// The water surface "WA" lies at local height 0 when full and -1.75 when drained. A fill reports
// its end to the lane (`PullFinish`).
class LadderStepView {
 public:
  static constexpr float DRAINED_HEIGHT = -1.75f;

  void SetData(engine::GameObject* itemGO, LadderItemView* ladderItemView, int rank);
  void InitView();
  // A level-up during a fill restarts it from the present water height over the lane's fill time.
  void RefreshRank(int rank);
  void Pull(float moveTime);
  void ReleaseWater(float moveTime);
  engine::Transform* GetBoatPoint() const { return boatPoint.get(); }
  engine::Transform* GetWaterTrans() const { return waterTrans.get(); }
  void Clear();

  bool isPulling = false;

 private:
  engine::Ref<engine::GameObject> itemGO;
  LadderItemView* ladderItemView = nullptr;
  engine::Ref<engine::Transform> waterTrans;
  engine::Ref<engine::Transform> boatPoint;
};

}  // namespace rw
