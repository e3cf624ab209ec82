#pragma once

#include <optional>

#include "engine/core/Math.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tween.h"
#include "framework/BroadcastCallBack.h"
#include "framework/Singleton.h"
#include "world/camera/CameraController.h"
#include "world/camera/InViewCheck.h"

namespace rw {

// The game's view of the current world. Sets the camera controller up for each world (start point,
// zoom limits by world kind, bounding areas), takes control away from the player for scripted
// flights (floor unlocks, newly available facilities, the construction tutorial) and gives it back
// with the final position and size, turns a tap on empty scenery into closing the open detail card,
// and reports every half second whether the port's and the factory's panels are on screen.
class CameraMgr : public Singleton<CameraMgr> {
 public:
  static constexpr float NORMAL_CAMERA_MAX_FOV = 60;
  static constexpr float NORMAL_CAMERA_MIN_FOV = 35;
  static constexpr float LADDER_CAMERA_MAX_FOV = 39;
  static constexpr float LADDER_CAMERA_MIN_FOV = 18;
  static constexpr float LADDER_UNLOCK_FOCUS_FOV = 35;
  static constexpr float CAMERA_FOCUS_AREA_DELAY = 2;
  // The resting field of view of every world that is not a lock world.
  static constexpr float NORMAL_CAMERA_FOCUS_FOV = 45;
  // How far a tap on the scenery looks for a world-space panel.
  static constexpr float TAP_RAY_DISTANCE = 200;

  void Init();
  // The late per-frame step, after every other per-frame step; nothing without a main camera.
  void Update();
  void Clear();

  void ResetCamera();
  void FocusDam(int damIndex);
  void FocusArea(engine::Vector3 pos, bool isPort);
  void UnlockCameraControl();
  void LockCameraControl();
  void RefreshCameraDragByGuide();
  bool CanCtrl() const;
  bool CheckInCamera(engine::Vector3 pos) const;
  void StopDelayFocusArea();
  void StopFocusAreaTween();
  void ScaleViewMobile();
  void ChangeFOV();

  bool focusPort() const { return portCheck.focus; }
  bool focusFactory() const { return factoryCheck.focus; }

  float maxFOV = NORMAL_CAMERA_MAX_FOV;
  float minFOV = NORMAL_CAMERA_MIN_FOV;
  float focusFOV = NORMAL_CAMERA_FOCUS_FOV;
  engine::Ref<engine::Camera> m_camera;
  engine::Ref<engine::Transform> trans;
  engine::Ref<engine::Camera> uiCamera;
  engine::Ref<Quenvar::QVCamera::CameraController> cameraCtrl;
  engine::Vector3 offsetLook{-3.11f, 6, -7.74f};
  engine::Vector3 targetPos{};
  bool IsClosest = false;
  float checkPortDuration = 0.5f;
  bool canCheckPort = false;
  bool canCheckFactory = false;
  float windowScale = 1;
  float rewardScale = 1;
  float iconScale = 1;
  engine::RoutineHandle delayFocusArea;

 private:
  void InitMsg();
  void ClearMsg();

  // Both cameras' field of view, set at once or tweened (linear); the tween returned is the main
  // camera's.
  void SetFieldOfView(float value);
  engine::TweenPtr TweenFieldOfView(float end, float duration);
  void FinishFocusDam();
  engine::Routine DelayFocusArea(engine::Vector3 pos, bool isPort);

  // Scene points the camera reads from the facilities: the lock lane's view point, the port panel's
  // upgrade button (the tower's collect button in lock worlds) and the trucks' waiting point. None
  // where the scene has no such point.
  std::optional<engine::Vector3> LadderViewPoint(int index) const;
  std::optional<engine::Vector3> PortCheckPoint() const;
  std::optional<engine::Vector3> FactoryCheckPoint() const;

  void OnSetGuide(const MsgArgs& args);
  void OnUnlockDam(const MsgArgs& args);
  void OnChangeFinish(const MsgArgs& args);
  void OnCameraFocus(const MsgArgs& args);
  void OnUnlockPort(const MsgArgs& args);
  void OnCameraFocusArea(const MsgArgs& args);
  void OnFactoryUnlock(const MsgArgs& args);
  void OnSetBuildGuide(const MsgArgs& args);
  void OnCameraToMonster(const MsgArgs& args);

  InViewCheck portCheck{SendType::ChangePortFocus, checkPortDuration};
  InViewCheck factoryCheck{SendType::ChangeFactoryFocus, checkPortDuration};
};

}  // namespace rw
