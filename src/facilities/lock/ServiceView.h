// The service area of the lock world's scene.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "facilities/lock/ServiceInfo.h"
#include "facilities/lock/ServiceItemView.h"

namespace rw {

class ServicePeopleProxy;

// The stations of the current lock world under the world scene's "Service" child: one pooled
// station object (pool folder "Item", template "Service") per offered station in a row under
// "ServiceRoot", and the visitors a docked boat sends, from "CreatePoint" to a free place and out
// to "OutPoint". Created once with the world scene and bound whenever a lock world is shown.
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
  // One more visitor sets out from the creation point.
  void CreatePeople();
  // A free place of a randomly chosen open station with one, taken at random; false, with none,
  // -1 and -1, when every place of every open station is taken. The place is not taken here.
  bool TryGetServiceTarget(ServiceItemView*& targetView, int& serviceIndex, int& targetIndex) const;
  void SetTargetState(int serviceIndex, int targetIndex, bool isCanUse);
  engine::Transform* GetTargetPoint(int serviceIndex, int targetIndex) const;
  engine::Transform* GetUsePoint(int serviceIndex, int targetIndex) const;
  // The visitor leaves the list and goes back to the pool.
  void RecyclePeople(ServicePeopleProxy* people);
  engine::Transform* GetCreatePoint() const { return createPoint.get(); }
  engine::Transform* GetOutPoint() const { return outPoint.get(); }
  engine::Transform* GetMidPoint() const { return midPoint.get(); }
  const std::vector<engine::Ref<ServicePeopleProxy>>& PeopleList() const { return peopleList; }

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
  engine::Ref<engine::Transform> createPoint;
  engine::Ref<engine::Transform> outPoint;
  engine::Ref<engine::Transform> midPoint;
  std::vector<engine::Ref<ServicePeopleProxy>> peopleList;
  std::array<std::unique_ptr<ServiceItemView>, ServiceInfo::MAX_SERVICE> viewList;
};

}  // namespace rw
