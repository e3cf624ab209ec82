// The scene of one service station of a lock world.
#pragma once

#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "ui/ServiceUI.h"

namespace rw {

class ServiceItemInfo;

// The station's pooled object in the service row, its open look "Unlock" shown once it is bought
// and its panel under the child "UI". One view per station index lives for the whole run and is
// bound to that station of the lock world whenever the world is shown.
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

  engine::GameObject* ItemGO() const { return itemGO.get(); }
  ServiceItemInfo* Info() const { return info; }
  const ServiceUI& Panel() const { return serviceUI; }

 private:
  void RefreshLook();

  engine::Ref<engine::GameObject> itemGO;
  ServiceItemInfo* info = nullptr;
  engine::Ref<engine::GameObject> unlockGO;
  ServiceUI serviceUI;
};

}  // namespace rw
