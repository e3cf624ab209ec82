/*
 * Runs a window's open and close sequence. DoOpen and DoClose switch `hasOpen` first, then call
 * the window's hooks and start an animation whose completion runs OnOpen or OnClose. `tweener`
 * holds the animation that will run that last step, so killing it also cancels the step. Awake
 * must have run before the first DoOpen, since ResetWindow uses the canvas group.
 */
#include "framework/BaseWindow.h"

#include "engine/core/Log.h"
#include "engine/core/TypeName.h"
#include "engine/scene/TemplateInstantiator.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "framework/LocalAssetMgr.h"
#include "framework/MaskItemView.h"
#include "framework/Util.h"
#include "framework/WindowMgr.h"

namespace rw {
namespace {

// The group is set as the tween's target, and the tween runs on unscaled time, so a fade goes on
// while the game's time is stopped.
engine::TweenPtr FadeTo(engine::CanvasGroup* group, float alpha, float duration) {
  return engine::Tweens::To([group] { return group->alpha; }, [group](float a) { group->alpha = a; }, alpha,
                            duration)
      ->SetTarget(static_cast<const engine::Object*>(group))
      ->SetUpdate(true);
}

}  // namespace

void BaseWindow::Awake() {
  AddClose();
  InitCtrl();
  // Taken last, so an InitCtrl override can't use `canvasGroup` yet.
  canvasGroup = Util::AddMissingComponent<engine::CanvasGroup>(gameObject());
}

WindowInfo* BaseWindow::windowInfo() {
  // Looked up on first use, because AddClose needs the settings before anything else has run.
  if (!m_windowInfo) m_windowInfo = Util::AddMissingComponent<WindowInfo>(gameObject());
  return m_windowInfo;
}

void BaseWindow::AddClose() {
  // An area that already exists is kept, so a second call adds none.
  if (!windowInfo()->closeOnEmpty || emptyClose) return;
  auto source = LocalAssetMgr::Instance().Load_UIPrefab("WindowClose");
  if (!source) return;
  engine::GameObject* area = engine::Instantiate(*source);
  area->SetLayer(gameObject()->layer());
  area->SetName("EmptyClose");
  area->transform()->SetParent(transform(), false);
  // As first sibling it is drawn behind the window's other children, which therefore get their
  // clicks before it does.
  area->transform()->SetAsFirstSibling();
  emptyClose = area;
  if (auto* button = area->GetComponent<engine::Button>()) {
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener([this] { CloseWindow(); });
  }
}

// typeid(*this) gives the concrete window's type, so the base can close any derived window by its
// name.
void BaseWindow::CloseWindow() { WindowMgr::Instance().CloseWindow(engine::ShortTypeName(typeid(*this))); }

void BaseWindow::OnClose() {
  if (mask) {
    mask->ClearData();
    mask = nullptr;
  }
  gameObject()->SetActive(false);
}

void BaseWindow::DoOpen() {
  if (hasOpen) return;
  // Set before the hooks, so a DoOpen called from one of them returns at once.
  hasOpen = true;
  ResetWindow();
  OnPreOpen();
  InitMsg();
  gameObject()->SetActive(true);
  // With None or Custom, OnOpen runs inside this call, before the mask is added.
  PlayOpenAnim();
  AddMask();
}

void BaseWindow::DoClose(bool needPlay) {
  if (!hasOpen) return;
  // Cleared before the close animation ends, which lets DoOpen run again during it.
  hasOpen = false;
  ClearMsg();
  OnPreClose();
  if (needPlay) {
    PlayCloseAnim();
  } else {
    OnClose();
  }
}

// Undoes what the last close animation left behind: Scale ends at scale 0 and Alpha at alpha 0, so
// a window opening by another animation would otherwise stay invisible.
void BaseWindow::ResetWindow() {
  WindowInfo* info = windowInfo();
  transform()->SetLocalPosition(info->openAnimType == OpenAnimType::Position ? info->openPos
                                                                             : engine::Vector3{});
  transform()->SetLocalScale({1, 1, 1});
  canvasGroup->alpha = 1;
}

void BaseWindow::AddMask() {
  if (!windowInfo()->mask) return;
  // When the window reopens during its close animation, OnClose has not released the former mask,
  // so it is released here before a new one is taken.
  if (mask) mask->ClearData();
  mask = WindowMgr::Instance().GetMaskView(transform());
}

void BaseWindow::KillTweener() {
  if (tweener) tweener->Kill();
  tweener = nullptr;
}

void BaseWindow::Keep(engine::TweenPtr tween, void (BaseWindow::*done)()) {
  tweener = tween;
  // The tween is forgotten before the step runs, so a step that starts the other animation keeps it.
  tween->SetUpdate(true)->OnComplete([this, done] {
    tweener = nullptr;
    (this->*done)();
  });
}

void BaseWindow::PlayOpenAnim() {
  // Drops a close animation still running, and with it the OnClose that would hide the reopened
  // window.
  KillTweener();
  WindowInfo* info = windowInfo();
  float time = info->animTime;
  switch (info->openAnimType) {
    case OpenAnimType::Position:
      transform()->SetLocalPosition(info->defaultPos);
      Keep(engine::Tweens::LocalMove(transform(), info->openPos, time), &BaseWindow::OnOpen);
      break;
    case OpenAnimType::Scale:
      transform()->SetLocalScale({0, 0, 0});
      Keep(engine::Tweens::Scale(transform(), 1.0f, time), &BaseWindow::OnOpen);
      break;
    case OpenAnimType::Alpha:
      canvasGroup->alpha = 0;
      Keep(FadeTo(canvasGroup, 1, time), &BaseWindow::OnOpen);
      break;
    case OpenAnimType::ScaleAndAlpha:
      transform()->SetLocalScale({0, 0, 0});
      canvasGroup->alpha = 0;
      // Only the scale tween is kept and carries OnOpen, so the step runs once although two tweens
      // play.
      FadeTo(canvasGroup, 1, time);
      Keep(engine::Tweens::Scale(transform(), 1.0f, time), &BaseWindow::OnOpen);
      break;
    case OpenAnimType::Custom:
      OnOpen();
      engine::Log::Error("未实现");
      break;
    case OpenAnimType::None:
      OnOpen();
      break;
  }
}

void BaseWindow::PlayCloseAnim() {
  // Drops an unfinished open animation, so its OnOpen doesn't run on a closing window.
  KillTweener();
  WindowInfo* info = windowInfo();
  float time = info->animTime;
  switch (info->closeAnimType) {
    case OpenAnimType::Position:
      // The slide out starts from the open position, even when the slide in was cut short.
      transform()->SetLocalPosition(info->openPos);
      Keep(engine::Tweens::LocalMove(transform(), info->defaultPos, time), &BaseWindow::OnClose);
      break;
    case OpenAnimType::Scale:
      // Starts from the present scale, so a half-opened window shrinks from where it is.
      Keep(engine::Tweens::Scale(transform(), 0.0f, time), &BaseWindow::OnClose);
      break;
    case OpenAnimType::Alpha:
      Keep(FadeTo(canvasGroup, 0, time), &BaseWindow::OnClose);
      break;
    case OpenAnimType::ScaleAndAlpha:
      FadeTo(canvasGroup, 0, time);
      Keep(engine::Tweens::Scale(transform(), 0.0f, time), &BaseWindow::OnClose);
      break;
    case OpenAnimType::Custom:
      OnClose();
      engine::Log::Error("未实现");
      break;
    case OpenAnimType::None:
      OnClose();
      break;
  }
}

}  // namespace rw
