/*
 * Moves one vector of a transform from the value it has at the start to a given end. Startup
 * stores the start and the difference, and each Apply adds the difference times the progress to
 * the start, with Read and Write picking the property. Startup has to run before the first Apply.
 */
#include "engine/tween/TransformTweener.h"

namespace engine {

TransformTweener::TransformTweener(Transform* transform, TransformValue value, int axis, Vector3 end,
                                   float duration)
    : Tween(duration, Ease::OutQuad), transform_(transform), value_(value), axis_(axis), end_(end) {
  BindTarget(transform);
}

TransformTweener::TransformTweener(Transform* transform, TransformValue value, Vector3 end, float duration)
    : TransformTweener(transform, value, kEveryAxis, end, duration) {}

// The end fills all three components, but Apply uses only the one that `axis` names.
TransformTweener::TransformTweener(Transform* transform, bool local, int axis, float end, float duration)
    : TransformTweener(transform, local ? TransformValue::LocalPosition : TransformValue::Position, axis,
                       Vector3{end, end, end}, duration) {}

Vector3 TransformTweener::Read(const Transform& transform) const {
  switch (value_) {
    case TransformValue::Position:
      return transform.position();
    case TransformValue::LocalPosition:
      return transform.localPosition();
    case TransformValue::LocalScale:
      return transform.localScale();
  }
  return {};
}

void TransformTweener::Write(Transform& transform, Vector3 v) const {
  switch (value_) {
    case TransformValue::Position:
      transform.SetPosition(v);
      return;
    case TransformValue::LocalPosition:
      transform.SetLocalPosition(v);
      return;
    case TransformValue::LocalScale:
      transform.SetLocalScale(v);
      return;
  }
}

void TransformTweener::Startup() {
  const Transform* transform = transform_.get();
  if (!transform) return;
  start_ = Read(*transform);
  change_ = end_ - start_;
}

void TransformTweener::Apply(float eased, int loop) {
  Transform* transform = transform_.get();
  if (!transform) return;
  // An incremental loop k runs from the start moved k times the whole change; eases that overshoot
  // go beyond the end value.
  const float at = (loopType() == LoopType::Incremental ? static_cast<float>(loop) : 0.0f) + eased;
  // With start 2 and end 5, eased 0.5 in incremental loop 2 gives `at` = 2.5 and a value of 9.5.
  if (axis_ == kEveryAxis) {
    Write(*transform, start_ + change_ * at);
    return;
  }
  // The other two axes are read afresh and written back, so two single-axis tweens can move x and
  // y of one position at the same time.
  Vector3 v = Read(*transform);
  switch (axis_) {
    case 0:
      v.x = start_.x + change_.x * at;
      break;
    case 1:
      v.y = start_.y + change_.y * at;
      break;
    default:
      v.z = start_.z + change_.z * at;
      break;
  }
  Write(*transform, v);
}

void TransformTweener::ReleaseResources() { transform_ = Ref<Transform>(); }

}  // namespace engine
