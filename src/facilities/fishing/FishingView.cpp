#include "facilities/fishing/FishingView.h"

#include "engine/core/Random.h"
#include "facilities/common/SpotTemplate.h"
#include "facilities/fishing/FishingInfo.h"
#include "framework/ObjectPool.h"
#include "world/WorldMgr.h"

namespace rw {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;

std::string FishingView::BoatTemplate(WorldType type) { return "Fishing_boat_" + EnumName(type); }

void FishingView::SetData(GameObject* itemGO_, FishingInfo* info_) {
  itemGO = itemGO_;
  info = info_;
  const Transform* root = itemGO_->transform();
  spotPointRoot = root->Find("Spot/PointRoot");
  spotRoot = root->Find("Spot/SpotRoot");
  fishRoot = root->Find("Spot/FishRoot");
  fishMoveRoot = root->Find("Spot/FishMoveRoot");
  uiPointRoot = root->Find("Spot/UIPointRoot");
  intoPoolPoint = root->Find("Spot/IntoPoolPoint");
  boatCreatePoint = root->Find("Boat/CreatePoint");
  boatOutPoint = root->Find("Boat/OutPoint");
  boatBackRoot = root->Find("Boat/BackRoot");
  InitView();
  unlockUI.BindTo(root, info->GetNextUnlockSpot());
  info->enableUI.Add(this, [this] { unlockUI.SetEnable(true); });
  info->createNewAction.Add(this, [this](bool isInit, int index) { CreateView(isInit, index); });
  info->createBoat.Add(this, [this] { CreateBoat(); });
  info->createNewBoat.Add(this, [this] { CreateNewBoat(); });
  info->createShadowFish.Add(this, [this] { CreateShadowFish(); });
}

void FishingView::InitView() {
  for (const auto& spot : info->InfoList()) {
    if (spot->State() == UnlockState::Unlock) CreateView(true, spot->curIndex);
  }
  if (info->GetUnlockCount() > 0) CreateBoat();
}

void FishingView::Clear() {
  if (info == nullptr) return;
  for (FishingSpotView& view : viewList) view.Clear();
  if (GameObject* boat = fishingBoat.get()) ObjectPool::Instance().Recycle(boat, true);
  fishingBoat = nullptr;
  if (GameObject* fish = shadowFish.get(); fish != nullptr && fish->activeSelf()) {
    ObjectPool::Instance().Recycle(fish, true);
  }
  shadowFish = nullptr;
  unlockUI.Clear();
  info->enableUI.Remove(this);
  info->createNewAction.Remove(this);
  info->createBoat.Remove(this);
  info->createNewBoat.Remove(this);
  info->createShadowFish.Remove(this);
  info = nullptr;
  itemGO = nullptr;
  spotPointRoot = nullptr;
  spotRoot = nullptr;
  fishRoot = nullptr;
  fishMoveRoot = nullptr;
  uiPointRoot = nullptr;
  intoPoolPoint = nullptr;
  boatCreatePoint = nullptr;
  boatOutPoint = nullptr;
  boatBackRoot = nullptr;
}

void FishingView::CreateView(bool isInit, int index) {
  if (!isInit) unlockUI.MoveTo(info->GetNextUnlockSpot());
  if (index < 0 || index >= static_cast<int>(viewList.size()) || viewList[index].ItemGO() != nullptr) return;
  Transform* points = spotPointRoot.get();
  if (!spotRoot || points == nullptr || index >= points->childCount()) return;
  GameObject* arm = ObjectPool::Instance().Get(
      "Fishing", SpotTemplate(WorldMgr::Instance().GetWorldType(), index), spotRoot.get(), false);
  if (arm == nullptr) return;
  arm->transform()->SetPosition(points->GetChild(index)->position());
  viewList[index].SetData(arm, info->InfoList()[index].get(), fishRoot.get());
}

void FishingView::TakeBoat(const Transform* at) {
  if (at == nullptr) return;
  GameObject* boat = ObjectPool::Instance().Get("Fishing", BoatTemplate(WorldMgr::Instance().GetWorldType()),
                                                itemGO->transform(), false);
  if (boat == nullptr) return;
  boat->transform()->SetPosition(at->position());
  boat->transform()->SetRotation(at->rotation());
  fishingBoat = boat;
}

void FishingView::CreateBoat() {
  if (fishingBoat) return;
  TakeBoat(boatCreatePoint.get());
}

void FishingView::CreateNewBoat() { TakeBoat(boatBackRoot.get()); }

void FishingView::CreateShadowFish() {
  GameObject* fish = ObjectPool::Instance().Get("Fishing", "Fish Shadow", itemGO->transform(), false);
  if (fish == nullptr) return;
  // The fish swims just under the surface, which lies at the fishing area's height.
  Vector3 at = FishingInfo::GetShadowFishPos();
  at.y += itemGO->transform()->position().y;
  fish->transform()->SetPosition(at);
  fish->transform()->SetEulerAngles({0, engine::Random::Range(-180.0f, 180.0f), 0});
  shadowFish = fish;
}

Vector3 FishingView::GetFishingSpotPointByIndex(int index) const {
  const Transform* points = uiPointRoot.get();
  if (points == nullptr || index < 0 || index >= points->childCount()) return Vector3::zero();
  return points->GetChild(index)->position();
}

}  // namespace rw
