// The aquatic show of the current Glacier world.
#pragma once

#include <array>

#include "engine/core/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "facilities/show/AquaticShowItemView.h"
#include "ui/SpotUnlockUI.h"

namespace rw {

class AquaticShowInfo;

// Shows the show model under the world scene's "Show" child: every spot's object at its place
// under "PointRoot", seen once the spot is open. Created once with the world scene and bound to each
// Glacier world in turn.
class AquaticShowView {
 public:
  AquaticShowView() = default;
  AquaticShowView(const AquaticShowView&) = delete;
  AquaticShowView& operator=(const AquaticShowView&) = delete;

  void SetData(engine::GameObject* itemGO, AquaticShowInfo* info);
  void InitView();
  // Unbinds the view and returns the spot objects, the last first; safe when unbound.
  void Clear();
  // Spot `index` was opened.
  void UnlockShow(bool isInit, int index);
  engine::Vector3 GetShowPointByIndex(int index) const;

  engine::GameObject* ItemGO() const { return itemGO.get(); }
  AquaticShowInfo* Info() const { return info; }
  const AquaticShowItemView& SpotView(int index) const { return viewList.at(index); }
  const AquaticUnlockUI& UnlockUI() const { return unlockUI; }

 private:
  engine::Ref<engine::GameObject> itemGO;
  AquaticShowInfo* info = nullptr;
  engine::Ref<engine::Transform> pointRoot;
  engine::Ref<engine::Transform> showRoot;
  engine::Ref<engine::Transform> uiPointRoot;
  std::array<AquaticShowItemView, 3> viewList;
  AquaticUnlockUI unlockUI;
};

}  // namespace rw
