#include "facilities/lock/ServiceView.h"

#include "framework/ObjectPool.h"

namespace rw {

using engine::GameObject;

ServiceView::ServiceView() {
  for (auto& view : viewList) view = std::make_unique<ServiceItemView>();
}

void ServiceView::SetData(GameObject* itemGO_, ServiceInfo* info_) {
  itemGO = itemGO_;
  info = info_;
  serviceRoot = itemGO_->transform()->Find("ServiceRoot");
  boatPoint = itemGO_->transform()->Find("BoatPoint");
  for (const auto& station : info->InfoList()) {
    if (station->State() != UnlockState::Lock) CreateView(station->curIndex);
  }
  info->createNewAction.Add(this, [this](int index) { CreateView(index); });
}

void ServiceView::Clear() {
  if (!itemGO) return;
  for (auto& view : viewList) view->Clear();
  info->createNewAction.Remove(this);
  info = nullptr;
  serviceRoot = nullptr;
  boatPoint = nullptr;
  itemGO = nullptr;
}

void ServiceView::CreateView(int index) {
  if (index < 0 || index >= static_cast<int>(viewList.size()) || !serviceRoot) return;
  if (viewList[index]->ItemGO() != nullptr) return;
  GameObject* station = ObjectPool::Instance().Get("Item", "Service", serviceRoot.get(), false);
  if (station == nullptr) return;
  station->transform()->SetLocalPosition(ServiceInfo::GetPos(index));
  viewList[index]->SetData(station, info->InfoList()[index].get());
}

void ServiceView::RefreshUI() {
  for (const auto& view : viewList) view->RefreshUI();
}

ServiceItemView* ServiceView::GetItemView(int index) const {
  if (index < 0 || index >= static_cast<int>(viewList.size())) return nullptr;
  return viewList[index].get();
}

}  // namespace rw
