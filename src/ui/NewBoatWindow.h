// The window that presents a lock-boat kind just bought.
#pragma once

#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "framework/BaseWindowWrapper.h"
#include "framework/BroadcastCallBack.h"

namespace rw {

// Shows the model of the bought kind, one of the children of "Root/Boat" in kind order, until
// the player closes it.
class NewBoatWindow : public BaseWindowWrapper<NewBoatWindow> {
 public:
  void InitCtrl() override;
  void InitMsg() override;
  void ClearMsg() override;

  engine::Transform* modelRoot = nullptr;
  engine::Button* btnClose = nullptr;

 private:
  // [int position of the kind]
  void SetNewBoat(const MsgArgs& args);
  void OnCloseClick();

  int closeListener = -1;
};

}  // namespace rw
