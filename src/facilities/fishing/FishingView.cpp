/*
 * Builds and clears the scene side of the fishing area. SetData finds the fixed places, shows what
 * is already open through InitView and then subscribes to the FishingInfo, whose callbacks bring
 * arms, boats, boxes and the shadow fish out of the pool. The boat reference is what these steps
 * share: CreateFishBox sends boxes to the current boat, and CreateNewBoat moves it to leavingBoat
 * before taking the next.
 */
#include "facilities/fishing/FishingView.h"

#include "actors/fishing/FishProxy.h"
#include "actors/fishing/FishingBoatProxy.h"
#include "actors/fishing/FishingBoxProxy.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "facilities/common/RecycleChildren.h"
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
  createBoxPoint = root->Find("Boat/CreateBoxPoint");
  finishBoxPoint = root->Find("Boat/FinishBoxPoint");
  boxRoot = root->Find("Boat/BoxRoot");
  // Has to follow the lookups above: CreateView gives up without its spot roots and TakeBoat
  // without a point to stand at.
  InitView();
  unlockUI.BindTo(root, info->GetNextUnlockSpot());
  info->enableUI.Add(this, [this] { unlockUI.SetEnable(true); });
  info->createNewAction.Add(this, [this](bool isInit, int index) { CreateView(isInit, index); });
  info->createBoat.Add(this, [this] { CreateBoat(); });
  info->createNewBoat.Add(this, [this] { CreateNewBoat(); });
  info->createFish.Add(this, [this] { CreateFishBox(); });
  info->createShadowFish.Add(this, [this] { CreateShadowFish(); });
}

void FishingView::InitView() {
  for (const auto& spot : info->InfoList()) {
    // Passing true leaves the unlock panel where it is; SetData binds it to the next spot right
    // after this.
    if (spot->State() == UnlockState::Unlock) CreateView(true, spot->curIndex);
  }
  // The createBoat callback comes only when the first spot is opened, so a world entered with a
  // spot already open gets its boat here.
  if (info->GetUnlockCount() > 0) CreateBoat();
}

void FishingView::Clear() {
  if (info == nullptr) return;
  for (FishingSpotView& view : viewList) view.Clear();
  if (Transform* fish = fishRoot.get()) {
    // The loop ends only because recycling takes the fish out from under this root. Both ways of
    // recycling must do so at once, or it would never finish.
    while (fish->childCount() > 0) {
      GameObject* swimmer = fish->GetChild(fish->childCount() - 1)->gameObject();
      if (auto* proxy = swimmer->GetComponent<FishProxy>()) {
        proxy->Recycle();
      } else {
        ObjectPool::Instance().Recycle(swimmer, true);
      }
    }
  }
  RecycleItems(boxRoot.get());
  RecycleBoats();
  // Only an active shadow fish is returned here; an inactive one counts as already back in the
  // pool.
  if (GameObject* fish = shadowFish.get(); fish != nullptr && fish->activeSelf()) {
    ObjectPool::Instance().Recycle(fish, true);
  }
  shadowFish = nullptr;
  unlockUI.Clear();
  info->enableUI.Remove(this);
  info->createNewAction.Remove(this);
  info->createBoat.Remove(this);
  info->createNewBoat.Remove(this);
  info->createFish.Remove(this);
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
  createBoxPoint = nullptr;
  finishBoxPoint = nullptr;
  boxRoot = nullptr;
}

void FishingView::RecycleBoats() {
  // Both are needed during a changeover, when one boat is sailing off while the next comes in.
  for (GameObject* boat : {fishingBoat.get(), leavingBoat.get()}) {
    // A boat that reached the way out went back to the pool by itself, and may be the current one.
    if (boat == nullptr || !boat->activeSelf()) continue;
    if (auto* proxy = boat->GetComponent<FishingBoatProxy>()) {
      proxy->Recycle();
    } else {
      ObjectPool::Instance().Recycle(boat, true);
    }
  }
  fishingBoat = nullptr;
  leavingBoat = nullptr;
}

FishingBoatProxy* FishingView::CurrentBoat() const {
  GameObject* boat = fishingBoat.get();
  // The reference can outlast the boat's trip, so an inactive boat counts as none and gets no
  // boxes.
  return boat != nullptr && boat->activeSelf() ? boat->GetComponent<FishingBoatProxy>() : nullptr;
}

void FishingView::CreateView(bool isInit, int index) {
  // Done before the checks below, so the panel moves on to the next spot even if the arm cannot be
  // built.
  if (!isInit) unlockUI.MoveTo(info->GetNextUnlockSpot());
  // There are three views, so indices 0 to 2 pass. A view that holds an arm is left alone, which
  // keeps a repeated call from taking a second one.
  if (index < 0 || index >= static_cast<int>(viewList.size()) || viewList[index].ItemGO() != nullptr) return;
  Transform* points = spotPointRoot.get();
  if (!spotRoot || points == nullptr || index >= points->childCount()) return;
  GameObject* arm = ObjectPool::Instance().Get(
      "Fishing", SpotTemplate(WorldMgr::Instance().GetWorldType(), index), spotRoot.get(), false);
  if (arm == nullptr) return;
  // The children of the point root stand in spot order: spot 2 takes the place of child 2.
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
  // Set only on success; when the pool gives nothing, the reference stays as the caller left it.
  fishingBoat = boat;
}

void FishingView::CreateBoat() {
  // A boat already held is kept, so asking again does not bring a second one.
  if (fishingBoat) return;
  TakeBoat(boatCreatePoint.get());
}

void FishingView::CreateNewBoat() {
  // The old boat is put aside first because TakeBoat overwrites the reference. Emptying it as well
  // means that a failed take leaves no current boat, instead of the one that is leaving.
  leavingBoat = fishingBoat;
  fishingBoat = nullptr;
  TakeBoat(boatBackRoot.get());
  // The new boat stands at the start of the way back, and its own proxy brings it in from there.
  if (FishingBoatProxy* boat = CurrentBoat()) boat->BackToLoad(boatBackRoot.get());
}

void FishingView::CreateFishBox() {
  FishingBoatProxy* boat = CurrentBoat();
  // Nothing has been taken or reserved yet, so this box is simply skipped.
  if (boat == nullptr || !boxRoot || !createBoxPoint) {
    engine::Log::Error("FishingView: a fish box has no conveyor or no boat to go to");
    return;
  }
  GameObject* box = ObjectPool::Instance().Get("Fishing", "Box_4", boxRoot.get(), false);
  if (box == nullptr) return;
  box->transform()->SetPosition(createBoxPoint->position());
  box->transform()->SetRotation(createBoxPoint->rotation());
  // Counted before the ride begins, so the boat knows of the box while it is still on the
  // conveyor.
  boat->AddOffsetCount();
  if (auto* rider = box->GetComponent<FishingBoxProxy>()) {
    rider->MoveTo(finishBoxPoint.get(), boat);
  } else {
    ObjectPool::Instance().Recycle(box, true);
  }
}

void FishingView::CreateShadowFish() {
  GameObject* fish = ObjectPool::Instance().Get("Fishing", "Fish Shadow", itemGO->transform(), false);
  if (fish == nullptr) return;
  // The fish swims just under the surface, which lies at the fishing area's height.
  Vector3 at = FishingInfo::GetShadowFishPos();
  // Only the height is relative: with the area at 1.5, the 0.02 from GetShadowFishPos becomes
  // 1.52, while x and z are used as world coordinates.
  at.y += itemGO->transform()->position().y;
  fish->transform()->SetPosition(at);
  fish->transform()->SetEulerAngles({0, engine::Random::Range(-180.0f, 180.0f), 0});
  shadowFish = fish;
}

Vector3 FishingView::GetFishingSpotPointByIndex(int index) const {
  const Transform* points = uiPointRoot.get();
  // An index without a point, or an unbound view, gives the origin.
  if (points == nullptr || index < 0 || index >= points->childCount()) return Vector3::zero();
  return points->GetChild(index)->position();
}

}  // namespace rw
