#pragma once

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/BaseWindowWrapper.h"

namespace rw {

class DamItemInfo;

// The confirmation of a floor's prestige: the stage it is at and the one it reaches, with the
// income multiple; the ad button does the prestige once the rewarded ad is granted.
class ResetFloorWindow : public BaseWindowWrapper<ResetFloorWindow> {
 public:
  // Offers the prestige of `info` and opens the window.
  void SetData(DamItemInfo* info);

  void InitCtrl() override;
  void InitMsg() override;
  void ClearMsg() override;

  engine::Text* txtCurStage = nullptr;
  engine::Text* txtNextStage = nullptr;
  engine::Text* txtProfit = nullptr;
  engine::Image* imgIcon = nullptr;
  engine::Button* btnClose = nullptr;
  engine::Button* btnReset = nullptr;
  engine::Image* imgPrestige = nullptr;
  DamItemInfo* floorInfo = nullptr;

 private:
  void Refresh();
  void OnCloseClick();
  void OnResetClick();
  void SuccessAD();

  int closeListener = -1;
  int resetListener = -1;
};

}  // namespace rw
