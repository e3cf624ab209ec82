#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Math.h"
#include "engine/routine/Routine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "ui/BuildView.h"

namespace rw {

class DamItemInfo;

// The in-world panel of one dam floor, under the floor object's child "UI": the lock panel with
// the price, the construction panel with one counter per resource, the finished panel with the
// confirm button, the level tip and the detail card with the level-up and prestige buttons, and
// the uncollected-money bubble. One panel belongs to each floor view for the whole run and serves
// the matching floor of every world in turn: the view binds it with SetData and unbinds it with
// Clear. Its buttons act only through the floor's own operations.
class DamUI {
 public:
  DamUI() = default;
  DamUI(const DamUI&) = delete;
  DamUI& operator=(const DamUI&) = delete;

  void SetData(engine::GameObject* _itemGO, DamItemInfo* _info);
  void InitView();

  // Recolours the button of the floor's state (price, level-up) and the build-worker hint.
  void RefreshMoneyBtn();
  void RefreshTipAnim(bool canUpgrade);
  // Opens the detail card (closing any other floor's) or closes it back to the level tip.
  void EnableDetail(bool enable);

  // The unlock and detail buttons, for the tutorial's pointers; the build-worker button's world
  // position, for its hand. None (the origin) while unbound or when the panel lacks the button.
  engine::Transform* GetUnlockBtn() const;
  engine::Transform* GetDetailBtn() const;
  engine::Vector3 GetBtnBuildPos() const;

  // Skips the construction for a rewarded ad: the floor finishes 0.1 s after the ad is granted.
  // The construction panel's ad button calls it.
  void OnADSkipClick();

  engine::GameObject* itemGO() const { return itemGO_.get(); }
  DamItemInfo* info() const { return info_; }

  void Clear();

 private:
  void FindControls();
  void BuildCounters();
  void AddHandlers();
  void Subscribe();

  // Click handlers.
  void TryUnlock();
  void TryUpgrade();
  void OnDetailClick();
  void OnOKClick();
  void OnResetClick();
  void OnBuildUpgradeClick();
  void SuccessAD();
  engine::Routine DelayUnlock();

  // Model callbacks.
  void Unlock();
  void Upgrade();
  void RefreshStar(bool isInit);
  void RefreshPrestige();
  void SetToWait();
  void RefreshMoney();
  void RefreshMoneyText();
  void CountFinish();
  void RefreshTotalBuild();

  void RefreshDetail();
  void RefreshTipLevel();
  void RefreshUnlockAnim(bool canUnlock);
  void PulseUpgrade();
  static void Show(const engine::Ref<engine::GameObject>& go, bool shown);

  engine::Ref<engine::GameObject> itemGO_;
  DamItemInfo* info_ = nullptr;
  bool ladder_ = false;

  engine::Ref<engine::GameObject> lockGO;
  engine::Button* btnUnlock = nullptr;
  engine::Text* txtUnlockCost = nullptr;
  engine::Image* imgUnlock = nullptr;
  engine::Shadow* shaUnlock = nullptr;
  engine::Text* txtLockTitle = nullptr;
  engine::Animator* unlockAnim = nullptr;

  engine::Ref<engine::GameObject> tipGO;
  engine::Text* txtTipLevel = nullptr;
  engine::Button* btnDetail = nullptr;
  engine::Animator* tipAnim = nullptr;

  engine::Ref<engine::GameObject> detailGO;
  engine::Text* txtDetailLevel = nullptr;
  engine::Image* imgPrestige = nullptr;
  engine::Ref<engine::Transform> starRoot;
  engine::Image* imgStepFill = nullptr;
  engine::Text* txtIncome = nullptr;
  engine::Button* btnUpgrade = nullptr;
  engine::Image* imgUpgrade = nullptr;
  engine::Shadow* shaUpgrade = nullptr;
  engine::Text* txtUpgradeCost = nullptr;
  engine::Button* btnReset = nullptr;
  engine::Ref<engine::GameObject> maxGO;
  engine::Vector3 defaultScale = engine::Vector3::one();

  engine::Ref<engine::GameObject> moneyGO;
  engine::Text* txtMoney = nullptr;
  // The amount text last given to txtMoney: an amount that reads the same is not set again.
  std::string shownMoney_;

  engine::Ref<engine::GameObject> finishGO;
  engine::Button* btnOK = nullptr;
  engine::Text* txtFinishTitle = nullptr;

  engine::Ref<engine::GameObject> buildGO;
  engine::Ref<engine::Transform> buildViewRoot;
  engine::Button* btnBuildUpgrade = nullptr;
  engine::Image* imgTotalProgress = nullptr;
  engine::Ref<engine::GameObject> buildUpgradeTipGO;
  engine::Button* btnADSkip = nullptr;
  engine::RoutineHandle delayUnlock;

  std::vector<std::unique_ptr<BuildView>> buildViewList;

  // Listener ids of the click handlers, one per button, removed by Clear.
  struct Handler {
    engine::Button* button;
    int id;
  };
  std::vector<Handler> handlers;
};

}  // namespace rw
