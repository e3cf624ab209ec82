/*
 * Turns one transform, or two in step, from the rotation each has at the start to an end given as
 * Euler angles. Startup fixes both ends and prepares a slerp for each; Apply then picks the
 * cheapest way to find the rotation and Show writes it in local or world space. FastBeyond360
 * interpolates the angles themselves, while other modes blend the rotations.
 */
#include "engine/tween/RotationTweener.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {
namespace {

// The rotation `q` applied `times` times.
Quaternion Power(Quaternion q, int times) {
  // Rounding can push w just past 1, which would make the root and the arc cosine NaN.
  float w = std::clamp(q.w, -1.0f, 1.0f);
  float s = std::sqrt(1.0f - w * w);
  // Almost no turn leaves no axis to divide out.
  if (s < 1e-6f) return Quaternion::identity();
  // w is the cosine of half the angle: 0.7071 gives 90 degrees, and three times that is 270.
  float degrees = 2.0f * std::acos(w) * kRad2Deg;
  return Quaternion::AngleAxis(degrees * static_cast<float>(times), Vector3{q.x / s, q.y / s, q.z / s});
}

}  // namespace

RotationTweener::RotationTweener(Transform* transform, bool local, RotateMode mode, EndEuler end,
                                 float duration)
    : Tween(duration, Ease::OutQuad), local_(local), mode_(mode) {
  first_.transform = transform;
  firstEnds_.target = transform;
  firstEnds_.end = std::move(end);
  BindTarget(transform);
}

RotationTweener::RotationTweener(Transform* first, EndEuler firstEnd, Transform* second, EndEuler secondEnd,
                                 bool local, RotateMode mode, float duration)
    : RotationTweener(first, local, mode, std::move(firstEnd), duration) {
  // The base tween was bound to the first transform only; Matches adds the second through this
  // flag.
  twin_ = true;
  second_.transform = second;
  secondEnds_.target = second;
  secondEnds_.end = std::move(secondEnd);
}

Quaternion RotationTweener::Read(const Transform& transform) const {
  return local_ ? transform.localRotation() : transform.rotation();
}

void RotationTweener::Startup() {
  Start(first_, firstEnds_);
  if (twin_) Start(second_, secondEnds_);
  // Compared once both slerps are ready, so that Apply can compute one set of weights for the two.
  sharedSines_ = twin_ && second_.slerp.WeighsLike(first_.slerp);
}

void RotationTweener::Start(Turn& turn, Ends& ends) const {
  Transform* transform = turn.transform.get();
  if (!transform) return;
  ends.startRotation = Read(*transform);
  // The start's angles are needed only to turn through the angles, or as the end when none is given.
  if (mode_ == RotateMode::FastBeyond360 || !ends.end) ends.startEuler = ends.startRotation.eulerAngles();
  // The end is asked for at the start and given the transform, so it can depend on where that
  // stands then. Without one the start is also the end, and the transform holds still.
  ends.endEuler = ends.end ? ends.end(*transform) : ends.startEuler;
  ends.endRotation = Quaternion::Euler(ends.endEuler);
  turn.slerp = QuaternionSlerp(ends.startRotation, ends.endRotation);
}

void RotationTweener::Apply(float eased, int loop) {
  const int turns = loopType() == LoopType::Incremental ? loop : 0;
  // Whole extra turns cannot come from the slerp alone, so these cases take the longer route
  // through Turned.
  if (mode_ == RotateMode::FastBeyond360 || turns != 0) {
    Show(first_, Turned(first_, firstEnds_, eased, turns));
    if (twin_) Show(second_, Turned(second_, secondEnds_, eased, turns));
  } else if (sharedSines_) {
    const QuaternionSlerp::Weights weights = first_.slerp.WeightsAt(eased);
    Show(first_, first_.slerp.Blend(weights));
    Show(second_, second_.slerp.Blend(weights));
  } else {
    Show(first_, first_.slerp.At(eased));
    if (twin_) Show(second_, second_.slerp.At(eased));
  }
}

// Through the angles, 0 to 360 at eased 0.25 in incremental loop 1 gives 450 degrees; a slerp
// would see equal ends and not turn. Otherwise the whole change is applied first: 0 to 90 about
// one axis, loop 2, eased 0.5 gives 180 + 45 = 225.
Quaternion RotationTweener::Turned(const Turn& turn, const Ends& ends, float eased, int turns) const {
  if (mode_ == RotateMode::FastBeyond360) {
    return Quaternion::Euler(ends.startEuler +
                             (ends.endEuler - ends.startEuler) * (static_cast<float>(turns) + eased));
  }
  // Incremental loop k: turned k times by the whole change first.
  return Power(ends.endRotation * Quaternion::Inverse(ends.startRotation), turns) * turn.slerp.At(eased);
}

void RotationTweener::Show(const Turn& turn, Quaternion rotation) const {
  Transform* transform = turn.transform.get();
  // Either transform may be gone while its twin goes on turning.
  if (!transform) return;
  if (local_) {
    transform->SetLocalRotation(rotation);
  } else {
    transform->SetRotation(rotation);
  }
}

bool RotationTweener::Matches(const void* target) const {
  // The null check keeps a null target from matching through an unset second one.
  return Tween::Matches(target) || (twin_ && target != nullptr && target == secondEnds_.target);
}

// The end functions are called only in Start; dropping them frees whatever they captured.
void RotationTweener::ReleaseResources() {
  firstEnds_.end = nullptr;
  secondEnds_.end = nullptr;
}

}  // namespace engine
