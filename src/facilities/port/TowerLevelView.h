// One storey of the observation tower with its four seats.
#pragma once

#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

namespace rw {

// A tourist walks in by "OutPoint" and "MidPoint" and sits on child i of "PointRoot".
class TowerLevelView {
 public:
  explicit TowerLevelView(engine::GameObject* itemGO);

  engine::Transform* GetViewPoint(int index) const;
  engine::Transform* OutPoint() const { return outPoint.get(); }
  engine::Transform* MidPoint() const { return midPoint.get(); }
  engine::GameObject* ItemGO() const { return itemGO.get(); }

 private:
  engine::Ref<engine::GameObject> itemGO;
  engine::Ref<engine::Transform> outPoint;
  engine::Ref<engine::Transform> midPoint;
  engine::Ref<engine::Transform> viewPointRoot;
};

}  // namespace rw
