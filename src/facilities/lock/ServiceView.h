// The service area of the lock world's scene.
#pragma once

#include <array>
#include <memory>

#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "facilities/lock/ServiceInfo.h"
#include "facilities/lock/ServiceItemView.h"

namespace rw {

// The stations of the current lock world under the world scene's "Service" child: one pooled
// station object (pool folder "Item", template "Service") per offered station in a row under
// "ServiceRoot". Created once with the world scene and bound whenever a lock world is shown.
class ServiceView {
 public:
  ServiceView();
  ServiceView(const ServiceView&) = delete;
  ServiceView& operator=(const ServiceView&) = delete;

  void SetData(engine::GameObject* itemGO, ServiceInfo* info);
  // Unbinds the view and returns the station objects; safe on an unbound view.
  void Clear();
  // Station `index` was offered: its object takes its place in the row.
  void CreateView(int index);
  // The gold changed: the panels of stations waiting to be bought recolour their buy buttons.
  void RefreshUI();

  ServiceItemView* GetItemView(int index) const;
  // Where the first lane's boat docks; none while unbound.
  engine::Transform* GetBoatPoint() const { return boatPoint.get(); }
  engine::GameObject* ItemGO() const { return itemGO.get(); }
  ServiceInfo* Info() const { return info; }

 private:
  engine::Ref<engine::GameObject> itemGO;
  ServiceInfo* info = nullptr;
  engine::Ref<engine::Transform> serviceRoot;
  engine::Ref<engine::Transform> boatPoint;
  std::array<std::unique_ptr<ServiceItemView>, ServiceInfo::MAX_SERVICE> viewList;
};

}  // namespace rw
