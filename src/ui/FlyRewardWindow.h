#pragma once

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/BaseWindowWrapper.h"
#include "types/FlyRewardType.h"

namespace rw {

// The offer of a tapped floating bonus: Free Cash of an amount fixed when it opened, a period of
// auto collect or a period of double gain, each granted through the rewarded-ad gate.
class FlyRewardWindow : public BaseWindowWrapper<FlyRewardWindow> {
 public:
  // Fills the window for the kind and the amount, and opens it.
  static void OpenWindow(FlyRewardType type, double reward);

  void InitCtrl() override;
  void OnPreOpen() override;
  void OnOpen() override;
  void InitMsg() override;
  void ClearMsg() override;

  double reward = 0;
  engine::Transform* bg = nullptr;
  engine::Button* btnClose = nullptr;
  engine::Text* txtTitle = nullptr;
  engine::Image* imgIcon = nullptr;
  engine::Text* txtDesc = nullptr;
  engine::Text* txtReward = nullptr;
  engine::Button* btnCollect = nullptr;
  engine::Button* btnBoost = nullptr;
  engine::Button* btnAutoCollect = nullptr;
  FlyRewardType curRewardType = FlyRewardType::Coin;
  engine::GameObject* boostImg = nullptr;

 private:
  void Fill(FlyRewardType type, double amount);
  void OnAdClick();
  void SuccessAD();
  void OnCloseClick();

  int closeListener = -1;
  int collectListener = -1;
  int boostListener = -1;
  int autoCollectListener = -1;
};

}  // namespace rw
