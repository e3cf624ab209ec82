#pragma once

#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"

namespace rw {

class BuildItemInfo;

// One row of the build-worker window: a worker's level, speed and capacity, with its hire button
// while not hired, else its upgrade button and, when the gold falls short, the ad button that
// grants the levels the free cash would buy.
class BuildItemView {
 public:
  BuildItemView() = default;
  BuildItemView(const BuildItemView&) = delete;
  BuildItemView& operator=(const BuildItemView&) = delete;

  void SetData(engine::GameObject* _itemGO, BuildItemInfo* _info);
  void InitView();
  void Refresh();
  void GoldRefresh();
  void Clear();

  engine::Transform* GetHireBtn() const { return btnUnlock != nullptr ? btnUnlock->transform() : nullptr; }
  engine::GameObject* itemGO() const { return itemGO_.get(); }

 private:
  void FindControls();
  void RefreshAD();
  void OnUnlockClick();
  void TryUpgrade();
  void OnADClick();
  // Grants the levels the ad button offered when it was tapped.
  void SuccessAD(int levels);
  void Unlock();

  engine::Ref<engine::GameObject> itemGO_;
  BuildItemInfo* info = nullptr;

  engine::Text* txtTitle = nullptr;
  engine::Text* txtLevel = nullptr;
  engine::Text* txtSpeed = nullptr;
  engine::Text* txtCapacity = nullptr;
  engine::Image* imgCapacityFill = nullptr;
  engine::Button* btnUpgrade = nullptr;
  engine::Image* imgUpgrade = nullptr;
  engine::Shadow* shaUpgrade = nullptr;
  engine::Text* txtUpgradeCost = nullptr;
  engine::Button* btnAD = nullptr;
  engine::Text* txtFreeCount = nullptr;
  engine::Ref<engine::GameObject> max;
  engine::Button* btnUnlock = nullptr;
  engine::Image* imgUnlock = nullptr;
  engine::Shadow* shaUnlock = nullptr;
  engine::Text* txtUnlockCost = nullptr;
  engine::Image* imgIcon = nullptr;
  // Levels the ad button grants, as last shown.
  int freeUpgradeCount = 0;

  int upgradeListener = -1;
  int adListener = -1;
  int unlockListener = -1;
};

}  // namespace rw
