// The gold dolphin's place in a lock world's harbour.
#pragma once

#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

namespace rw {

class GoldDolphinProxy;
class LadderBoatProxy;

// Binds the dolphin of child "Dolphin gold" to its mooring; the dolphin is shown once the world
// owns a tow boat.
class GoldDophinView {
 public:
  void SetData(engine::GameObject* itemGO, engine::Transform* toBackPoint, bool isUnlock, bool inUse);
  // The dolphin back at its mooring at once.
  void Clear();
  // Hired, and lying at its mooring or on its way back.
  bool CheckCanUse() const;
  void SetPullBoat(LadderBoatProxy* boat);
  void Use(bool enable);
  void Unlock();
  void RefreshSpeed();
  void RefreshProfit();

  GoldDolphinProxy* Dolphin() const { return goldDolphinProxy.get(); }

 private:
  engine::Ref<engine::GameObject> itemGO;
  engine::Ref<engine::Transform> backPoint;
  engine::Ref<engine::Transform> outPoint;
  engine::Ref<GoldDolphinProxy> goldDolphinProxy;
};

}  // namespace rw
