#pragma once

#include <array>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "facilities/shore/TreeItemView.h"
#include "types/WorldType.h"

namespace rw {

// The five shore areas of the world scene's "Shore", one per dam floor. Created with the world
// scene; its area views serve every world in turn.
class TreeView {
 public:
  static constexpr int kAreaCount = 5;
  // The pool template of area `index` in a world of that kind, in pool folder "Shore".
  static std::string AreaTemplate(int index, WorldType type);

  void SetData(engine::GameObject* itemGO, int unlockCount);
  void InitView(int unlockCount);
  // Shows the areas for `index` open floors and clears those of the open floors.
  void RefreshArea(int index, bool isInit);
  // Clears every area and returns the loose materials under "ResourceRoot" to the pool.
  void Clear();

  ResourceProxy* GetTargetTree(int index, BuildItemType type) const;
  engine::Transform* GetWaitPoint(int areaIndex, int index) const;
  void RefreshSandMachine(int index);
  void BuildUpgrade(int index);
  void UseADCar(int index, bool enable);
  void DisableADCarCanUse(int index);
  engine::Transform* GetBuildCarTakeSandPoint(int index) const;
  engine::Transform* GetCutPeopleTakeSandPoint(int index, int pointIndex) const;

  engine::Transform* ItemRoot() const { return itemRoot.get(); }
  engine::GameObject* ItemGO() const { return itemGO.get(); }
  // Area `index`; none outside 0 to 4.
  TreeItemView* GetItemView(int index);
  const TreeItemView* GetItemView(int index) const;

 private:
  void ShowLadder(int index);

  engine::Ref<engine::GameObject> itemGO;
  engine::Ref<engine::Transform> resourseRoot;
  engine::Ref<engine::Transform> pointRoot;
  engine::Ref<engine::Transform> itemRoot;
  engine::Ref<engine::GameObject> lastGO;
  std::array<TreeItemView, kAreaCount> viewList;
};

}  // namespace rw
