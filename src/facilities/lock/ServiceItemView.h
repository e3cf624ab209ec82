// The scene of one service station of a lock world.
#pragma once

#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "ui/ServiceUI.h"

namespace rw {

class ServiceItemInfo;

// The station's pooled object in the service row, its open look "Unlock" shown once it is bought
// and its panel under the child "UI". Its visitors' places: child i of "Unlock/TargetRoot" where
// visitor i walks to, child i of "Unlock/UseRoot" where it is served. One view per station index
// lives for the whole run and is bound to that station of the lock world whenever the world is shown.
class ServiceItemView {
 public:
  ServiceItemView() = default;
  ServiceItemView(const ServiceItemView&) = delete;
  ServiceItemView& operator=(const ServiceItemView&) = delete;

  void SetData(engine::GameObject* itemGO, ServiceItemInfo* info);
  // The panel's buy button from the gold, while the station waits to be bought.
  void RefreshUI();
  // Returns the station object to the pool; safe on an unbound view.
  void Clear();

  // A free place taken at random; -1 and false when unbound, not open or full.
  bool TryGetTargetIndex(int& targetIndex) const;
  void SetTargetState(int targetIndex, bool isCanUse);
  engine::Transform* GetTargetPoint(int targetIndex) const;
  engine::Transform* GetUsePoint(int targetIndex) const;
  engine::Transform* GetTargetRoot() const { return targetRoot.get(); }
  engine::Transform* GetUseRoot() const { return useRoot.get(); }
  int GetCurIndex() const;
  const std::vector<bool>& TargetStateList() const { return targetStateList; }

  engine::GameObject* ItemGO() const { return itemGO.get(); }
  ServiceItemInfo* Info() const { return info; }
  const ServiceUI& Panel() const { return serviceUI; }

 private:
  void RefreshLook();

  engine::Ref<engine::GameObject> itemGO;
  ServiceItemInfo* info = nullptr;
  engine::Ref<engine::GameObject> unlockGO;
  engine::Ref<engine::Transform> targetRoot;
  engine::Ref<engine::Transform> useRoot;
  // One per place, true while it is free.
  std::vector<bool> targetStateList;
  ServiceUI serviceUI;
};

}  // namespace rw
