#pragma once

#include <functional>

#include "engine/core/Math.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"

namespace engine {

// How a rotation tween turns: the shortest way to the end orientation, or through the Euler angles
// from the start ones to the end ones as given, so that a turn may go beyond 360 degrees.
enum class RotateMode { Fast, FastBeyond360 };

// A tween of a transform's world or local rotation. The end rotation, as Euler angles in degrees,
// is taken when the tween starts, from the transform as it is then (a look-at needs its position).
class RotationTweener : public Tween {
 public:
  using EndEuler = std::function<Vector3(const Transform&)>;

  RotationTweener(Transform* transform, bool local, RotateMode mode, EndEuler end, float duration);

 protected:
  void Startup() override;
  void Apply(float eased, int loop) override;
  void ReleaseResources() override;

 private:
  Quaternion Read(const Transform& transform) const;

  Ref<Transform> transform_;
  bool local_;
  RotateMode mode_;
  EndEuler end_;
  Quaternion startRotation_;
  Quaternion endRotation_;
  QuaternionSlerp turn_;  // from the start to the end rotation
  Vector3 startEuler_;
  Vector3 endEuler_;
};

}  // namespace engine
