/*
 * The main camera is shared here between the player, who steers through CameraController, and
 * scripted moves made with tweens. A scripted move stops the running tweens, turns
 * OpenCameraUpdate off, animates position and field of view, then writes the end values into the
 * controller before turning it on again; without that the controller would ease back to its old
 * goals. Bus messages start these moves, and guides and locks decide when the player may drag or
 * zoom. Init must run first, since it finds the cameras and the controller and registers the
 * messages.
 */
#include "world/camera/CameraMgr.h"

#include "engine/core/Time.h"
#include "engine/device/Device.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "framework/CoDelegator.h"
#include "framework/Send.h"
#include "framework/Util.h"
#include "framework/WindowMgr.h"
#include "meta/GuideMgr.h"
#include "world/WorldMgr.h"
#include "world/WorldViewMgr.h"

namespace rw {

using engine::Camera;
using engine::Ease;
using engine::Input;
using engine::Tweens;
using engine::Vector3;
using Quenvar::QVCamera::CameraController;
using Quenvar::QVCamera::ViewableCameraArea;

namespace {

// Gives none when the scene has no area root or the root has too few children, so the controller
// simply gets no area.
ViewableCameraArea* AreaOnChild(const engine::Transform* root, int index) {
  if (root == nullptr || index >= root->childCount()) return nullptr;
  return root->GetChild(index)->gameObject()->GetComponent<ViewableCameraArea>();
}

}  // namespace

void CameraMgr::Init() {
  m_camera = Camera::main();
  if (Camera* camera = m_camera.get()) {
    trans = camera->transform();
    if (camera->transform()->childCount() > 0)
      uiCamera = camera->transform()->GetChild(0)->gameObject()->GetComponent<Camera>();
    // The controller normally comes with the camera's template; a camera without one gets the defaults.
    cameraCtrl = Util::AddMissingComponent<CameraController>(camera->gameObject());
    // World-space panels are hit-tested through this camera's projection.
    engine::Canvas::SetWorldToScreen([view = m_camera](Vector3 world) {
      const Camera* seen = view.get();
      return seen != nullptr ? seen->WorldToScreenPoint(world) : Vector3{world.x, world.y, 0};
    });
  }
  // The height is tested first to avoid dividing by zero. A 1080 by 1920 screen gives 0.5625 and
  // counts as narrow; 1536 by 2048 gives 0.75 and gets the smaller scales.
  const bool wide =
      engine::Screen::height > 0 &&
      static_cast<float>(engine::Screen::width) / static_cast<float>(engine::Screen::height) > 0.65f;
  rewardScale = wide ? 0.7f : 1;
  iconScale = wide ? 0.6f : 1;
  windowScale = wide ? 0.8f : 1;
  // Comes after the camera and controller are found, because it returns early without them.
  ResetCamera();
  RefreshCameraDragByGuide();
  // Lets a drag run into the outer area, with the camera gliding after the finger.
  if (CameraController* ctrl = cameraCtrl.get()) ctrl->OpenEasing = true;
  canCheckPort = WorldMgr::Instance().CheckPortUnlock();
  canCheckFactory = WorldMgr::Instance().CheckFactoryUnlock();
  InitMsg();
}

void CameraMgr::InitMsg() {
  Send::RegisterMsg(SendType::SetGuide, BroadcastCallBack::Of<&CameraMgr::OnSetGuide>(this));
  Send::RegisterMsg(SendType::UnlockDam, BroadcastCallBack::Of<&CameraMgr::OnUnlockDam>(this));
  Send::RegisterMsg(SendType::ChangeFinish, BroadcastCallBack::Of<&CameraMgr::OnChangeFinish>(this));
  Send::RegisterMsg(SendType::CameraFocus, BroadcastCallBack::Of<&CameraMgr::OnCameraFocus>(this));
  Send::RegisterMsg(SendType::UnlockPort, BroadcastCallBack::Of<&CameraMgr::OnUnlockPort>(this));
  Send::RegisterMsg(SendType::CameraFocusArea, BroadcastCallBack::Of<&CameraMgr::OnCameraFocusArea>(this));
  Send::RegisterMsg(SendType::FactoryUnlock, BroadcastCallBack::Of<&CameraMgr::OnFactoryUnlock>(this));
  Send::RegisterMsg(SendType::SetBuildGuide, BroadcastCallBack::Of<&CameraMgr::OnSetBuildGuide>(this));
  Send::RegisterMsg(SendType::CameraToMonster, BroadcastCallBack::Of<&CameraMgr::OnCameraToMonster>(this));
}

// Mirrors InitMsg entry by entry. The callbacks are bound to this object, so a message added there
// must be removed here too.
void CameraMgr::ClearMsg() {
  Send::UnregisterMsg(SendType::SetGuide, BroadcastCallBack::Of<&CameraMgr::OnSetGuide>(this));
  Send::UnregisterMsg(SendType::UnlockDam, BroadcastCallBack::Of<&CameraMgr::OnUnlockDam>(this));
  Send::UnregisterMsg(SendType::ChangeFinish, BroadcastCallBack::Of<&CameraMgr::OnChangeFinish>(this));
  Send::UnregisterMsg(SendType::CameraFocus, BroadcastCallBack::Of<&CameraMgr::OnCameraFocus>(this));
  Send::UnregisterMsg(SendType::UnlockPort, BroadcastCallBack::Of<&CameraMgr::OnUnlockPort>(this));
  Send::UnregisterMsg(SendType::CameraFocusArea, BroadcastCallBack::Of<&CameraMgr::OnCameraFocusArea>(this));
  Send::UnregisterMsg(SendType::FactoryUnlock, BroadcastCallBack::Of<&CameraMgr::OnFactoryUnlock>(this));
  Send::UnregisterMsg(SendType::SetBuildGuide, BroadcastCallBack::Of<&CameraMgr::OnSetBuildGuide>(this));
  Send::UnregisterMsg(SendType::CameraToMonster, BroadcastCallBack::Of<&CameraMgr::OnCameraToMonster>(this));
}

// The stopped routine and tweens would have handed control back at their end, so that is done here
// in their place.
void CameraMgr::Clear() {
  StopDelayFocusArea();
  StopFocusAreaTween();
  UnlockCameraControl();
  if (CameraController* ctrl = cameraCtrl.get()) ctrl->OpenCameraUpdate = true;
  ClearMsg();
}

void CameraMgr::ResetCamera() {
  // Pending moves are stopped before anything is set, as they would go on writing positions and
  // sizes meant for the earlier view.
  StopDelayFocusArea();
  StopFocusAreaTween();
  CameraController* ctrl = cameraCtrl.get();
  engine::Transform* cameraTrans = trans.get();
  if (ctrl == nullptr || cameraTrans == nullptr) return;
  WorldViewMgr& scene = WorldViewMgr::Instance();
  targetPos = scene.GetDamCameraPosByIndex(0);
  const engine::Transform* area = scene.GetCameraArea();
  // Child 0 of the camera area bounds the widest zoom and child 1 the closest.
  ctrl->AreaMaxSize = AreaOnChild(area, 0);
  ctrl->AreaMinSize = AreaOnChild(area, 1);
  // The controller's goal and the transform get the same position, so the camera jumps there
  // instead of gliding across the scene.
  ctrl->targetPos = targetPos;
  cameraTrans->SetPosition(targetPos);
  const bool ladder = WorldMgr::Instance().GetWorldType() == WorldType::Ladder;
  minFOV = ladder ? LADDER_CAMERA_MIN_FOV : NORMAL_CAMERA_MIN_FOV;
  // A lock world opens at its closest zoom, since focus and minimum are the same constant there.
  // Other worlds have a focus value of their own.
  focusFOV = ladder ? LADDER_CAMERA_MIN_FOV : NORMAL_CAMERA_FOCUS_FOV;
  maxFOV = ladder ? LADDER_CAMERA_MAX_FOV : NORMAL_CAMERA_MAX_FOV;
  ctrl->minGraphicSize = minFOV;
  ctrl->maxGraphicSize = maxFOV;
  // The goal and the field of view shown are set together, otherwise the controller would ease
  // from one to the other.
  ctrl->SetOrSize(focusFOV);
  SetFieldOfView(focusFOV);
  UnlockCameraControl();
  ctrl->OpenCameraUpdate = true;
}

void CameraMgr::Update() {
  const Camera* camera = m_camera.get();
  if (camera == nullptr || !cameraCtrl) return;
  // The press is asked first: whether the camera may be steered is only worth working out for one.
  if (Input::GetMouseButtonDown(0) && CanCtrl()) {
    Vector3 pointer{Input::mousePosition().x, Input::mousePosition().y, 0};
    engine::RaycastHit hit;
    // A press that hits nothing on the WorldUI layer asks for the open detail to be closed.
    if (!engine::Physics::Raycast(camera->ScreenPointToRay(pointer), hit, TAP_RAY_DISTANCE,
                                  engine::LayerMask::GetMask("WorldUI")))
      Send::SendMsg(SendType::EnableDetail, {false});
  }
  if (IsClosest) {
    // Cleared before sending, so a receiver that raises the flag again is heard on the next frame.
    IsClosest = false;
    Send::SendMsg(SendType::CameraClosetChange);
  }
  // A pinch needs two fingers; without them the windows need not be counted.
  if (Input::touchCount() >= 2 && !GuideMgr::Instance().IsGuide() && cameraCtrl->OpenCameraDrag &&
      WindowMgr::Instance().GetOpenCountWithOutGuide() <= 2)
    ScaleViewMobile();
  const float dt = engine::Time::deltaTime;
  // The unlock flag is tested first, so the check's timer is not advanced while the port is
  // locked. When the scene has no point to look for, nothing is reported.
  if (canCheckPort && portCheck.Due(dt)) {
    if (std::optional<Vector3> point = PortCheckPoint()) portCheck.Report(CheckInCamera(*point));
  }
  if (canCheckFactory && factoryCheck.Due(dt)) {
    if (std::optional<Vector3> point = FactoryCheckPoint()) factoryCheck.Report(CheckInCamera(*point));
  }
}

// Zoom always comes back, but dragging only as far as the guides allow.
void CameraMgr::UnlockCameraControl() {
  RefreshCameraDragByGuide();
  if (CameraController* ctrl = cameraCtrl.get()) ctrl->OpenCameraZoom = true;
}

void CameraMgr::LockCameraControl() {
  CameraController* ctrl = cameraCtrl.get();
  if (ctrl == nullptr) return;
  ctrl->OpenCameraDrag = false;
  ctrl->OpenCameraZoom = false;
}

void CameraMgr::RefreshCameraDragByGuide() {
  CameraController* ctrl = cameraCtrl.get();
  if (ctrl == nullptr) return;
  const GuideMgr& guide = GuideMgr::Instance();
  // Dragging is off during the main guide, and during the build-worker guide at any step other
  // than None.
  ctrl->OpenCameraDrag = !guide.IsGuide() && !(guide.CanGuideBuildWorker() &&
                                               guide.GuideBuildType() != GuideBuildPeopleType::None);
}

bool CameraMgr::CanCtrl() const {
  const Camera* camera = m_camera.get();
  const CameraController* ctrl = cameraCtrl.get();
  // Up to two open windows, not counting the guide's, still leave the camera steerable.
  return camera != nullptr && camera->enabled() && ctrl != nullptr && !GuideMgr::Instance().IsGuide() &&
         WindowMgr::Instance().GetOpenCountWithOutGuide() <= 2 && ctrl->OpenCameraDrag;
}

bool CameraMgr::CheckInCamera(Vector3 pos) const {
  const Camera* camera = m_camera.get();
  if (camera == nullptr) return false;
  Vector3 viewport = camera->WorldToViewportPoint(pos);
  // The viewport runs from 0 to 1 across the screen, and a point exactly on an edge counts as
  // visible.
  return viewport.x >= 0 && viewport.x <= 1 && viewport.y >= 0 && viewport.y <= 1;
}

void CameraMgr::StopDelayFocusArea() {
  if (!delayFocusArea) return;
  CoDelegator::StopRoutine(delayFocusArea);
  // The handle must be emptied, because FinishFocusDam takes a set handle to mean that an area
  // focus is still waiting.
  delayFocusArea = {};
}

// Field of view tweens are registered on the two cameras and moves on the transform, so all three
// have to be cleared.
void CameraMgr::StopFocusAreaTween() {
  Tweens::KillAll(m_camera.get());
  Tweens::KillAll(uiCamera.get());
  Tweens::KillAll(trans.get());
}

void CameraMgr::ScaleViewMobile() {
  if (Input::touchCount() < 2) return;
  for (int i = 0; i < Input::touchCount(); ++i) {
    engine::TouchPhase phase = Input::GetTouch(i).phase;
    // A frame in which any finger lands or leaves is skipped; only a settled pinch goes on.
    if (phase == engine::TouchPhase::Began || phase == engine::TouchPhase::Ended ||
        phase == engine::TouchPhase::Canceled)
      return;
  }
  ChangeFOV();
}

// Puts away a guide window left open once no guide is running. The zoom itself is done by the
// controller.
void CameraMgr::ChangeFOV() {
  WindowMgr& windows = WindowMgr::Instance();
  const bool guideOpen =
      std::find(windows.openList.begin(), windows.openList.end(), "GuideWindow") != windows.openList.end();
  if (guideOpen && m_camera && !GuideMgr::Instance().IsGuide()) windows.CloseWindow("GuideWindow");
}

// Both cameras take the same value, so what they draw stays aligned.
void CameraMgr::SetFieldOfView(float value) {
  if (Camera* camera = m_camera.get()) camera->fieldOfView = value;
  if (Camera* camera = uiCamera.get()) camera->fieldOfView = value;
}

// Each camera gets a tween of its own, but only the main camera's is returned, so a completion
// attached by the caller runs once. The result is empty when there is no main camera.
engine::TweenPtr CameraMgr::TweenFieldOfView(float end, float duration) {
  engine::TweenPtr mainTween;
  for (Camera* camera : {m_camera.get(), uiCamera.get()}) {
    if (camera == nullptr) continue;
    engine::TweenPtr tween = Tweens::To([camera] { return camera->fieldOfView; },
                                        [camera](float value) { camera->fieldOfView = value; }, end, duration)
                                 ->SetEase(Ease::Linear)
                                 ->SetTarget(static_cast<const engine::Object*>(camera));
    if (camera == m_camera.get()) mainTween = tween;
  }
  return mainTween;
}

void CameraMgr::FocusDam(int damIndex) {
  CameraController* ctrl = cameraCtrl.get();
  if (ctrl == nullptr) return;
  StopFocusAreaTween();
  ctrl->OpenCameraDrag = false;
  ctrl->OpenCameraZoom = false;
  if (WorldMgr::Instance().GetWorldType() == WorldType::Ladder) {
    // FocusMove is used here only to work out the position. The tween below makes the move, which
    // is why the controller is switched off right after. If there is no view point, the
    // controller's previous target is used.
    if (std::optional<Vector3> viewPoint = LadderViewPoint(damIndex)) ctrl->FocusMove(*viewPoint);
    targetPos = ctrl->targetPos;
    ctrl->OpenCameraUpdate = false;
    TweenFieldOfView(LADDER_UNLOCK_FOCUS_FOV, 0.5f);
    Tweens::Move(trans.get(), targetPos, 0.5f)->SetEase(Ease::Linear)->OnComplete([this] {
      // The controller learns the new size before it is switched on again; otherwise it would zoom
      // back to the old one.
      if (CameraController* arrived = cameraCtrl.get()) arrived->SetOrSize(LADDER_UNLOCK_FOCUS_FOV);
      SetFieldOfView(LADDER_UNLOCK_FOCUS_FOV);
      FinishFocusDam();
    });
    return;
  }
  // Outside lock worlds the scene supplies a finished camera position, and the field of view stays
  // as it is.
  targetPos = WorldViewMgr::Instance().GetDamCameraPosByIndex(damIndex);
  ctrl->targetPos = targetPos;
  ctrl->OpenCameraUpdate = false;
  Tweens::Move(trans.get(), targetPos, 0.5f)->SetEase(Ease::Linear)->OnComplete([this] { FinishFocusDam(); });
}

void CameraMgr::FinishFocusDam() {
  // A pending area focus keeps control locked; it hands control back itself.
  if (delayFocusArea) return;
  UnlockCameraControl();
  if (CameraController* ctrl = cameraCtrl.get()) ctrl->OpenCameraUpdate = true;
}

engine::Routine CameraMgr::DelayFocusArea(Vector3 pos, bool isPort) {
  co_await engine::WaitForSeconds{CAMERA_FOCUS_AREA_DELAY};
  // The wait is over, so the handle is emptied before the move starts and no longer marks a
  // pending focus.
  delayFocusArea = {};
  FocusArea(pos, isPort);
}

void CameraMgr::FocusArea(Vector3 pos, bool isPort) {
  CameraController* ctrl = cameraCtrl.get();
  if (ctrl == nullptr) return;
  StopFocusAreaTween();
  ctrl->OpenCameraUpdate = false;
  engine::TweenPtr zoomOut = TweenFieldOfView(maxFOV, 0.5f);
  if (!zoomOut) return;
  zoomOut->OnComplete([this, pos, isPort] {
    Tweens::Move(trans.get(), pos, 2)->OnComplete([this, pos, isPort] {
      engine::TweenPtr zoomBack = TweenFieldOfView(focusFOV, 0.5f);
      if (!zoomBack) return;
      zoomBack->OnComplete([this, pos, isPort] {
        CameraController* arrived = cameraCtrl.get();
        if (arrived == nullptr) return;
        // Position and size are handed to the controller first and its update is enabled last, so
        // it finds itself already at its goals.
        targetPos = pos;
        arrived->targetPos = pos;
        UnlockCameraControl();
        arrived->SetOrSize(focusFOV);
        SetFieldOfView(focusFOV);
        arrived->OpenCameraUpdate = true;
        // Sent only after the arrival, so the lock panel changes while the camera is looking at
        // it.
        Send::SendMsg(SendType::ChangeWaitLockUI, {isPort});
      });
    });
  });
}

std::optional<Vector3> CameraMgr::LadderViewPoint(int index) const {
  const LadderItemView* lane = WorldViewMgr::Instance().GetLadderItemView(index);
  if (lane == nullptr || lane->GetViewPoint() == nullptr) return std::nullopt;
  return lane->GetViewPoint()->position();
}

// The port panel's collect button, the tower's in lock worlds.
std::optional<Vector3> CameraMgr::PortCheckPoint() const {
  const engine::Transform* button = WorldViewMgr::Instance().GetPortCollectBtn();
  if (button == nullptr) return std::nullopt;
  return button->position();
}

// The trucks' loading spots in the factory's vehicle area.
std::optional<Vector3> CameraMgr::FactoryCheckPoint() const {
  const engine::GameObject* area = WorldViewMgr::Instance().GetCarGO();
  const engine::Transform* point = area != nullptr ? area->transform()->Find("Truck/WaitRoot") : nullptr;
  if (point == nullptr) return std::nullopt;
  return point->position();
}

void CameraMgr::OnSetGuide(const MsgArgs&) { RefreshCameraDragByGuide(); }

void CameraMgr::OnUnlockDam(const MsgArgs& args) {
  const bool move = ArgAt<bool>(args, 2);
  // Arguments are the dam index, the world id and whether to move. A dam unlocked in another world
  // has no place in this scene, so the camera stays put.
  if (move && ArgAt<int>(args, 1) == WorldMgr::Instance().CurWorldID()) FocusDam(ArgAt<int>(args, 0));
}

void CameraMgr::OnChangeFinish(const MsgArgs&) {
  StopDelayFocusArea();
  StopFocusAreaTween();
  UnlockCameraControl();
  // The rebuilt scene has its own areas and camera positions, so they are read again here.
  ResetCamera();
}

void CameraMgr::OnCameraFocus(const MsgArgs& args) {
  targetPos = ArgAt<Vector3>(args, 0);
  // The controller makes this move itself, so it needs OpenCameraUpdate and at least one of drag
  // and zoom to be on.
  if (CameraController* ctrl = cameraCtrl.get()) ctrl->FoucesTo(targetPos);
}

void CameraMgr::OnUnlockPort(const MsgArgs&) { canCheckPort = true; }

void CameraMgr::OnCameraFocusArea(const MsgArgs& args) {
  // A newer request replaces one still waiting. When the third argument is false, the message does
  // no more than this.
  StopDelayFocusArea();
  if (!ArgAt<bool>(args, 2)) return;
  // Control is locked for the waiting time too, so the player cannot steer away before the move
  // begins.
  LockCameraControl();
  delayFocusArea = CoDelegator::StartRoutine(DelayFocusArea(ArgAt<Vector3>(args, 0), ArgAt<bool>(args, 1)));
}

void CameraMgr::OnFactoryUnlock(const MsgArgs&) {
  // Asks the world again instead of taking the message as proof, unlike the port's handler.
  canCheckFactory = WorldMgr::Instance().CheckFactoryUnlock();
}

void CameraMgr::OnSetBuildGuide(const MsgArgs&) {
  // Only CameraToDam moves the camera. None and FinishGuide work out the drag permission again,
  // and the remaining steps change nothing here.
  switch (GuideMgr::Instance().GuideBuildType()) {
    case GuideBuildPeopleType::None:
    case GuideBuildPeopleType::FinishGuide:
      RefreshCameraDragByGuide();
      return;
    case GuideBuildPeopleType::CameraToDam:
      break;
    default:
      return;
  }
  CameraController* ctrl = cameraCtrl.get();
  if (ctrl == nullptr) return;
  StopFocusAreaTween();
  ctrl->OpenCameraDrag = false;
  const Vector3 destination =
      WorldViewMgr::Instance().GetDamCameraPosByIndex(WorldMgr::Instance().GetBuildingIndex());
  ctrl->OpenCameraUpdate = false;
  TweenFieldOfView(focusFOV, 0.5f);
  Tweens::Move(trans.get(), destination, 0.5f)->OnComplete([this, destination] {
    CameraController* arrived = cameraCtrl.get();
    if (arrived == nullptr) return;
    targetPos = destination;
    arrived->targetPos = destination;
    arrived->SetOrSize(focusFOV);
    SetFieldOfView(focusFOV);
    arrived->OpenCameraUpdate = true;
    // The guide moves on only after the camera has reached the dam. Dragging is not restored at
    // this point; that is left to a later guide message.
    Send::SendMsg(SendType::NextBuildGuide);
  });
}

void CameraMgr::OnCameraToMonster(const MsgArgs& args) {
  const Vector3 monster = ArgAt<Vector3>(args, 0);
  // The look offset applies to x and z only. The height stays the camera's own, or the monster's
  // when there is no camera transform.
  const float height = trans ? trans->position().y : monster.y;
  targetPos = {monster.x + offsetLook.x, height, monster.z + offsetLook.z};
}

}  // namespace rw
