// The window that presents the tow boats' new look.
#pragma once

#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "framework/BaseWindowWrapper.h"
#include "framework/BroadcastCallBack.h"

namespace rw {

// Opened when tow-boat upgrades raise the look rank: the old look beside the new one. Its OK
// button closes it and offers an interstitial ad.
class UPBoatWindow : public BaseWindowWrapper<UPBoatWindow> {
 public:
  void InitCtrl() override;
  void OnPreOpen() override;
  void InitMsg() override;
  void ClearMsg() override;

  engine::Transform* tugboatUPTrans = nullptr;
  engine::Image* imgBefore = nullptr;
  engine::Image* imgAfter = nullptr;
  engine::Button* btnOK = nullptr;

 private:
  // [int the new look rank]
  void SetPullBoatUp(const MsgArgs& args);
  void OnOKClick();

  int okListener = -1;
};

}  // namespace rw
