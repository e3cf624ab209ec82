#include "facilities/lock/PullView.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/scene/Transform.h"
#include "facilities/lock/PullInfo.h"
#include "framework/ObjectPool.h"
#include "framework/SoundMgr.h"

namespace rw {

using engine::GameObject;
using engine::Transform;

void PullView::SetData(GameObject* itemGO_, PullInfo* info_) {
  itemGO = itemGO_;
  info = info_;
  Transform* root = itemGO_->transform();
  pointRoot = root->Find("PointRoot");
  pullRoot = root->Find("PullPortRoot");
  toBackPoint = root->Find("ToBackPoint");
  InitView();
  Transform* ui = root->Find("UI");
  pullUI.SetData(ui != nullptr ? ui->gameObject() : nullptr, info_, this);
  info->unlockOnce.Add(this, [this] { UnlockOnce(); });
  info->enableUnlock.Add(this, [this] { pullUI.RefreshUnlock(); });
}

void PullView::InitView() {
  for (int i = 0; i < info->unlockCount; ++i) CreatePort(i);
}

void PullView::CreatePort(int index) {
  const Transform* points = pointRoot.get();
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
  port->itemGO = seat;
  port->backPoint = seat->transform()->Find("BackPoint");
  port->outPoint = seat->transform()->Find("OutPoint");
  port->towBoat = seat->transform()->Find("TowBoat");
  viewList.push_back(std::move(port));
}

void PullView::UnlockOnce() {
  const int index = info->unlockCount - 1;
  const int before = PortCount();
  CreatePort(index);
  pullUI.RefreshUnlock();
  if (PortCount() == before) return;
  if (GameObject* fx = ObjectPool::Instance().Get("Particle", "UnlockPullBoat", false)) {
    fx->transform()->SetPosition(pointRoot.get()->GetChild(index)->position());
  }
  SoundMgr::Instance().PlaySound("Unlock", 1, SoundVolumType::Small);
}

Transform* PullView::GetPullPoint() const {
  Transform* points = pointRoot.get();
  if (info == nullptr || points == nullptr || info->unlockCount < 0 ||
      info->unlockCount >= points->childCount())
    return nullptr;
  return points->GetChild(info->unlockCount);
}

void PullView::Clear() {
  if (info == nullptr) return;
  for (const auto& port : viewList) {
    if (GameObject* seat = port->itemGO.get()) ObjectPool::Instance().Recycle(seat, true);
  }
  viewList.clear();
  pullUI.Clear();
  info->unlockOnce.Remove(this);
  info->enableUnlock.Remove(this);
  info = nullptr;
  itemGO = nullptr;
}

}  // namespace rw
