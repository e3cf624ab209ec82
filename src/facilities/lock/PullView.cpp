/*
 * Builds one berth with its tow boat for each boat the world owns and sends launched lock boats to
 * a free escort. PullView listens to PullInfo: a bought boat adds a berth, and a new speed or
 * profit multiplier is passed on to the berths and the gold dolphin. PullPortView wraps a single
 * pooled seat and forwards to its boat's proxy. SetData must come before use, and Clear returns
 * the seats and drops the callbacks.
 */
#include "facilities/lock/PullView.h"

#include <string>

#include "actors/boats/PullBoatProxy.h"
#include "engine/core/Log.h"
#include "engine/scene/Transform.h"
#include "facilities/lock/PullInfo.h"
#include "framework/ObjectPool.h"
#include "framework/SoundMgr.h"

namespace rw {

using engine::GameObject;
using engine::Transform;

void PullPortView::SetData(GameObject* itemGO_, Transform* toBackPoint) {
  itemGO = itemGO_;
  const Transform* seat = itemGO_->transform();
  backPoint = seat->Find("BackPoint");
  outPoint = seat->Find("OutPoint");
  const Transform* boat = seat->Find("TowBoat");
  // A seat without a "TowBoat" child leaves pullBoat empty; CheckCanUse then answers false and the
  // other calls do nothing.
  pullBoat = boat != nullptr ? boat->gameObject()->GetComponent<PullBoatProxy>() : nullptr;
  if (PullBoatProxy* proxy = pullBoat.get())
    proxy->SetBackPoint(backPoint.get(), outPoint.get(), toBackPoint);
}

void PullPortView::Clear() {
  // The boat is a child of the seat, so it is put back at its mooring before the seat goes to the
  // pool; otherwise the next user would get it where it last sailed.
  if (PullBoatProxy* proxy = pullBoat.get()) proxy->ResetPos();
  if (GameObject* seat = itemGO.get()) ObjectPool::Instance().Recycle(seat, true);
  pullBoat = nullptr;
  itemGO = nullptr;
}

bool PullPortView::CheckCanUse() const {
  const PullBoatProxy* proxy = pullBoat.get();
  return proxy != nullptr && proxy->IsFree();
}

void PullPortView::SetPullBoat(LadderBoatProxy* boat) {
  if (PullBoatProxy* proxy = pullBoat.get()) proxy->SetTargetBoat(boat);
}

void PullPortView::RefreshSpeed() {
  if (PullBoatProxy* proxy = pullBoat.get()) proxy->RefreshSpeed();
}

void PullPortView::RefreshProfit() {
  if (PullBoatProxy* proxy = pullBoat.get()) proxy->RefreshProfit();
}

void PullView::SetData(GameObject* itemGO_, PullInfo* info_, bool inUse) {
  itemGO = itemGO_;
  info = info_;
  Transform* root = itemGO_->transform();
  pointRoot = root->Find("PointRoot");
  pullRoot = root->Find("PullPortRoot");
  toBackPoint = root->Find("ToBackPoint");
  Transform* ui = root->Find("UI");
  pullUI.SetData(ui != nullptr ? ui->gameObject() : nullptr, info_, this);
  Transform* dolphin = root->Find("GoldDolphin");
  goldDophinView.SetData(dolphin != nullptr ? dolphin->gameObject() : nullptr, toBackPoint.get(),
                         info_->unlockCount > 0, inUse);
  // toBackPoint, pointRoot and pullRoot must be set by now, since CreatePort hands them to each
  // new berth. The callbacks are added afterwards.
  InitView();
  info->unlockOnce.Add(this, [this] { UnlockOnce(); });
  info->refreshSpeed.Add(this, [this] { RefreshSpeed(); });
  info->refreshProfit.Add(this, [this] { RefreshProfit(); });
  info->enableUnlock.Add(this, [this] { pullUI.RefreshUnlock(); });
}

void PullView::CheckPullBoat(LadderBoatProxy* boat) {
  if (info == nullptr || boat == nullptr) return;
  if (goldDophinView.CheckCanUse()) {
    goldDophinView.SetPullBoat(boat);
    return;
  }
  // Berths are tried in the order they were added, so the lowest free one takes the boat.
  for (const auto& port : viewList) {
    if (!port->CheckCanUse()) continue;
    port->SetPullBoat(boat);
    return;
  }
}

void PullView::RefreshSpeed() {
  for (const auto& port : viewList) port->RefreshSpeed();
  goldDophinView.RefreshSpeed();
}

void PullView::RefreshProfit() {
  for (const auto& port : viewList) port->RefreshProfit();
  goldDophinView.RefreshProfit();
}

void PullView::InitView() {
  for (int i = 0; i < info->unlockCount; ++i) CreatePort(i);
  pullUI.RefreshUnlock();
}

void PullView::CreatePort(int index) {
  const Transform* points = pointRoot.get();
  // With three points, indices 0 to 2 are accepted, and a fourth boat gets a warning instead of a
  // berth.
  if (points == nullptr || index < 0 || index >= points->childCount()) {
    engine::Log::Warning("PullView: no berth point " + std::to_string(index));
    return;
  }
  GameObject* seat = ObjectPool::Instance().Get("Item", "BoatSeat", pullRoot.get(), false);
  if (seat == nullptr) return;
  const Transform* point = points->GetChild(index);
  seat->transform()->SetPosition(point->position());
  seat->transform()->SetRotation(point->rotation());
  auto port = std::make_unique<PullPortView>();
  port->SetData(seat, toBackPoint.get());
  viewList.push_back(std::move(port));
}

void PullView::UnlockOnce() {
  // PullInfo has already raised the count. Going from 2 boats to 3 gives index 2, the third point.
  const int index = info->unlockCount - 1;
  const int before = PortCount();
  CreatePort(index);
  pullUI.RefreshUnlock();
  // An unchanged count means CreatePort found no point or no seat, so effect, sound and dolphin
  // unlock are skipped. Past this line pointRoot and its child at index are known to exist.
  if (PortCount() == before) return;
  if (GameObject* fx = ObjectPool::Instance().Get("Particle", "UnlockPullBoat", false)) {
    fx->transform()->SetPosition(pointRoot.get()->GetChild(index)->position());
  }
  // Only the first tow boat unlocks the dolphin; a world bound with boats already owned passes
  // that to SetData instead.
  if (info->unlockCount == 1) goldDophinView.Unlock();
  SoundMgr::Instance().PlaySound("Unlock", 1, SoundVolumType::Small);
}

PullBoatProxy* PullView::BoatAt(int index) const {
  return index >= 0 && index < PortCount() ? viewList[index]->Boat() : nullptr;
}

Transform* PullView::GetPullPoint() const {
  Transform* points = pointRoot.get();
  if (info == nullptr || points == nullptr || info->unlockCount < 0 ||
      info->unlockCount >= points->childCount())
    return nullptr;
  // Owned boats fill children 0 to unlockCount - 1, so with 3 boats the next point is child 3.
  return points->GetChild(info->unlockCount);
}

void PullView::Clear() {
  if (info == nullptr) return;
  for (const auto& port : viewList) port->Clear();
  viewList.clear();
  pullUI.Clear();
  goldDophinView.Clear();
  // The callbacks capture this view, so they are removed while info is still at hand.
  info->unlockOnce.Remove(this);
  info->refreshSpeed.Remove(this);
  info->refreshProfit.Remove(this);
  info->enableUnlock.Remove(this);
  info = nullptr;
  itemGO = nullptr;
}

}  // namespace rw
