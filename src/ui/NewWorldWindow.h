#pragma once

#include "engine/ui/Button.h"
#include "framework/BaseWindowWrapper.h"

namespace rw {

// The offer of a new start from the last worlds: entering fades the screen and resets the worlds.
class NewWorldWindow : public BaseWindowWrapper<NewWorldWindow> {
 public:
  void InitCtrl() override;
  void InitMsg() override;
  void ClearMsg() override;

  engine::Button* btnOK = nullptr;
  engine::Button* btnClose = nullptr;

 private:
  void OnOKClick();
  void OnCloseClick();

  int okListener = 0;
  int closeListener = 0;
};

}  // namespace rw
