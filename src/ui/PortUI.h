#pragma once

#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "ui/PanelParts.h"

namespace rw {

class PortInfo;

// The in-world panel of the port, the pier's or the tower's child "UI": a construction sign while
// the port is locked, the purple price while it waits to be bought, then the gold and diamonds the
// boats or tourists brought with an orange collect button, and a button that opens the port's
// upgrade window. The pier view and the tower view each own one and bind it to each world's port.
class PortUI {
 public:
  static constexpr int kFlyCoins = 10;

  PortUI() = default;
  PortUI(const PortUI&) = delete;
  PortUI& operator=(const PortUI&) = delete;

  void SetData(engine::GameObject* _itemGO, PortInfo* _info);
  void Clear();
  // Recolours the price from the gold.
  void RefreshUI();
  // The hint dot on the upgrade button: some port upgrade of the world is affordable.
  void RefreshDiamondUI();
  // The camera has shown the newly offered port: the price comes up and the sign goes.
  void SetToWait();
  void EnableBtnUpgrade(bool enable);

  // The collect button, which the camera keeps an eye on; the upgrade button, for the tutorial's
  // pointer. None while unbound or when the panel lacks them.
  engine::Transform* GetCollectBtn() const;
  engine::Transform* GetPortBtnUpgrade() const;

  engine::GameObject* itemGO() const { return itemGO_.get(); }
  PortInfo* info() const { return info_; }

 private:
  void FindControls();
  void InitView();
  void AddHandlers();

  // Click handlers.
  void OnCollectClick();
  void TryUnlock();
  void OnUpgradeClick();

  // Model callbacks.
  void RefreshGold();
  void RefreshDiamond();
  void FlyMoney();
  void FlyDiamond();
  void Unlock();

  void RefreshBtnCollect();

  engine::Ref<engine::GameObject> itemGO_;
  PortInfo* info_ = nullptr;

  engine::Ref<engine::GameObject> fishingUI;
  engine::Text* txtGold = nullptr;
  engine::Text* txtDiamond = nullptr;
  engine::Button* btnCollect = nullptr;
  engine::Image* imgCollect = nullptr;
  engine::Shadow* shaCollect = nullptr;

  engine::Ref<engine::GameObject> lockUI;
  engine::Button* btnUnlock = nullptr;
  engine::Text* txtUnlockCost = nullptr;
  engine::Image* imgUnlock = nullptr;
  engine::Shadow* shaUnlock = nullptr;

  engine::Ref<engine::GameObject> upgradeUI;
  engine::Button* btnUpgrade = nullptr;
  engine::Ref<engine::GameObject> tipGO;

  engine::Animator* waitGO = nullptr;

  PanelClicks clicks;
};

}  // namespace rw
