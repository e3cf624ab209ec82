// A tween of a transform's position, local position or local scale, or of one axis of a position.
#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"

namespace engine {

// Which value of a transform a `TransformTweener` moves.
enum class TransformValue { Position, LocalPosition, LocalScale };

// Reads the value when the tween starts and writes it at every step, straight on the transform; a
// tween of one axis (0, 1, 2 for x, y, z) leaves the other two as they stand at each step. Nothing
// is moved once the transform is gone, and the tween dies with it.
class TransformTweener : public Tween {
 public:
  // Every axis of `value`.
  TransformTweener(Transform* transform, TransformValue value, Vector3 end, float duration);
  // One axis of a position.
  TransformTweener(Transform* transform, bool local, int axis, float end, float duration);

 protected:
  void Startup() override;
  void Apply(float eased, int loop) override;
  void ReleaseResources() override;

 private:
  static constexpr int kEveryAxis = -1;

  TransformTweener(Transform* transform, TransformValue value, int axis, Vector3 end, float duration);
  Vector3 Read(const Transform& transform) const;
  void Write(Transform& transform, Vector3 v) const;

  Ref<Transform> transform_;
  TransformValue value_;
  int axis_;
  Vector3 start_;
  Vector3 change_;  // from the start to the end, worked out when the tween starts
  Vector3 end_;
};

}  // namespace engine
