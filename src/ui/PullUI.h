// The in-world panel of a lock world's tow-boat harbour.
#pragma once

#include "engine/core/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "ui/PanelParts.h"

namespace rw {

class PullInfo;
class PullView;

// The price of the next tow boat, standing at the berth where that boat will lie. Shown once a
// lane is open and while a berth is free; buying is raising the world's Count tow-boat line by
// one. Once a tow boat is owned the optional "BoatUpUI" offers the tow-boat upgrade window, with a
// hint dot while some tow-boat line is affordable. One panel belongs to the harbour view for the
// whole run, bound to each lock world in turn.
class PullUI {
 public:
  PullUI() : offsetUnlock{0.13f, 0.55f, 0.22f} {}
  PullUI(const PullUI&) = delete;
  PullUI& operator=(const PullUI&) = delete;

  void SetData(engine::GameObject* _itemGO, PullInfo* _info, PullView* _view);
  void Clear();
  // Shows and places the price panel for the next berth.
  void RefreshUnlock();
  // The price and its colour from the gold.
  void GoldRefresh();

  engine::GameObject* itemGO() const { return itemGO_.get(); }

 private:
  void TryUnlock();
  void OnUpgradeClick();

  engine::Ref<engine::GameObject> itemGO_;
  PullInfo* info = nullptr;
  PullView* view = nullptr;
  engine::Ref<engine::Transform> unlockUI;
  engine::Button* btnUnlock = nullptr;
  engine::Text* txtUnlockCost = nullptr;
  engine::Image* imgUnlock = nullptr;
  engine::Shadow* shaUnlock = nullptr;
  engine::Ref<engine::GameObject> upgradeUI;
  engine::Button* btnUpgrade = nullptr;
  engine::Ref<engine::GameObject> tipGO;
  PanelClicks clicks;
  const engine::Vector3 offsetUnlock;
};

}  // namespace rw
