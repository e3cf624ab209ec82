// One gate of a lock lane: two leaves that swing open and shut, and the falling water of an opening gate.
#pragma once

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

  void SetData(engine::GameObject* itemGO, LadderItemView* ladderItemView, int rank, bool isFirst);
  void RefreshRank(int rank);
  void OpenDoor(bool moveWater, bool isFirst, float moveTime);
  void CloseDoor(bool isLast);
  void Clear();

  bool isShadowFixed = false;

 private:
  engine::Ref<engine::GameObject> itemGO;
  LadderItemView* ladderItemView = nullptr;
  engine::Ref<engine::Transform> doorModelRoot;
  engine::Ref<engine::Transform> leftDoor;
  engine::Ref<engine::Transform> rightDoor;
  engine::Ref<engine::Transform> fallModel;
};

}  // namespace rw
