#pragma once

#include <memory>

#include "engine/core/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "framework/BaseWindowWrapper.h"
#include "framework/BroadcastCallBack.h"
#include "ui/BottomPanelProxy.h"
#include "ui/FlyRewardProxy.h"
#include "ui/TopPanelProxy.h"

namespace rw {

// The main screen, open during the whole of play. It builds and drives the top and the bottom
// bar and the floating bonus, shows the bars' buttons while the current world earns anything, points an arrow
// at a truck that waits to be collected, and tells the other screens where some buttons are and what the
// floating bonus would pay.
class MainWindow : public BaseWindowWrapper<MainWindow> {
 public:
  void InitCtrl() override;
  void OnPreOpen() override;
  void InitMsg() override;
  void OnOpen() override;
  void ClearMsg() override;
  void OnClose() override;
  // Steps the floating bonus, then aims the truck arrow.
  void Update() override;

  // The Free Cash the floating bonus pays now: the current world's money per second over the
  // bonus's reward time, raised by the FreeCash research; the yardstick of every ad offer.
  static double GetFlyReward();
  engine::Vector3 GetBtnCollectPos() const;
  engine::Vector3 GetBtnAchievementPos() const;
  engine::Vector3 GetBtnSpinClick() const;

  // The arrow's turn (degrees about z) toward a target seen by the camera at `viewport` (its depth
  // in z) and `screen` (pixels), on a canvas of `canvasSize` over a screen of `screenSize`: the
  // arrow image points up at 0.
  static float ArrowAngle(engine::Vector3 viewport, engine::Vector3 screen, engine::Vector2 canvasSize,
                          engine::Vector2 screenSize);

  bool isShowBtn = false;
  std::unique_ptr<TopPanelProxy> topPanelProxy;
  std::unique_ptr<FlyRewardProxy> flyRewardProxy;
  std::unique_ptr<BottomPanelProxy> bottomPanelProxy;
  engine::Ref<engine::GameObject> tipFactoryGO;
  engine::Ref<engine::Transform> tipFactoryTraget;
  engine::RectTransform* tipFactoryArrow = nullptr;
  engine::Vector3 defaultScale{1, 1, 1};
  engine::Button* btnTipFactory = nullptr;

 private:
  // The bars' buttons follow whether the current world earns anything.
  void ShowBtn();
  // Shows the truck arrow while a truck waits out of view, with a pop; hides it with a shrink.
  void RefreshTipFactory();
  void HideTipFactory();
  void OnTipFactoryClick();

  void RefreshBottomBtn(const MsgArgs& args);
  void ChangeFinish(const MsgArgs& args);
  void RefreshShow(const MsgArgs& args);
  void ChangeFactoryFocus(const MsgArgs& args);
  void RefreshFactoryTip(const MsgArgs& args);
  void ResetFinishInit(const MsgArgs& args);

  int tipFactoryListener = -1;
};

}  // namespace rw
