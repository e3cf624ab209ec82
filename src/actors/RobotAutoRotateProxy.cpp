#include "actors/RobotAutoRotateProxy.h"

#include <cmath>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"

namespace rw {
namespace {

// A direction within MIN_ROTATE_ANGLE less this many degrees of the heading last turned to is
// within MIN_ROTATE_ANGLE of it however the heading is rounded (a thousandth of a degree at most,
// a tenth of the margin), so its angle need not be worked out: the cosine of that angle tells it.
// The cosine is compared squared against the unnormalised direction, which near a degree rounds
// the angle by some ten thousandths of a degree at most and needs no square root or division. The
// narrower the margin, the fewer headings on their way past a degree are worked out in full.
constexpr float kRoundingMargin = 0.01f;
const float kSurelyWithinTurnCos =
    std::cos((RobotAutoRotateProxy::MIN_ROTATE_ANGLE - kRoundingMargin) * engine::kDeg2Rad);
const float kSurelyWithinTurnSqrCos = kSurelyWithinTurnCos * kSurelyWithinTurnCos;

// `direction` (not of zero length) lies within the margin's angle of the unit `heading`.
bool SurelyWithinTurn(engine::Vector3 direction, engine::Vector3 heading) {
  const float along = engine::Vector3::Dot(direction, heading);
  return along > 0 && along * along >= kSurelyWithinTurnSqrCos * direction.sqrMagnitude();
}

// The unit direction along the ground of heading `degrees`.
engine::Vector3 DirectionOf(float degrees) {
  const float rad = degrees * engine::kDeg2Rad;
  return {std::sin(rad), 0, std::cos(rad)};
}

// The shortest signed turn from heading `from` to heading `to`, in degrees.
float DeltaAngle(float from, float to) {
  float delta = std::fmod(to - from, 360.0f);
  if (delta < 0) delta += 360.0f;
  return delta > 180 ? delta - 360 : delta;
}

}  // namespace

RW_REGISTER_COMPONENT(RobotAutoRotateProxy);

void RobotAutoRotateProxy::RotateToDirection(engine::Vector3 direction, bool isImmediately) {
  direction.y = 0;
  if (direction.sqrMagnitude() <= MIN_MOVE_SQR_MAGNITUDE) return;
  const bool keepsTarget = !isImmediately && hasTargetY;
  if (keepsTarget && SurelyWithinTurn(direction, targetDirection)) return;
  HeadAlong(direction, isImmediately, keepsTarget);
}

void RobotAutoRotateProxy::HeadAlong(engine::Vector3 direction, bool isImmediately, bool keepsTarget) {
  const engine::Vector3 flat = direction.normalized();
  const float heading = FixAngle(engine::Quaternion::LookRotation(flat).eulerAngleY());
  if (keepsTarget && std::fabs(DeltaAngle(targetY, heading)) <= MIN_ROTATE_ANGLE) return;
  targetY = heading;
  targetDirection = DirectionOf(heading);
  hasTargetY = true;
  if (rotateTweener) rotateTweener->Kill();
  rotateTweener = nullptr;
  if (isImmediately) {
    transform()->SetEulerAngles({0, heading, 0});
    return;
  }
  rotateTweener =
      engine::Tweens::Rotate(transform(), {0, heading, 0}, ROTATE_DURATION)->SetEase(engine::Ease::Linear);
}

void RobotAutoRotateProxy::StopRotate() {
  if (rotateTweener) rotateTweener->Kill();
  rotateTweener = nullptr;
  hasTargetY = false;
}

void RobotAutoRotateProxy::StopAndDisable() {
  keepRotateOnDisable = true;
  SetEnabled(false);
}

void RobotAutoRotateProxy::Start() { hasLastPos = false; }

void RobotAutoRotateProxy::OnEnable() {
  StopRotate();
  hasLastPos = false;
}

void RobotAutoRotateProxy::OnDisable() {
  if (!keepRotateOnDisable) StopRotate();
  keepRotateOnDisable = false;
  hasLastPos = false;
}

void RobotAutoRotateProxy::LateUpdate() {
  const engine::Vector3 pos = transform()->position();
  if (hasLastPos) {
    const engine::Vector3 moved = pos - lastPos;
    if (moved.sqrMagnitude() > MIN_MOVE_SQR_MAGNITUDE) RotateToDirection(moved, false);
  }
  lastPos = pos;
  hasLastPos = true;
}

}  // namespace rw
