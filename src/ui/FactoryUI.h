// The in-world panel of a world's factory.
#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "ui/PanelParts.h"

namespace rw {

class FactoryInfo;

// The factory's child "UI": a construction sign while the factory is locked, its purple price
// while it waits to be bought, then the prices of the next truck and the next forklift, each over
// the parking spot of the vehicle it buys and with a rewarded ad in place of a price the gold does
// not cover but one floating bonus would, and a button that opens the factory upgrade window. The
// factory view owns one and binds it to each world's factory.
class FactoryUI {
 public:
  // The vehicle panels stand this high over their parking spots.
  static constexpr float LOCK_HEIGHT = 1;
  static constexpr float FORK_SCALE_SECONDS = 0.1f;

  FactoryUI() = default;
  FactoryUI(const FactoryUI&) = delete;
  FactoryUI& operator=(const FactoryUI&) = delete;

  void SetData(engine::GameObject* _itemGO, FactoryInfo* _info);
  void Clear();
  // Recolours the prices from the gold and offers the ads.
  void GoldRefresh();
  // The scene is ready: the vehicle panels go over their parking spots.
  void StartBattle();
  // The camera has shown the newly offered factory: the price comes up and the sign goes.
  void SetToWait();
  // The forklift panel scales in or out.
  void EnableUnlockForkUI(bool enable);

  engine::GameObject* itemGO() const { return itemGO_.get(); }
  FactoryInfo* info() const { return info_; }

 private:
  void FindControls();
  void InitView();
  void AddHandlers();

  // Click handlers.
  void TryUnlock();
  void TryUnlockTruck();
  void TryUnlockForklift();
  void OnADTurckClick();
  void OnADForkClick();
  void OnUpgradeClick();

  // Model callbacks.
  void Unlock();
  void RefreshUnlockTruckPos();
  void RefreshUnlockForkliftPos();

  engine::Ref<engine::GameObject> itemGO_;
  FactoryInfo* info_ = nullptr;

  engine::Ref<engine::GameObject> lockGO;
  engine::Button* btnUnlock = nullptr;
  engine::Text* txtUnlockCost = nullptr;
  engine::Image* imgUnlock = nullptr;
  engine::Shadow* shaUnlock = nullptr;

  engine::Ref<engine::GameObject> unlockTruckGO;
  engine::Transform* unlcokTruckTrans = nullptr;
  engine::Button* btnUnlockTruck = nullptr;
  engine::Text* txtUnlockTruckCost = nullptr;
  engine::Image* imgUnlockTruck = nullptr;
  engine::Shadow* shaUnlockTruck = nullptr;
  engine::Button* btnADTruck = nullptr;

  engine::Ref<engine::GameObject> unlockForkliftGO;
  engine::Transform* unlcokForkliftTrans = nullptr;
  engine::Vector3 defaultUnlockForkScale{1, 1, 1};
  engine::Button* btnUnlockForklift = nullptr;
  engine::Text* txtUnlockForkliftCost = nullptr;
  engine::Image* imgUnlockForklift = nullptr;
  engine::Shadow* shaUnlockForklift = nullptr;
  engine::Button* btnADForklift = nullptr;

  engine::Ref<engine::GameObject> upgradeGO;
  engine::Button* btnUpgrade = nullptr;
  engine::Ref<engine::GameObject> tipGO;

  engine::Animator* waitGO = nullptr;

  PanelClicks clicks;
};

}  // namespace rw
