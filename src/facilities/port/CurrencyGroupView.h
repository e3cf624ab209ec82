// The pile of money bundles and the row of diamonds that wait on a port to be collected.
#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

namespace rw {

class PortInfo;

// A pooled currency group: bundles under its "Dollar" child, one shown per waiting bundle up to
// PORT_MONEY_MAX, and diamonds under "Diamond", child i shown while more than i diamonds wait.
class CurrencyGroupView {
 public:
  // Takes the group `name` from the pool folder "Item" under `parent`.
  void Take(const std::string& name, engine::Transform* parent);
  // Brings the pile to the port's bundle count; a smaller count (a collect) empties it at once.
  void RefreshMoney(const PortInfo& info);
  void RefreshDiamond(const PortInfo& info);
  // Returns every bundle and the group to the pool.
  void Recycle();

  engine::GameObject* Group() const { return group.get(); }
  engine::Transform* MoneyRoot() const { return moneyRoot.get(); }
  engine::Transform* DiamondRoot() const { return diamondRoot.get(); }

 private:
  void RecycleMoney();

  engine::Ref<engine::GameObject> group;
  engine::Ref<engine::Transform> moneyRoot;
  engine::Ref<engine::Transform> diamondRoot;
};

}  // namespace rw
