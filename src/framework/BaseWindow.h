#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/WindowInfo.h"

namespace rw {

class MaskItemView;

// Base of every window. WindowMgr makes a window from its template once and opens and closes it
// by its type name; the window runs its open and close sequence, with its animation on real
// (unscaled) time, the dark mask behind it and the empty area that closes it.
//
// A window overrides the steps it needs. InitCtrl finds its controls once, at creation; opening
// runs OnPreOpen, InitMsg (bus handlers and button listeners), shows the window and plays the open
// animation, after which OnOpen runs; closing runs ClearMsg, OnPreClose and the close animation,
// after which OnClose runs, whose base releases the mask and hides the window (an override calls
// it). Reopening during the close animation skips OnClose; closing during the open animation
// skips OnOpen. DestroyUI and InitBtn are never called by the sequence. CloseWindow asks WindowMgr
// to close this window.
class BaseWindow : public engine::Behaviour {
 public:
  virtual void InitCtrl() {}
  virtual void DestroyUI() {}
  virtual void OnPreOpen() {}
  virtual void OnOpen() {}
  virtual void OnPreClose() {}
  virtual void OnClose();
  virtual void InitMsg() {}
  virtual void ClearMsg() {}
  virtual void InitBtn() {}
  virtual void CloseWindow();

  void DoOpen();
  void DoClose(bool needPlay);
  void PlayOpenAnim();
  void PlayCloseAnim();
  void ResetWindow();
  void AddMask();
  void AddClose();

  // The settings of the window's template, looked up once; a template without them gets the
  // defaults.
  WindowInfo* windowInfo();

  // The window's creation step.
  void Awake() override;

  engine::Ref<engine::GameObject> emptyClose;
  MaskItemView* mask = nullptr;
  bool hasOpen = false;
  engine::TweenPtr tweener;
  engine::CanvasGroup* canvasGroup = nullptr;

 private:
  void KillTweener();
  // Keeps the animation in `tweener`, on real time, ending with `done`.
  void Keep(engine::TweenPtr tween, void (BaseWindow::*done)());

  WindowInfo* m_windowInfo = nullptr;
};

}  // namespace rw
