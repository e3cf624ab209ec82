// One car of a lock lane's trailer: it runs along the lane's trailer spline, pulled by a cable
// hooked to the passing boat, and back to its start when the boat lets go.
#pragma once

#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/spline/SplineFollower.h"
#include "engine/spline/SplinePath.h"

namespace rw {

class LadderItemView;
class LadderLineProxy;

// The cars of a trailer share one spline, each on its own stretch of it: car `index` starts
// index x GAP from the spline's start and stops (2 - index) x GAP short of its end.
class LadderTrailerItemView {
 public:
  static constexpr float GAP = 0.9f;
  static constexpr float SLOW_MUL = 0.1f;
  static constexpr float BACK_SPEED = 3;

  void SetData(engine::GameObject* itemGO, int index, engine::SplinePath* spLine,
               LadderItemView* ladderItemView);
  void InitFollower();
  void ResetFollowerToClipStart();
  void SetEnable(bool enable);
  void RefreshModel(int model);
  void SetLine(engine::Transform* finishPoint);
  void ClearLine();
  void BackToStart();
  void EnableSlow(bool enable);
  void RefreshDragSpeed();
  void OnBeginningReached();
  void OnEndReached();
  void Clear();

  engine::SplineFollower* Follower() const { return spFollower.get(); }
  LadderLineProxy* LineProxy() const { return lineProxy.get(); }
  bool IsSlow() const { return isSlow; }

 private:
  void ApplySpeed();

  engine::Ref<engine::GameObject> itemGO;
  engine::Ref<engine::Transform> modelRoot;
  engine::Ref<engine::Transform> linePoint;
  engine::Ref<engine::SplinePath> spLine;
  engine::Ref<engine::SplineFollower> spFollower;
  engine::Ref<LadderLineProxy> lineProxy;
  LadderItemView* ladderItemView = nullptr;
  int index = 0;
  float normalSpeed = 0;
  bool isSlow = false;
};

}  // namespace rw
