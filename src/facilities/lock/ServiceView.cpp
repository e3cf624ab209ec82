/*
 * Puts the offered stations of a lock world into the scene and manages the visitors who walk to
 * them. SetData creates objects for stations already offered, then createNewAction brings further
 * stations and createPeople brings visitors. Visitors find a place through TryGetServiceTarget,
 * while calls with a station index are passed on to that station's view. Clear has to send the
 * visitors away before it releases the stations.
 */
#include "facilities/lock/ServiceView.h"

#include <algorithm>

#include "actors/people/ServicePeopleProxy.h"
#include "engine/core/Random.h"
#include "framework/ObjectPool.h"

namespace rw {

using engine::GameObject;
using engine::Transform;

ServiceView::ServiceView() {
  for (auto& view : viewList) view = std::make_unique<ServiceItemView>();
}

void ServiceView::SetData(GameObject* itemGO_, ServiceInfo* info_) {
  itemGO = itemGO_;
  info = info_;
  serviceRoot = itemGO_->transform()->Find("ServiceRoot");
  boatPoint = itemGO_->transform()->Find("BoatPoint");
  createPoint = itemGO_->transform()->Find("CreatePoint");
  outPoint = itemGO_->transform()->Find("OutPoint");
  midPoint = itemGO_->transform()->Find("MidPoint");
  for (const auto& station : info->InfoList()) {
    // Waiting stations get an object too, since their panel carries the buy button.
    if (station->State() != UnlockState::Lock) CreateView(station->curIndex);
  }
  info->createNewAction.Add(this, [this](int index) { CreateView(index); });
  info->createPeople.Add(this, [this] { CreatePeople(); });
}

void ServiceView::Clear() {
  if (!itemGO) return;
  // Each visitor gives its place back and leaves the list as it goes: the list is copied first.
  const std::vector<engine::Ref<ServicePeopleProxy>> walking = peopleList;
  for (auto it = walking.rbegin(); it != walking.rend(); ++it) {
    if (ServicePeopleProxy* people = it->get()) people->Recycle();
  }
  peopleList.clear();
  // Each view's Clear empties its list of places, so a place given back after this point would be
  // ignored.
  for (auto& view : viewList) view->Clear();
  info->createNewAction.Remove(this);
  info->createPeople.Remove(this);
  info = nullptr;
  serviceRoot = nullptr;
  boatPoint = nullptr;
  createPoint = nullptr;
  outPoint = nullptr;
  midPoint = nullptr;
  itemGO = nullptr;
}

void ServiceView::CreateView(int index) {
  if (index < 0 || index >= static_cast<int>(viewList.size()) || !serviceRoot) return;
  // A view that already has its object is left alone, so a repeated offer does not take a second
  // station from the pool.
  if (viewList[index]->ItemGO() != nullptr) return;
  GameObject* station = ObjectPool::Instance().Get("Item", "Service", serviceRoot.get(), false);
  if (station == nullptr) return;
  // Stations stand 4.8 apart on x: index 2 lands at 9.6.
  station->transform()->SetLocalPosition(ServiceInfo::GetPos(index));
  viewList[index]->SetData(station, info->InfoList()[index].get());
}

void ServiceView::RefreshUI() {
  for (const auto& view : viewList) view->RefreshUI();
}

void ServiceView::CreatePeople() {
  Transform* point = createPoint.get();
  if (point == nullptr) return;
  GameObject* go = ObjectPool::Instance().Get("Audience", "AudienceSS", point, false);
  if (go == nullptr) return;
  go->transform()->SetPosition(point->position());
  go->transform()->SetRotation(point->rotation());
  go->transform()->SetLocalScale(engine::Vector3::one());
  auto* people = go->GetComponent<ServicePeopleProxy>();
  // An object without the visitor component cannot be driven, so it goes straight back instead of
  // standing at the creation point.
  if (people == nullptr) {
    ObjectPool::Instance().Recycle(go, true);
    return;
  }
  // Listed before it is bound, so that RecyclePeople finds the entry even if the visitor leaves
  // during SetData.
  peopleList.emplace_back(people);
  people->SetData(this);
}

bool ServiceView::TryGetServiceTarget(ServiceItemView*& targetView, int& serviceIndex,
                                      int& targetIndex) const {
  targetView = nullptr;
  serviceIndex = -1;
  targetIndex = -1;
  std::array<ServiceItemView*, ServiceInfo::MAX_SERVICE> open{};
  int count = 0;
  int place = -1;
  for (const auto& view : viewList) {
    // This only tests for a free place; the index drawn into `place` is thrown away. Views that
    // are unbound or not yet bought fail the test as well.
    if (view->TryGetTargetIndex(place)) open[count++] = view.get();
  }
  if (count == 0) return false;
  // Stations are drawn with equal odds, however many places each has free: one with a single place
  // left is as likely as one with five.
  targetView = open[engine::Random::Range(0, count)];
  // Draws again for the chosen station. It cannot fail, because no place has changed since the
  // test above.
  targetView->TryGetTargetIndex(targetIndex);
  serviceIndex = targetView->GetCurIndex();
  return true;
}

void ServiceView::SetTargetState(int serviceIndex, int targetIndex, bool isCanUse) {
  if (ServiceItemView* view = GetItemView(serviceIndex)) view->SetTargetState(targetIndex, isCanUse);
}

Transform* ServiceView::GetTargetPoint(int serviceIndex, int targetIndex) const {
  const ServiceItemView* view = GetItemView(serviceIndex);
  return view != nullptr ? view->GetTargetPoint(targetIndex) : nullptr;
}

Transform* ServiceView::GetUsePoint(int serviceIndex, int targetIndex) const {
  const ServiceItemView* view = GetItemView(serviceIndex);
  return view != nullptr ? view->GetUsePoint(targetIndex) : nullptr;
}

void ServiceView::RecyclePeople(ServicePeopleProxy* people) {
  auto it = std::find_if(peopleList.begin(), peopleList.end(),
                         [people](const auto& ref) { return ref.get() == people; });
  // A visitor no longer in the list is still returned to the pool.
  if (it != peopleList.end()) peopleList.erase(it);
  ObjectPool::Instance().Recycle(people->gameObject(), true);
}

// An index in range gives a view even when its station has not been offered, so null here does not
// tell whether the station is shown.
ServiceItemView* ServiceView::GetItemView(int index) const {
  if (index < 0 || index >= static_cast<int>(viewList.size())) return nullptr;
  return viewList[index].get();
}

}  // namespace rw
