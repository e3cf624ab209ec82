/*
 * Player input is turned into two goals, targetPos for the position and orSize for the graphic
 * size, and the camera is then eased towards them. Update reads the drag first and the pinch or
 * wheel second, and LateUpdate applies both goals in UpdateCamera. Focus calls and setters write
 * the same two goals, so the last writer wins. InnerBlockDrag, isZooming and zoomLimitEasing tell
 * the steps which movement is under way.
 */
#include "world/camera/CameraController.h"

#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/FieldReader.h"
#include "world/camera/CameraTool.h"

namespace Quenvar::QVCamera {

using engine::Input;
using engine::Touch;
using engine::TouchPhase;
using engine::Vector2;
using engine::Vector3;

RW_REGISTER_COMPONENT(CameraController);

namespace {

Vector2 Flat(Vector3 v) { return {v.x, v.z}; }

}  // namespace

void CameraController::Awake() {
  m_camera = GetComponent<engine::Camera>();
  for (engine::Transform* child : transform()->children()) {
    if (engine::Camera* camera = child->gameObject()->GetComponent<engine::Camera>())
      childCameras.push_back(camera);
  }
  if (!m_camera) {
    engine::Log::Warning("挂载错误，身上没有摄像机");
    SetEnabled(false);
  }
}

// Both goals start from the camera's present state, so enabling the component causes no movement.
void CameraController::OnEnable() {
  if (!m_camera) return;
  targetPos = transform()->position();
  orSize = GraphicSize();
}

float CameraController::GraphicSize() const {
  const engine::Camera& camera = *m_camera;
  return camera.orthographic ? camera.orthographicSize : camera.fieldOfView;
}

void CameraController::SetGraphicSize(float value) {
  engine::Camera& camera = *m_camera;
  (camera.orthographic ? camera.orthographicSize : camera.fieldOfView) = value;
}

void CameraController::Update() {
  if (!OpenCameraUpdate || !m_camera) return;
  HandleDrag();
  if (!OpenCameraZoom) return;
  // The distance is read on every frame, pinch or not, because that call also notices the end of a
  // pinch and clears isZooming.
  if (Input::touchSupported) {
    float change = GetTouchDistanceChange();
    if (isZooming) HandleTouchZoom(change);
  } else {
    HandleMouseScroll();
  }
}

void CameraController::LateUpdate() {
  // With drag and zoom both off nothing is eased, so a target set meanwhile waits until one of
  // them is on again.
  if (!OpenCameraUpdate || !(OpenCameraDrag || OpenCameraZoom) || !m_camera) return;
  UpdateCamera();
}

std::optional<Vector3> CameraController::GetMousePointInPlane(float Y, Vector2 ScenePos) const {
  const engine::Camera& camera = *m_camera;
  Vector3 onNearPlane = camera.ScreenToWorldPoint({ScenePos.x, ScenePos.y, camera.nearClipPlane});
  return CameraTool::TruncatedLines(onNearPlane, CameraTool::GetCameraDir(camera, ScenePos), Y);
}

float CameraController::HeightRate() const {
  // Equal limits would divide by zero. A limit of 1 or more then gives rate 1, which selects the
  // largest area.
  if (maxGraphicSize == minGraphicSize) return std::clamp(maxGraphicSize, 0.0f, 1.0f);
  // The rate follows the goal orSize, not the size on screen, so the bounds run ahead of the
  // easing. With limits 15 and 40, an orSize of 27.5 gives 12.5 / 25 = 0.5.
  return std::clamp((orSize - minGraphicSize) / (maxGraphicSize - minGraphicSize), 0.0f, 1.0f);
}

Vector2 CameraController::GetInnerPos(Four_Angle corner) const {
  const ViewableCameraArea* largest = AreaMaxSize.get();
  if (largest == nullptr) return Vector2::zero();
  // Without a smallest area the largest stands in for both ends, and the bounds no longer change
  // with zoom.
  const ViewableCameraArea* smallest = AreaMinSize ? AreaMinSize.get() : largest;
  return Vector2::Lerp(smallest->GetInnerPoint(corner), largest->GetInnerPoint(corner), HeightRate());
}

Vector2 CameraController::GetOutPos(Four_Angle corner) const {
  const ViewableCameraArea* largest = AreaMaxSize.get();
  if (largest == nullptr) return Vector2::zero();
  const ViewableCameraArea* smallest = AreaMinSize ? AreaMinSize.get() : largest;
  return Vector2::Lerp(smallest->GetOuterPoint(corner), largest->GetOuterPoint(corner), HeightRate());
}

// GetPoint selects the inner or the outer corners. They are passed in order around the quad, as in
// LimitPosition.
bool CameraController::IsOutOfBounds(Vector3 GoalPos, CornerFn GetPoint) const {
  return !CameraTool::IsPointInsideQuad(
      Flat(GoalPos), (this->*GetPoint)(Four_Angle::rightBot), (this->*GetPoint)(Four_Angle::leftBot),
      (this->*GetPoint)(Four_Angle::leftTop), (this->*GetPoint)(Four_Angle::rightTop));
}

Vector3 CameraController::LimitPosition(Vector3 CameraShouldAt, CornerFn GetPoint) const {
  Vector2 c = CameraTool::FindClosestPoint(
      Flat(CameraShouldAt), (this->*GetPoint)(Four_Angle::rightBot), (this->*GetPoint)(Four_Angle::leftBot),
      (this->*GetPoint)(Four_Angle::leftTop), (this->*GetPoint)(Four_Angle::rightTop));
  // The 2D y holds the world z. The height is kept, since the area bounds only the horizontal
  // position.
  return {c.x, CameraShouldAt.y, c.y};
}

void CameraController::PullTargetInside() {
  if (!IsOutOfBounds(targetPos, &CameraController::GetInnerPos)) return;
  targetPos = LimitPosition(targetPos, &CameraController::GetInnerPos);
  // Makes UpdateCamera glide to the corrected target even when OpenEasing is off.
  zoomLimitEasing = true;
}

void CameraController::HandleDrag() {
  if (!OpenCameraDrag || InnerBlockDrag || isZooming || Input::touchCount() == 2) return;
  Vector2 pointer = Input::mousePosition();
  if (Input::GetMouseButtonDown(0)) {
    // A press whose view ray never meets the plane grabs nothing.
    std::optional<Vector3> grabbed = GetMousePointInPlane(BaseY, pointer);
    if (!grabbed) return;
    DragPos = *grabbed;
    // The target is set to the current position before the UI test, so even a press on a panel
    // stops a glide, though it starts no drag.
    targetPos = transform()->position();
    if (OpenDratAtPointUI && CameraTool::ScenePosOnUI(pointer)) return;
    inDrag = true;
  }
  if (Input::GetMouseButtonUp(0)) {
    inDrag = false;
    // With OpenEasing a drag may reach the outer area. Letting go sends the target back to the
    // inner one.
    if (EnableViewBlockRange && IsOutOfBounds(targetPos, &CameraController::GetInnerPos))
      targetPos = LimitPosition(targetPos, &CameraController::GetInnerPos);
  }
  if (Input::GetMouseButton(0) && inDrag && Input::touchCount() <= 1) {
    std::optional<Vector3> under = GetMousePointInPlane(BaseY, pointer);
    if (!under) return;
    // Moves the camera so that the grabbed point comes back under the pointer. If x = 10 was
    // grabbed, the pointer is now over 12 and the camera is at 0, the goal is 10 + (0 - 12) = -2.
    // Both points lie on BaseY, so the height does not change.
    Vector3 goal = DragPos + (transform()->position() - *under);
    if (EnableViewBlockRange) {
      CornerFn bounds = OpenEasing ? &CameraController::GetOutPos : &CameraController::GetInnerPos;
      if (IsOutOfBounds(goal, bounds)) goal = LimitPosition(goal, bounds);
    }
    targetPos = goal;
  }
}

float CameraController::GetTouchDistanceChange() {
  if (Input::touchCount() == 2) {
    isZooming = true;
    Touch first = Input::GetTouch(0);
    Touch second = Input::GetTouch(1);
    float distance = Vector2::Distance(first.position, second.position);
    // The landing of the second finger only sets the baseline. Otherwise the distance left from an
    // earlier pinch would count as a sudden zoom.
    if (second.phase == TouchPhase::Began) {
      InitDistance = ThisDistance = distance;
      return 0;
    }
    if (first.phase == TouchPhase::Moved || second.phase == TouchPhase::Moved) {
      float change = distance - InitDistance;
      InitDistance = ThisDistance = distance;
      return change;
    }
    return 0;
  }
  // The first frame without two fingers ends the pinch. The drag point is taken again under the
  // finger that stays down, so panning goes on from there without a jump.
  if (isZooming) {
    isZooming = false;
    zoomLimitEasing = false;
    if (Input::touchCount() == 1) {
      if (std::optional<Vector3> under = GetMousePointInPlane(BaseY, Input::GetTouch(0).position))
        DragPos = *under;
    }
    targetPos = transform()->position();
  }
  return 0;
}

void CameraController::HandleTouchZoom(float change) {
  // The change is measured against the screen width, so the same gesture zooms alike at different
  // resolutions; the minimum of 1 keeps the divisor above zero. With a sensitivity of 40 and a
  // width of 1000, spreading the fingers by 100 pixels lowers orSize by 4.
  float width = static_cast<float>(std::max(m_camera->pixelWidth(), 1));
  orSize = std::clamp(orSize - change * RollerSensitivity / width, minGraphicSize, maxGraphicSize);
  PullTargetInside();
}

void CameraController::HandleMouseScroll() {
  float axis = Input::mouseScrollDelta().y * kWheelAxisPerNotch;
  float amount = axis * RollerSensitivity;
  // denorm_min is the smallest positive float, so this returns only for an amount of zero.
  if (std::fabs(amount) < std::numeric_limits<float>::denorm_min()) return;
  orSize = std::clamp(orSize - amount, minGraphicSize, maxGraphicSize);
  if (amount < 0) PullTargetInside();
}

void CameraController::UpdateCamera() {
  engine::Transform* trans = transform();
  float dt = engine::Time::deltaTime;
  Vector3 position = trans->position();
  // The squared 0.01 is a distance of 0.1. Nearer than that the camera counts as arrived, and the
  // else branch lifts the block that a focus put on dragging.
  if ((position - targetPos).sqrMagnitude() >= 0.01f) {
    if (InnerBlockDrag || zoomLimitEasing || (OpenEasing && moveSmoothSpeed > 0)) {
      // The share covered per frame is speed times frame time: 10 * 0.02 gives 0.2 of the
      // remaining way. The clamp stops a long frame from overshooting the target.
      trans->SetPosition(Vector3::Lerp(position, targetPos, std::clamp(moveSmoothSpeed * dt, 0.0f, 1.0f)));
    } else {
      trans->SetPosition(targetPos);
    }
  } else {
    InnerBlockDrag = false;
    zoomLimitEasing = false;
  }
  float size = GraphicSize();
  // A difference below 0.1 is left alone, so the size may come to rest slightly off orSize. Unlike
  // the position, the size is eased whatever OpenEasing says.
  if (std::fabs(size - orSize) >= 0.1f) {
    float eased = size + (orSize - size) * std::clamp(zoomSmoothSpeed * dt, 0.0f, 1.0f);
    SetGraphicSize(eased);
    for (const engine::Ref<engine::Camera>& child : childCameras) {
      if (engine::Camera* camera = child.get()) {
        (camera->orthographic ? camera->orthographicSize : camera->fieldOfView) = eased;
      }
    }
  }
}

void CameraController::FocusMove(Vector3 FocuseGoal, Vector2 ScenePosRate) {
  const engine::Camera& camera = *m_camera;
  Vector2 screen{ScenePosRate.x * static_cast<float>(camera.pixelWidth()),
                 ScenePosRate.y * static_cast<float>(camera.pixelHeight())};
  Vector3 direction = CameraTool::GetCameraDir(camera, screen);
  std::optional<Vector3> underScreen = GetMousePointInPlane(GroundY, screen);
  // The goal is projected to the ground along the same view ray, so a goal above the ground still
  // ends up under the screen point.
  std::optional<Vector3> underGoal = CameraTool::TruncatedLines(FocuseGoal, direction, GroundY);
  // A view ray along the ground plane has no ground point to bring under the screen point.
  if (!underScreen || !underGoal) return;
  InnerBlockDrag = true;
  inDrag = false;
  Vector3 position = transform()->position();
  // Shifts the camera by the gap between the two ground points. With the goal at x = 8, the screen
  // point at 5 and the camera at 1, the target is 4.
  targetPos = {underGoal->x + position.x - underScreen->x, position.y,
               underGoal->z + position.z - underScreen->z};
}

// Takes the camera's own final position, not a point to look at, and does not test it against the
// area.
void CameraController::FoucesTo(Vector3 finishPos) {
  inDrag = false;
  targetPos = finishPos;
  InnerBlockDrag = true;
}

void CameraController::StopFocus() {
  targetPos = transform()->position();
  InnerBlockDrag = false;
}

void CameraController::SetCameraView(float value) {
  orSize = std::clamp(value, minGraphicSize, maxGraphicSize);
}

void CameraController::SetmaxGraphicSize(float value, float neworSize) {
  maxGraphicSize = value;
  // std::clamp needs its lower limit not to exceed the upper, so value must be at least
  // minGraphicSize.
  orSize = std::clamp(neworSize, minGraphicSize, value);
  if (m_camera) SetGraphicSize(orSize);
}

// Moves at once and leaves the target at the same place, so no easing follows.
void CameraController::SetCameraPos(Vector3 pos, bool isAllowOuter) {
  targetPos = pos;
  if (!isAllowOuter && EnableViewBlockRange && IsOutOfBounds(pos, &CameraController::GetInnerPos))
    targetPos = LimitPosition(pos, &CameraController::GetInnerPos);
  transform()->SetPosition(targetPos);
}

// The two areas are not among the fields; CameraMgr::ResetCamera assigns them from the scene.
void CameraController::Deserialize(const nlohmann::json& fields) {
  using engine::FieldReader;
  FieldReader::Bool(fields, "OpenCameraUpdate", OpenCameraUpdate);
  FieldReader::Bool(fields, "OpenCameraDrag", OpenCameraDrag);
  FieldReader::Bool(fields, "OpenCameraZoom", OpenCameraZoom);
  FieldReader::Bool(fields, "EnableViewBlockRange", EnableViewBlockRange);
  FieldReader::Float(fields, "GroundY", GroundY);
  FieldReader::Float(fields, "minGraphicSize", minGraphicSize);
  FieldReader::Float(fields, "maxGraphicSize", maxGraphicSize);
  FieldReader::Float(fields, "RollerSensitivity", RollerSensitivity);
  FieldReader::Float(fields, "zoomSmoothSpeed", zoomSmoothSpeed);
  FieldReader::Float(fields, "BaseY", BaseY);
  FieldReader::Float(fields, "moveSmoothSpeed", moveSmoothSpeed);
  FieldReader::Bool(fields, "OpenDratAtPointUI", OpenDratAtPointUI);
  FieldReader::Bool(fields, "OpenEasing", OpenEasing);
}

}  // namespace Quenvar::QVCamera
