#pragma once

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Format.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/BaseWindowWrapper.h"

namespace rw {

// The toast: a one-line message that plays its "Close" animation 1.5 s after it opened and closes
// half a second later. A message shown while the toast is up replaces the text only.
class QVMsgTipWindow : public BaseWindowWrapper<QVMsgTipWindow> {
 public:
  void InitCtrl() override;
  void OnPreOpen() override;
  void OnOpen() override;
  void InitMsg() override;
  void ClearMsg() override;
  void Update() override;

  // Shows the localised `title` formatted with `args`.
  void ShowTip(const std::string& title, std::vector<engine::FormatArg> args = {});
  void ShowNoAdTip();

  engine::Text* txtTitle = nullptr;
  engine::Animator* m_anim = nullptr;
  engine::Button* btnClose = nullptr;
  float curTime = 0;
  float closeTime = 1.5f;
  engine::RoutineHandle coDelay;

 private:
  void OnCloseClick();
  engine::Routine DelayClose();

  int closeListener = 0;
};

}  // namespace rw
