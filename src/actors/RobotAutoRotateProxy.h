// Turns its object about the vertical axis to face the way it moves, whatever moves it.
#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/tween/Tween.h"

namespace rw {

class RobotAutoRotateProxy : public engine::Behaviour {
 public:
  static constexpr float ROTATE_DURATION = 0.3f;
  static constexpr float MIN_ROTATE_ANGLE = 1;
  static constexpr float MIN_MOVE_SQR_MAGNITUDE = 0.000001f;

  // Heads along `direction` flattened to the ground: at once, or with a short turn unless the new
  // heading is within a degree of the one last turned to.
  void RotateToDirection(engine::Vector3 direction, bool isImmediately);
  void StopRotate();
  // Switches off and lets a turn in progress complete.
  void StopAndDisable();
  static float FixAngle(float angle) { return angle > 180 ? angle - 360 : angle; }

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

  float TargetY() const { return targetY; }
  bool HasTargetY() const { return hasTargetY; }
  bool IsRotating() const { return rotateTweener && rotateTweener->IsActive(); }

 private:
  // The rest of a turn that the quick test could not rule out, apart so that the frames that move
  // along the heading last turned to cost that test alone.
  void HeadAlong(engine::Vector3 direction, bool isImmediately, bool keepsTarget);

  engine::Vector3 lastPos;
  bool hasLastPos = false;
  float targetY = 0;
  engine::Vector3 targetDirection;
  bool hasTargetY = false;
  engine::TweenPtr rotateTweener;
  bool keepRotateOnDisable = false;
};

}  // namespace rw
