// The observation tower of a lock world: the port model shown as storeys that tourists sit in.
#pragma once

#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "facilities/port/PortLookView.h"
#include "facilities/port/TowerLevelView.h"

namespace rw {

class PortInfo;

// Shows the port model under the world scene's "Tower" child: one storey per boat level under the
// built look's "Observation/MidRoot", the roof on top, and the money and diamonds waiting. Storey
// `level` of `levelViews` is storey `level` of the port's seats; the roof is the last.
class TowerView {
 public:
  static constexpr float baseHeight = 1.5f;
  static constexpr float midHeight = 1.4f;
  static constexpr float GROW_DURATION = 0.2f;

  TowerView() = default;
  TowerView(const TowerView&) = delete;
  TowerView& operator=(const TowerView&) = delete;

  void SetData(engine::GameObject* itemGO, PortInfo* info);
  void InitView();
  // Unbinds the view and returns the storeys, bundles and the currency group; safe when unbound.
  void Clear();
  // Adds the storeys the boat level calls for; after the first build they grow in and the roof rises.
  void RefreshLevel(bool isInit);
  void RefreshMoney();
  void RefreshDiamond();
  void Unlock() { look.ShowBuilt(true); }
  // The way in to seat `index` of storey `level`; false when there is no such seat.
  bool GetLevelPoint(engine::Transform*& outPoint, engine::Transform*& midPoint,
                     engine::Transform*& viewPoint, int level, int index) const;
  engine::Transform* GetCollectPoint() const { return look.CollectPoint(); }
  // The panel's collect button, which the camera keeps an eye on.
  engine::Transform* GetCollectBtn() const { return look.CollectBtn(); }
  engine::Transform* GetPortBtnUpgrade() const { return look.UpgradeBtn(); }
  PortLookView& Look() { return look; }

  engine::GameObject* ItemGO() const { return itemGO.get(); }
  PortInfo* Info() const { return info; }
  const std::vector<TowerLevelView>& LevelViews() const { return levelViews; }
  engine::Transform* Roof() const { return topTrans.get(); }

 private:
  engine::Ref<engine::GameObject> itemGO;
  PortInfo* info = nullptr;
  PortLookView look;
  engine::Ref<engine::Transform> midRoot;
  engine::Ref<engine::Transform> topTrans;
  std::vector<TowerLevelView> levelViews;
};

}  // namespace rw
