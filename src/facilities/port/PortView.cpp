/*
 * Mirrors one port on the pier model: its built look, its docks, and the money and diamonds
 * waiting. SetData finds the scene points, builds the view from the port's present state and then
 * subscribes to the port's callbacks, which drive later changes. Dock i lives in slot i of
 * dockList, and an empty slot means that dock has not been made. Clear must run before the view is
 * bound to another port, or the old one would go on calling it.
 */
#include "facilities/port/PortView.h"

#include "facilities/port/PortInfo.h"
#include "facilities/port/PortMgr.h"
#include "framework/ObjectPool.h"
#include "world/WorldMgr.h"

namespace rw {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;

std::string PortView::DockTemplate(WorldType type) { return "House wood_" + EnumName(type); }

void PortView::SetData(GameObject* itemGO_, PortInfo* info_) {
  itemGO = itemGO_;
  info = info_;
  const Transform* root = itemGO_->transform();
  portRoot = root->Find("PortRoot");
  navFloor = root->Find("BoatNav");
  digRoot = root->Find("DigRoot");
  currencyPoint = root->Find("CurrencyPoint");
  InitView();
  // The view's own address is the key of these callbacks; Clear removes them by the same key.
  info->refreshGoldAction.Add(this, [this] { RefreshMoney(); });
  info->refreshDiamondAction.Add(this, [this] { RefreshDiamond(); });
  info->unlockAction.Add(this, [this] { Unlock(); });
  info->waitAction.Add(this, [this] { look.SetToWait(); });
  info->collectBox.Add(this, [this] { CollectBox(); });
}

void PortView::InitView() {
  look.SetData(itemGO->transform(), "CurrencyGroup", info);
  if (GameObject* group = look.Group(); group != nullptr && currencyPoint) {
    group->transform()->SetPosition(currencyPoint->position());
  }
  // A port bought earlier gets its docks here, as many as its Count level allows; an unbuilt one
  // gets its first dock in Unlock.
  const bool built = info->State() == UnlockState::Unlock;
  if (built) {
    for (int i = 0; i < BoatCount(); ++i) CreateBoat(i);
  }
  look.ShowBuilt(built);
  RefreshMoney();
  RefreshDiamond();
}

void PortView::Clear() {
  // A null info marks the view as unbound, which makes a second Clear harmless.
  if (info == nullptr) return;
  for (DockView& dock : dockList) dock.Clear();
  look.Clear();
  info->refreshGoldAction.Remove(this);
  info->refreshDiamondAction.Remove(this);
  info->unlockAction.Remove(this);
  info->waitAction.Remove(this);
  info->collectBox.Remove(this);
  info = nullptr;
  itemGO = nullptr;
  portRoot = nullptr;
  navFloor = nullptr;
  digRoot = nullptr;
  currencyPoint = nullptr;
}

// The count is capped at the number of dock slots: a Count value of 2 gives 2 docks, a value of 5
// gives 3.
int PortView::BoatCount() const {
  const int count = static_cast<int>(PortMgr::Instance().GetValue(info->worldIndex, BoatUpgradeType::Count));
  return count < PortInfo::MAX_PORT ? count : PortInfo::MAX_PORT;
}

void PortView::CreateBoat(int index) {
  // A slot that already holds a dock is left alone, so repeated calls do not take a second dock
  // from the pool.
  if (index < 0 || index >= PortInfo::MAX_PORT || !portRoot || dockList[index].ItemGO() != nullptr) return;
  GameObject* dock = ObjectPool::Instance().Get("Item", DockTemplate(WorldMgr::Instance().GetWorldType()),
                                                portRoot.get(), false);
  if (dock == nullptr) return;
  // Docks line up along local z: index 0 at 0, index 1 at 2.25, index 2 at 4.5.
  dock->transform()->SetLocalPosition({0, 0, DOCK_DISTANCE * static_cast<float>(index)});
  dockList[index].SetData(dock, info, index);
}

void PortView::AddBoat() {
  if (info == nullptr || !portRoot) return;
  // Counting on from the children assumes that portRoot holds nothing but docks in index order:
  // with one dock present and a count of 2, just index 1 is made.
  for (int i = portRoot->childCount(); i < BoatCount(); ++i) CreateBoat(i);
}

void PortView::RefreshMoney() {
  if (info != nullptr) look.RefreshMoney(*info);
}

void PortView::RefreshDiamond() {
  if (info != nullptr) look.RefreshDiamond(*info);
}

void PortView::Unlock() {
  look.ShowBuilt(true);
  CreateBoat(0);
}

void PortView::CollectBox() {
  if (info == nullptr) return;
  for (int i = 0; i < BoatCount(); ++i) dockList[i].CollectBox();
}

void PortView::RefreshBoardBox(int index) {
  if (index >= 0 && index < PortInfo::MAX_PORT) dockList[index].RefreshBoardBox();
}

std::optional<Vector3> PortView::GetFishingPos(bool isFishing, int index) const {
  if (!isFishing) {
    // The mooring is child 1 of the dock, hence the need for at least two children below.
    const GameObject* dock = index >= 0 && index < PortInfo::MAX_PORT ? dockList[index].ItemGO() : nullptr;
    if (dock == nullptr || dock->transform()->childCount() < 2) return std::nullopt;
    return dock->transform()->GetChild(1)->position();
  }
  // In Magma worlds each dock has a fixed point, the child of digRoot with its index; in the
  // others the index plays no part and the point is random.
  if (WorldMgr::Instance().GetWorldType() == WorldType::Magma) {
    if (!digRoot || index < 0 || index >= digRoot->childCount()) return std::nullopt;
    return digRoot->GetChild(index)->position();
  }
  if (!navFloor) return std::nullopt;
  Vector3 point = PortInfo::GetRandomPos();
  // The random point supplies x and z, while the height comes from the BoatNav object so that the
  // target lies level with it.
  point.y = navFloor->position().y;
  return point;
}

Transform* PortView::GetOtherBoxRoot(int index) const {
  return index >= 0 && index < PortInfo::MAX_PORT ? dockList[index].GetOtherBoxRoot() : nullptr;
}

Transform* PortView::GetBoardBoxRoot(int index) const {
  return index >= 0 && index < PortInfo::MAX_PORT ? dockList[index].GetBoardBoxRoot() : nullptr;
}

}  // namespace rw
