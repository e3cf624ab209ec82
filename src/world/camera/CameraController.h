#pragma once

#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Object.h"
#include "world/camera/Four_Angle.h"
#include "world/camera/ViewableCameraArea.h"

namespace Quenvar::QVCamera {

// On the camera: a one-finger (or mouse) drag pans over the plane y = BaseY, a two-finger pinch
// (on a touch screen) or the wheel (on a desktop) zooms, the camera stays inside an area that is
// interpolated by zoom between AreaMinSize and AreaMaxSize, and it eases towards its target.
// The graphic size is the field of view of a perspective camera, the size of an orthographic one.
class CameraController : public engine::Behaviour {
 public:
  using Vector2 = engine::Vector2;
  using Vector3 = engine::Vector3;

  bool OpenCameraUpdate = true;
  bool OpenCameraDrag = true;
  bool OpenCameraZoom = true;
  bool EnableViewBlockRange = false;
  float GroundY = 0;
  engine::Ref<ViewableCameraArea> AreaMaxSize;
  engine::Ref<ViewableCameraArea> AreaMinSize;
  float minGraphicSize = 15;
  float maxGraphicSize = 40;
  float RollerSensitivity = 40;
  float zoomSmoothSpeed = 10;
  float BaseY = 0;
  float moveSmoothSpeed = 10;
  bool OpenDratAtPointUI = true;
  bool OpenEasing = false;
  bool inDrag = false;
  Vector3 DragPos{};
  Vector3 targetPos{};
  bool InnerBlockDrag = false;
  bool zoomLimitEasing = false;
  float InitDistance = 0;
  float ThisDistance = 0;
  bool isZooming = false;
  engine::Ref<engine::Camera> m_camera;
  std::vector<engine::Ref<engine::Camera>> childCameras;

  // The wheel axis moves this much per notch of the wheel.
  static constexpr float kWheelAxisPerNotch = 0.1f;

  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void LateUpdate() override;

  // Sets a target that brings `FocuseGoal` under the screen point at `ScenePosRate` (fractions of
  // the screen's width and height); the camera eases there with dragging blocked until it arrives.
  void FocusMove(Vector3 FocuseGoal, Vector2 ScenePosRate = {0.5f, 0.5f});
  void FoucesTo(Vector3 finishPos);
  void StopFocus();
  void SetCameraView(float value);
  void SetmaxGraphicSize(float value, float neworSize);
  void SetCameraPos(Vector3 pos, bool isAllowOuter);

  float OrSize() const { return orSize; }
  void SetOrSize(float value) { orSize = value; }

  // The area corner at the current zoom, and the zoom rate (0 at the smallest size, 1 at the largest).
  Vector2 GetInnerPos(Four_Angle corner) const;
  Vector2 GetOutPos(Four_Angle corner) const;
  float HeightRate() const;

  // The point of the plane y = Y under the screen pixel; none when the view ray runs along the plane.
  std::optional<Vector3> GetMousePointInPlane(float Y, Vector2 ScenePos) const;

  void Deserialize(const nlohmann::json& fields) override;

 private:
  using CornerFn = Vector2 (CameraController::*)(Four_Angle) const;

  float GraphicSize() const;
  void SetGraphicSize(float value);

  bool IsOutOfBounds(Vector3 GoalPos, CornerFn GetPoint) const;
  Vector3 LimitPosition(Vector3 CameraShouldAt, CornerFn GetPoint) const;
  // Pulls the target back inside the inner area of the current zoom and eases there.
  void PullTargetInside();

  void HandleDrag();
  float GetTouchDistanceChange();
  void HandleTouchZoom(float change);
  void HandleMouseScroll();
  void UpdateCamera();

  float orSize = 0;
};

}  // namespace Quenvar::QVCamera
