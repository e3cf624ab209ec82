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
//
// A second transform may turn in step with the first, each from its own start to its own end (the
// two leaves of a gate): the tween is found by either and dies with the first. Each shows what a
// tween of its own would show; where both turn through the same angle, the sines are worked out once.
class RotationTweener : public Tween {
 public:
  using EndEuler = std::function<Vector3(const Transform&)>;

  RotationTweener(Transform* transform, bool local, RotateMode mode, EndEuler end, float duration);
  RotationTweener(Transform* first, EndEuler firstEnd, Transform* second, EndEuler secondEnd, bool local,
                  RotateMode mode, float duration);

 protected:
  void Startup() override;
  void Apply(float eased, int loop) override;
  bool Matches(const void* target) const override;
  void ReleaseResources() override;

 private:
  // What a step reads of one transform's way from its start to its end.
  struct Turn {
    Ref<Transform> transform;
    QuaternionSlerp slerp;  // from the start to the end rotation
  };
  // The rest of that way: what the start reads and works out, and what turning through the angles
  // or incremental loops use.
  struct Ends {
    const Transform* target = nullptr;
    EndEuler end;
    Quaternion startRotation;
    Quaternion endRotation;
    Vector3 startEuler;
    Vector3 endEuler;
  };

  Quaternion Read(const Transform& transform) const;
  void Start(Turn& turn, Ends& ends) const;
  // The rotation at `eased` through the angles, or the short way in incremental loop `turns`.
  Quaternion Turned(const Turn& turn, const Ends& ends, float eased, int turns) const;
  void Show(const Turn& turn, Quaternion rotation) const;

  bool local_;
  RotateMode mode_;
  bool twin_ = false;         // a second transform turns in step with the first
  bool sharedSines_ = false;  // the two turn through the same angle
  Turn first_;
  Turn second_;
  Ends firstEnds_;
  Ends secondEnds_;
};

}  // namespace engine
