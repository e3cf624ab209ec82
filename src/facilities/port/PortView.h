// The pier of the current world, in every kind but the lock worlds.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "facilities/port/DockView.h"
#include "facilities/port/PortLookView.h"
#include "types/WorldType.h"

namespace rw {

class PortInfo;

// Shows the port model under the world scene's "Port" child: the locked or the built look, one
// dock per boat level under "PortRoot", the money bundles and diamonds waiting. Created once with
// the world scene and bound to each world's port in turn.
class PortView {
 public:
  // The pool template of a dock with its boat in a world of that kind, in pool folder "Item".
  static std::string DockTemplate(WorldType type);
  static constexpr float DOCK_DISTANCE = 2.25f;

  PortView() = default;
  PortView(const PortView&) = delete;
  PortView& operator=(const PortView&) = delete;

  void SetData(engine::GameObject* itemGO, PortInfo* info);
  void InitView();
  // Unbinds the view and returns the docks, boxes, bundles and the currency group; safe when unbound.
  void Clear();
  void CreateBoat(int index);
  // A Count upgrade: the docks up to the new boat count.
  void AddBoat();
  void RefreshMoney();
  void RefreshDiamond();
  void Unlock();
  void CollectBox();
  void RefreshBoardBox(int index);

  // Where the boat of dock `index` goes: its mooring, or a fishing point on the water; nothing when
  // the scene lacks that point.
  std::optional<engine::Vector3> GetFishingPos(bool isFishing, int index) const;
  engine::Transform* GetOtherBoxRoot(int index) const;
  engine::Transform* GetBoardBoxRoot(int index) const;
  engine::Transform* GetCollectPoint() const { return look.CollectPoint(); }
  // The panel's collect button, which the camera keeps an eye on, and its upgrade button.
  engine::Transform* GetCollectBtn() const { return look.CollectBtn(); }
  engine::Transform* GetPortBtnUpgrade() const { return look.UpgradeBtn(); }

  engine::GameObject* ItemGO() const { return itemGO.get(); }
  PortInfo* Info() const { return info; }
  const DockView& Dock(int index) const { return dockList.at(index); }
  const PortLookView& Look() const { return look; }
  PortLookView& Look() { return look; }

 private:
  int BoatCount() const;

  engine::Ref<engine::GameObject> itemGO;
  PortInfo* info = nullptr;
  engine::Ref<engine::Transform> portRoot;
  PortLookView look;
  engine::Ref<engine::Transform> navFloor;
  engine::Ref<engine::Transform> digRoot;
  engine::Ref<engine::Transform> currencyPoint;
  std::array<DockView, 3> dockList;
};

}  // namespace rw
