// What the pier and the tower show alike: the built or unbuilt look and what waits to be collected.
#pragma once

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "ui/PortUI.h"

namespace rw {

class PortInfo;

// The shared part of a port's scene object: "Not built" and "UnlockBG", the camera points, the
// panel under "UI", and a pooled currency group with bundles under its "Dollar" child (one
// per waiting bundle, up to PORT_MONEY_MAX) and diamonds under "Diamond" (child i shown while more
// than i diamonds wait).
class PortLookView {
 public:
  // Finds the shared children of the port object `root`, binds the panel to `info` and takes the
  // currency group `group` from the pool folder "Item" under it.
  void SetData(engine::Transform* root, const std::string& group, PortInfo* info);
  // Returns every bundle and the currency group to the pool, unbinds the panel and forgets the
  // port object.
  void Clear();
  void ShowBuilt(bool built);
  // Brings the pile to the port's bundle count; a smaller count (a collect) empties it at once.
  void RefreshMoney(const PortInfo& info);
  void RefreshDiamond(const PortInfo& info);
  // The port is offered: the camera flies to its unlock point.
  void SetToWait();

  engine::GameObject* Group() const { return group.get(); }
  engine::Transform* MoneyRoot() const { return moneyRoot.get(); }
  engine::Transform* DiamondRoot() const { return diamondRoot.get(); }
  engine::Transform* CollectPoint() const { return cameraCollectPoint.get(); }
  engine::Transform* CollectBtn() const { return panel.GetCollectBtn(); }
  engine::Transform* UpgradeBtn() const { return panel.GetPortBtnUpgrade(); }
  PortUI& Panel() { return panel; }
  const PortUI& Panel() const { return panel; }

 private:
  engine::Ref<engine::GameObject> lockBG;
  engine::Ref<engine::GameObject> unlcokBG;
  engine::Ref<engine::Transform> cameraUnlockPoint;
  engine::Ref<engine::Transform> cameraCollectPoint;
  PortUI panel;
  engine::Ref<engine::GameObject> group;
  engine::Ref<engine::Transform> moneyRoot;
  engine::Ref<engine::Transform> diamondRoot;
};

}  // namespace rw
