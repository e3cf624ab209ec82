#include "engine/tween/RotationTweener.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {
namespace {

// The rotation `q` applied `times` times.
Quaternion Power(Quaternion q, int times) {
  float w = std::clamp(q.w, -1.0f, 1.0f);
  float s = std::sqrt(1.0f - w * w);
  if (s < 1e-6f) return Quaternion::identity();
  float degrees = 2.0f * std::acos(w) * kRad2Deg;
  return Quaternion::AngleAxis(degrees * static_cast<float>(times), Vector3{q.x / s, q.y / s, q.z / s});
}

}  // namespace

RotationTweener::RotationTweener(Transform* transform, bool local, RotateMode mode, EndEuler end,
                                 float duration)
    : Tween(duration, Ease::OutQuad),
      transform_(transform),
      local_(local),
      mode_(mode),
      end_(std::move(end)) {
  BindTarget(transform);
}

Quaternion RotationTweener::Read(const Transform& transform) const {
  return local_ ? transform.localRotation() : transform.rotation();
}

void RotationTweener::Startup() {
  Transform* transform = transform_.get();
  if (!transform) return;
  startRotation_ = Read(*transform);
  // The start's angles are needed only to turn through the angles, or as the end when none is given.
  if (mode_ == RotateMode::FastBeyond360 || !end_) startEuler_ = startRotation_.eulerAngles();
  endEuler_ = end_ ? end_(*transform) : startEuler_;
  endRotation_ = Quaternion::Euler(endEuler_);
  turn_ = QuaternionSlerp(startRotation_, endRotation_);
}

void RotationTweener::Apply(float eased, int loop) {
  Transform* transform = transform_.get();
  if (!transform) return;
  int turns = loopType() == LoopType::Incremental ? loop : 0;
  Quaternion rotation;
  if (mode_ == RotateMode::Fast) {
    rotation = turn_.At(eased);
    // Incremental loop k: turned k times by the whole change first.
    if (turns != 0) rotation = Power(endRotation_ * Quaternion::Inverse(startRotation_), turns) * rotation;
  } else {
    rotation =
        Quaternion::Euler(startEuler_ + (endEuler_ - startEuler_) * (static_cast<float>(turns) + eased));
  }
  if (local_) {
    transform->SetLocalRotation(rotation);
  } else {
    transform->SetRotation(rotation);
  }
}

void RotationTweener::ReleaseResources() { end_ = nullptr; }

}  // namespace engine
