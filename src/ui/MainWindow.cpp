/*
 * Runs the main screen through three proxies, for the fly reward, the top panel and the bottom
 * panel, and handles the factory tip itself. InitCtrl must come first, since the other methods use
 * the proxies unchecked. Messages then either recompute whether the income-dependent buttons show,
 * or show and hide the tip. Update runs the fly reward and turns the tip's arrow towards the place
 * where trucks wait.
 */
#include "ui/MainWindow.h"

#include <cmath>
#include <numbers>

#include "actors/CarMgr.h"
#include "engine/device/Device.h"
#include "engine/scene/Camera.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "framework/Send.h"
#include "framework/SoundMgr.h"
#include "framework/UIRootTwoD.h"
#include "framework/Util.h"
#include "world/WorldMgr.h"
#include "world/camera/CameraMgr.h"

namespace rw {

using engine::GameObject;
using engine::Tweens;
using engine::Vector2;
using engine::Vector3;

namespace {

constexpr float kArrowTween = 0.2f;

}  // namespace

void MainWindow::InitCtrl() {
  const GameObject* root = gameObject();
  flyRewardProxy =
      std::make_unique<FlyRewardProxy>(Util::GetChildControl<GameObject>(root, "Root/FlyReward"));
  topPanelProxy = std::make_unique<TopPanelProxy>(Util::GetChildControl<GameObject>(root, "Root/Top"));
  bottomPanelProxy =
      std::make_unique<BottomPanelProxy>(Util::GetChildControl<GameObject>(root, "Root/Bottom"));
  tipFactoryGO = Util::GetChildControl<GameObject>(root, "Root/TruckBackUI");
  tipFactoryArrow = Util::GetChildControl<engine::RectTransform>(root, "Root/TruckBackUI/BG");
  btnTipFactory = tipFactoryGO ? tipFactoryGO->GetComponent<engine::Button>() : nullptr;
  // Read once, so CarMgr must have its wait root ready by now.
  tipFactoryTraget = CarMgr::Instance().truckWaitRoot;
  // The scale is saved before a tween can shrink the tip; RefreshTipFactory grows it back to this
  // value.
  if (tipFactoryGO) defaultScale = tipFactoryGO->transform()->localScale();
}

// The tip starts hidden whatever the trucks are doing, and waits for a message to show it.
void MainWindow::OnPreOpen() {
  HideTipFactory();
  ShowBtn();
  topPanelProxy->OnPreOpen();
}

void MainWindow::InitMsg() {
  Send::RegisterMsg(SendType::UnlockDam, BroadcastCallBack::Of<&MainWindow::RefreshBottomBtn>(this));
  Send::RegisterMsg(SendType::ChangeFinish, BroadcastCallBack::Of<&MainWindow::ChangeFinish>(this));
  Send::RegisterMsg(SendType::RefreshShow, BroadcastCallBack::Of<&MainWindow::RefreshShow>(this));
  Send::RegisterMsg(SendType::ChangeFactoryFocus,
                    BroadcastCallBack::Of<&MainWindow::ChangeFactoryFocus>(this));
  Send::RegisterMsg(SendType::RefreshFactoryTip, BroadcastCallBack::Of<&MainWindow::RefreshFactoryTip>(this));
  Send::RegisterMsg(SendType::ResetFinishInit, BroadcastCallBack::Of<&MainWindow::ResetFinishInit>(this));
  if (btnTipFactory != nullptr)
    tipFactoryListener = btnTipFactory->onClick.AddListener([this] { OnTipFactoryClick(); });
}

void MainWindow::OnOpen() {
  topPanelProxy->OnOpen();
  bottomPanelProxy->OnOpen();
  flyRewardProxy->OnOpen();
}

// Mirrors InitMsg: a message added there must be removed here with the same method and object.
void MainWindow::ClearMsg() {
  Send::UnregisterMsg(SendType::UnlockDam, BroadcastCallBack::Of<&MainWindow::RefreshBottomBtn>(this));
  Send::UnregisterMsg(SendType::ChangeFinish, BroadcastCallBack::Of<&MainWindow::ChangeFinish>(this));
  Send::UnregisterMsg(SendType::RefreshShow, BroadcastCallBack::Of<&MainWindow::RefreshShow>(this));
  Send::UnregisterMsg(SendType::ChangeFactoryFocus,
                      BroadcastCallBack::Of<&MainWindow::ChangeFactoryFocus>(this));
  Send::UnregisterMsg(SendType::RefreshFactoryTip,
                      BroadcastCallBack::Of<&MainWindow::RefreshFactoryTip>(this));
  Send::UnregisterMsg(SendType::ResetFinishInit, BroadcastCallBack::Of<&MainWindow::ResetFinishInit>(this));
  if (btnTipFactory != nullptr) btnTipFactory->onClick.RemoveListener(tipFactoryListener);
  tipFactoryListener = -1;
}

void MainWindow::OnClose() {
  topPanelProxy->OnClose();
  bottomPanelProxy->OnClose();
  flyRewardProxy->OnClose();
  // The base close runs last, after the three proxies have closed.
  BaseWindow::OnClose();
}

void MainWindow::Update() {
  // The fly reward comes before the checks below, which leave the method on every frame without a
  // visible tip.
  flyRewardProxy->Update();
  if (!tipFactoryTraget || !tipFactoryGO || !tipFactoryGO->activeSelf() || tipFactoryArrow == nullptr) return;
  const engine::Camera* camera = engine::Camera::main();
  const engine::Canvas* canvas =
      UIRootTwoD::HasInstance() ? UIRootTwoD::Instance().normalCanvas.get() : nullptr;
  if (camera == nullptr || canvas == nullptr) return;
  const Vector3 target = tipFactoryTraget->position();
  const float angle =
      ArrowAngle(camera->WorldToViewportPoint(target), camera->WorldToScreenPoint(target),
                 canvas->rootFrame().rect.size(),
                 {static_cast<float>(engine::Screen::width), static_cast<float>(engine::Screen::height)});
  engine::Transform* arrow = tipFactoryArrow->transform();
  const Vector3 euler = arrow->localEulerAngles();
  // Only z turns the arrow in the canvas plane; x and y are written back unchanged.
  arrow->SetLocalEulerAngles({euler.x, euler.y, angle});
}

// Scales the screen point to canvas units, moves the origin to the canvas centre and returns the
// direction in degrees. The 90 taken off makes a target straight above the centre give 0. With a
// 750 by 1334 canvas on a 1500 by 2668 screen, the point (1500, 1334) becomes (375, 0), whose
// angle of 0 returns -90. Results lie between -270 and 90.
float MainWindow::ArrowAngle(Vector3 viewport, Vector3 screen, Vector2 canvasSize, Vector2 screenSize) {
  float sx = screen.x;
  float sy = screen.y;
  if (viewport.z < 0) {
    sx = -sx;
    sy = -sy;
  }
  const float x = sx * (canvasSize.x / screenSize.x) - canvasSize.x / 2;
  const float y = sy * (canvasSize.y / screenSize.y) - canvasSize.y / 2;
  return std::atan2(y, x) * 180.0f / std::numbers::pi_v<float> - 90.0f;
}

double MainWindow::GetFlyReward() { return FlyRewardProxy::GetReward(); }

// GuideWindow places its tap hand with this and the achievement position, so both must be control
// positions on the canvas, not points in the game world.
Vector3 MainWindow::GetBtnCollectPos() const { return bottomPanelProxy->GetBtnCollectPos(); }

Vector3 MainWindow::GetBtnAchievementPos() const { return bottomPanelProxy->GetBtnAchievementPos(); }

Vector3 MainWindow::GetBtnSpinClick() const { return topPanelProxy->GetBtnSpinClick(); }

void MainWindow::ShowBtn() {
  // An income of exactly zero hides the buttons; both panels get the same flag so they agree.
  isShowBtn = WorldMgr::Instance().SecondIncome() > 0;
  topPanelProxy->ShowBtn(isShowBtn);
  bottomPanelProxy->ShowBtn(isShowBtn);
}

void MainWindow::HideTipFactory() {
  if (tipFactoryGO) tipFactoryGO->SetActive(false);
}

// The tip is wanted while the camera is not on the factory and a truck waits to be collected. A
// change of state is animated by scale, unlike in HideTipFactory, which switches the tip off at
// once.
void MainWindow::RefreshTipFactory() {
  if (!tipFactoryGO) return;
  const bool want = !CameraMgr::Instance().focusFactory() && CarMgr::Instance().CheckWaitCollectTruck();
  engine::Transform* arrow = tipFactoryGO->transform();
  // Wanted and shown already agree, so a repeated message does not replay the growth.
  if (want == tipFactoryGO->activeSelf()) {
    tipFactoryGO->SetActive(want);
    return;
  }
  if (!want) {
    // Running tweens are stopped first, or two would write the same scale.
    Tweens::KillAll(arrow);
    // The object stays active until the shrink ends, or the shrink would not be seen. The callback
    // holds its own reference instead of this window and checks that the object still exists.
    engine::Ref<GameObject> go = tipFactoryGO;
    Tweens::Scale(arrow, Vector3::zero(), kArrowTween)->OnComplete([go] {
      if (go) go->SetActive(false);
    });
    return;
  }
  // Activated before the tween so the growth is visible; it starts from the present scale, which
  // is zero after a finished shrink.
  tipFactoryGO->SetActive(true);
  Tweens::KillAll(arrow);
  Tweens::Scale(arrow, defaultScale, kArrowTween);
}

void MainWindow::OnTipFactoryClick() {
  HideTipFactory();
  // Without a camera point the view does not move, but the tip is still hidden and the click still
  // sounds.
  if (const engine::Transform* point = CarMgr::Instance().collectCameraPoint.get()) {
    Send::SendMsg(SendType::CameraFocus, {point->position()});
  }
  SoundMgr::Instance().PlaySound("Lnterface click", 1, SoundVolumType::Loud);
}

void MainWindow::RefreshBottomBtn(const MsgArgs&) { ShowBtn(); }

void MainWindow::ChangeFinish(const MsgArgs&) {
  HideTipFactory();
  ShowBtn();
}

void MainWindow::RefreshShow(const MsgArgs&) { ShowBtn(); }

void MainWindow::ChangeFactoryFocus(const MsgArgs&) {
  // Before the factory is unlocked the tip stays hidden, without asking about trucks or focus.
  if (WorldMgr::Instance().CheckFactoryUnlock()) {
    RefreshTipFactory();
  } else {
    HideTipFactory();
  }
}

void MainWindow::RefreshFactoryTip(const MsgArgs&) { RefreshTipFactory(); }

// Touches only the fly reward and the bottom panel; the top panel and the tip keep their state.
void MainWindow::ResetFinishInit(const MsgArgs&) {
  flyRewardProxy->Hide();
  bottomPanelProxy->Refresh();
}

RW_REGISTER_COMPONENT(MainWindow);

}  // namespace rw
