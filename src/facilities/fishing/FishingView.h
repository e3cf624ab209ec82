// The fishing area of the current Normal world.
#pragma once

#include <array>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "facilities/fishing/FishingSpotView.h"
#include "types/WorldType.h"
#include "ui/SpotUnlockUI.h"

namespace rw {

class FishingBoatProxy;
class FishingInfo;

// Shows the fishing model under the world scene's "Fishing" child: the arm of each open spot at its
// place under "Spot/PointRoot", the collection boat once an arm is open with the boxes riding the
// conveyor to it, and the shadow fish. Created once with the world scene and bound to each Normal
// world in turn; let go, it returns every fish, box and boat, the one sailing off included.
class FishingView {
 public:
  // The pool template of the boat, in pool folder "Fishing", for a world of that kind.
  static std::string BoatTemplate(WorldType type);

  FishingView() = default;
  FishingView(const FishingView&) = delete;
  FishingView& operator=(const FishingView&) = delete;

  void SetData(engine::GameObject* itemGO, FishingInfo* info);
  void InitView();
  // Unbinds the view and returns the arms, the fish, the boxes, the boats and the shadow fish; safe
  // when unbound.
  void Clear();
  // Builds the arm of spot `index`.
  void CreateView(bool isInit, int index);
  void CreateBoat();
  // The loaded boat left: the next one comes in along "Boat/BackRoot".
  void CreateNewBoat();
  // One box onto the conveyor, its place on the boat reserved.
  void CreateFishBox();
  void CreateShadowFish();

  engine::Vector3 GetFishingSpotPointByIndex(int index) const;
  engine::Transform* GetFishMoveRoot() const { return fishMoveRoot.get(); }
  engine::Transform* GetIntoPoolPoint() const { return intoPoolPoint.get(); }
  engine::Transform* GetBoatOutPoint() const { return boatOutPoint.get(); }
  engine::Transform* GetFishingBoatCreatePoint() const { return boatCreatePoint.get(); }

  engine::GameObject* ItemGO() const { return itemGO.get(); }
  FishingInfo* Info() const { return info; }
  const FishingSpotView& SpotView(int index) const { return viewList.at(index); }
  engine::GameObject* Boat() const { return fishingBoat.get(); }
  FishingBoatProxy* CurrentBoat() const;
  // The boat that left full and is still on its way out, if any.
  engine::GameObject* LeavingBoat() const { return leavingBoat.get(); }
  engine::Transform* ConveyorRoot() const { return boxRoot.get(); }
  engine::Transform* FishRoot() const { return fishRoot.get(); }
  engine::GameObject* ShadowFish() const { return shadowFish.get(); }

  const FishingUnlockUI& UnlockUI() const { return unlockUI; }

 private:
  // Takes the boat under the fishing object at the pose of `at`.
  void TakeBoat(const engine::Transform* at);
  void RecycleBoats();

  engine::Ref<engine::GameObject> itemGO;
  FishingInfo* info = nullptr;
  engine::Ref<engine::Transform> spotPointRoot;
  engine::Ref<engine::Transform> spotRoot;
  engine::Ref<engine::Transform> fishRoot;
  engine::Ref<engine::Transform> fishMoveRoot;
  engine::Ref<engine::Transform> uiPointRoot;
  engine::Ref<engine::Transform> intoPoolPoint;
  engine::Ref<engine::Transform> boatCreatePoint;
  engine::Ref<engine::Transform> boatOutPoint;
  engine::Ref<engine::Transform> boatBackRoot;
  engine::Ref<engine::Transform> createBoxPoint;
  engine::Ref<engine::Transform> finishBoxPoint;
  engine::Ref<engine::Transform> boxRoot;
  engine::Ref<engine::GameObject> fishingBoat;
  engine::Ref<engine::GameObject> leavingBoat;
  engine::Ref<engine::GameObject> shadowFish;
  std::array<FishingSpotView, 3> viewList;
  FishingUnlockUI unlockUI;
};

}  // namespace rw
