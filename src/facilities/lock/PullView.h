// The tow-boat harbour of a lock world: one berth for every tow boat the world owns.
#pragma once

#include <memory>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "facilities/lock/GoldDophinView.h"
#include "ui/PullUI.h"

namespace rw {

class LadderBoatProxy;
class PullBoatProxy;
class PullInfo;

// One berth: the pooled "BoatSeat" with the mooring and departure points of its tow boat.
class PullPortView {
 public:
  void SetData(engine::GameObject* itemGO, engine::Transform* toBackPoint);
  // The tow boat back at its mooring at once and the berth back in the pool.
  void Clear();
  // Its tow boat lies at its berth or is on its way back.
  bool CheckCanUse() const;
  void SetPullBoat(LadderBoatProxy* boat);
  void RefreshSpeed();
  void RefreshProfit();

  PullBoatProxy* Boat() const { return pullBoat.get(); }

 private:
  engine::Ref<engine::GameObject> itemGO;
  engine::Ref<engine::Transform> backPoint;
  engine::Ref<engine::Transform> outPoint;
  engine::Ref<PullBoatProxy> pullBoat;
};

// Made once and reused for every lock world. Berths are rebuilt from the owned count when the
// world binds and one is added per purchase, at the harbour's next point.
class PullView {
 public:
  PullView() = default;
  PullView(const PullView&) = delete;
  PullView& operator=(const PullView&) = delete;

  // `inUse`: the world's gold dolphin is hired.
  void SetData(engine::GameObject* itemGO, PullInfo* info, bool inUse);
  void InitView();
  void Clear();
  // A berth at child `index` of "PointRoot"; an index past the harbour's points is logged and ignored.
  void CreatePort(int index);
  void UnlockOnce();
  // Where the next tow boat would lie, or nullptr when the harbour is full.
  engine::Transform* GetPullPoint() const;
  // A lock boat was launched: the gold dolphin takes it when hired and free, else the first free tow
  // boat; with none free it passes alone, and is not offered again.
  void CheckPullBoat(LadderBoatProxy* boat);
  // A tow upgrade: every escort passes the new multiplier on to the boat it tows.
  void RefreshSpeed();
  void RefreshProfit();
  // The gold dolphin's hire starts or ends.
  void UseGoldDolphin(bool enable) { goldDophinView.Use(enable); }

  int PortCount() const { return static_cast<int>(viewList.size()); }
  PullBoatProxy* BoatAt(int index) const;
  GoldDolphinProxy* Dolphin() const { return goldDophinView.Dolphin(); }
  PullUI& Panel() { return pullUI; }

 private:
  engine::Ref<engine::GameObject> itemGO;
  PullInfo* info = nullptr;
  engine::Ref<engine::Transform> pointRoot;
  engine::Ref<engine::Transform> pullRoot;
  engine::Ref<engine::Transform> toBackPoint;
  std::vector<std::unique_ptr<PullPortView>> viewList;
  PullUI pullUI;
  GoldDophinView goldDophinView;
};

}  // namespace rw
