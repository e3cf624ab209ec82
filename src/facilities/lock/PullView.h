// The tow-boat harbour of a lock world: one berth for every tow boat the world owns.
#pragma once

#include <memory>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "ui/PullUI.h"

namespace rw {

class PullInfo;

// One berth: the pooled "BoatSeat" with the mooring and departure points of its tow boat.
struct PullPortView {
  engine::Ref<engine::GameObject> itemGO;
  engine::Ref<engine::Transform> backPoint;
  engine::Ref<engine::Transform> outPoint;
  engine::Ref<engine::Transform> towBoat;
};

// Made once and reused for every lock world. Berths are rebuilt from the owned count when the
// world binds and one is added per purchase, at the harbour's next point.
class PullView {
 public:
  PullView() = default;
  PullView(const PullView&) = delete;
  PullView& operator=(const PullView&) = delete;

  void SetData(engine::GameObject* itemGO, PullInfo* info);
  void InitView();
  void Clear();
  // A berth at child `index` of "PointRoot"; an index past the harbour's points is logged and ignored.
  void CreatePort(int index);
  void UnlockOnce();
  // Where the next tow boat would lie, or nullptr when the harbour is full.
  engine::Transform* GetPullPoint() const;
  int PortCount() const { return static_cast<int>(viewList.size()); }
  PullUI& Panel() { return pullUI; }

 private:
  engine::Ref<engine::GameObject> itemGO;
  PullInfo* info = nullptr;
  engine::Ref<engine::Transform> pointRoot;
  engine::Ref<engine::Transform> pullRoot;
  engine::Ref<engine::Transform> toBackPoint;
  std::vector<std::unique_ptr<PullPortView>> viewList;
  PullUI pullUI;
};

}  // namespace rw
