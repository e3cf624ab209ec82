#pragma once

#include "engine/core/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "framework/BaseWindowWrapper.h"
#include "framework/BroadcastCallBack.h"

namespace rw {

// The tutorial overlay: a tap hand over what the player must touch next, or a pinch hand. The
// tutorials decide the steps and open and close the window; the window only places the hand.
class GuideWindow : public BaseWindowWrapper<GuideWindow> {
 public:
  void InitCtrl() override;
  void OnPreOpen() override;
  void InitMsg() override;
  void ClearMsg() override;

  // The collect-money hint: the tap hand over the bottom bar's collect button.
  void SetCollectMoney();
  // The pinch-zoom hint: the pinch hand alone.
  void SetScale();

  engine::RectTransform* hand = nullptr;
  engine::GameObject* scaleHand = nullptr;

 private:
  // Each reads the step from GuideMgr; the arguments are not used.
  void SetGuide(const MsgArgs& args);
  void SetPrestigeGuide(const MsgArgs& args);
  void SetBuildGuide(const MsgArgs& args);

  void ShowHand(bool show);
  // Puts the tap hand over the world point, on the overlay canvas 750 units wide.
  void SetHandByWorldPos(engine::Vector3 worldPos);
  // Puts the tap hand over a control of another window, at its world position on the screen's
  // canvas.
  void SetHandByControlPos(engine::Vector3 controlPos);
};

}  // namespace rw
