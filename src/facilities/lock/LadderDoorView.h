// One gate of a lock lane: two leaves that swing open and shut, the water effects of an opening
// gate and the leaves' shadows on the chamber's water.
#pragma once

#include <vector>

#include "engine/anim/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

namespace rw {

class LadderItemView;

// Reports the end of its movements to its lane: open (`OpenDoorFinish`), closed before a fill
// (`PullWater`). The model variant under each leaf follows the lane's rank.
class LadderDoorView {
 public:
  static constexpr float OPEN_ANGLE = 70;
  static constexpr float CLOSE_TIME = 3;
  // The shadows lie this far over the water of the chamber before the gate.
  static constexpr float SHADOW_HEIGHT_OFFSET = 0.05f;

  void SetData(engine::GameObject* itemGO, LadderItemView* ladderItemView, int rank, bool isFirst);
  void RefreshRank(int rank);
  void OpenDoor(bool moveWater, bool isFirst, float moveTime);
  void CloseDoor(bool isLast);
  // The water before the gate stands at world height `waterY`.
  void RefreshShadowHeight(float waterY);
  void Clear();

  bool isShadowFixed = false;

 private:
  void StopFX();

  engine::Ref<engine::GameObject> itemGO;
  LadderItemView* ladderItemView = nullptr;
  engine::Ref<engine::Transform> doorModelRoot;
  engine::Ref<engine::Transform> leftDoor;
  engine::Ref<engine::Transform> rightDoor;
  engine::Ref<engine::Transform> doorFXTrans;
  engine::Ref<engine::ParticleSystem> doorFX;
  engine::Ref<engine::Transform> fallModel;
  engine::Ref<engine::ParticleSystem> fallFX;
  // A leaf's shadow, where it rests while the gate is not in a lane, and the variant it lies under.
  struct Shadow {
    engine::Ref<engine::Transform> transform;
    engine::Vector3 restPosition;
    int variant;
  };
  // Shadows of one leaf whose variants lie alike, each in the same place: they get the same sums on
  // the same numbers, so they always belong in the same place. Only the lead is placed on the water:
  // the shadow of the variant in view, or the first while none of them is. A variant coming into
  // view takes the place of the lead before it. The lead is held by the run itself, so that a water
  // frame reads no further than the runs.
  struct ShadowRun {
    std::vector<Shadow> shadows;
    engine::Ref<engine::Transform> lead;
  };
  std::vector<ShadowRun> shadowRuns;
};

}  // namespace rw
