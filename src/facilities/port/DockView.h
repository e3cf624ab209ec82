// One dock of the pier with its fishing boat and the boxes the boat brought.
#pragma once

#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

namespace rw {

class BoatProxy;
class PortInfo;

// A pooled dock object; its boat moors at the dock's second child and is started when the dock is
// bound and stopped when it is let go. Boxes lie on the board ("Cargo"), fly in from the boat
// ("OtherBox") or wait to go back to the pool ("RecycleBox").
class DockView {
 public:
  DockView() = default;
  DockView(const DockView&) = delete;
  DockView& operator=(const DockView&) = delete;

  void SetData(engine::GameObject* itemGO, PortInfo* info, int index);
  // Stops the boat and returns every box, last first (ending any flight), and the dock to the pool;
  // safe on an unbound view.
  void Clear();
  // After a collect: the board's boxes go back to the pool.
  void CollectBox();
  // Lays the board's boxes out in layers of 3 x 3.
  void RefreshBoardBox();

  engine::Transform* GetOtherBoxRoot() const { return otherBoxRoot.get(); }
  engine::Transform* GetBoardBoxRoot() const { return boardBoxRoot.get(); }
  engine::Transform* GetBoat() const { return boat.get(); }
  BoatProxy* GetBoatProxy() const;
  engine::GameObject* ItemGO() const { return itemGO.get(); }
  int Index() const { return index; }

 private:
  engine::Ref<engine::GameObject> itemGO;
  PortInfo* info = nullptr;
  int index = 0;
  engine::Ref<engine::Transform> boat;
  engine::Ref<engine::Transform> boardBoxRoot;
  engine::Ref<engine::Transform> otherBoxRoot;
  engine::Ref<engine::Transform> recycleRoot;
};

}  // namespace rw
