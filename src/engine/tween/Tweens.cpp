/*
 * Makes each kind of tween as a shared object, hands it to the tween manager and returns the same
 * tween, so the caller holds one that is already in the manager's care. The public calls pass
 * through a few local helpers that settle the tweener type and its space, axis or mode, and every
 * path ends in Play, the one place where a tween is registered. Kills and queries keep nothing
 * here and go straight to the manager.
 */
#include "engine/tween/Tweens.h"

#include <memory>
#include <utility>

#include "engine/tween/TransformTweener.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/ValueTweener.h"

namespace engine {
namespace {

// Keeps the concrete type T, so a path or sequence comes back with its own methods while the
// manager gets a copy of the pointer as a plain tween.
template <class T>
std::shared_ptr<T> Play(std::shared_ptr<T> tween) {
  TweenManager::Instance().Add(tween);
  return tween;
}

// T must be float, Vector3 or Color: ValueTweener's members are instantiated in its own source
// file for these three alone, and another type would not link.
template <class T>
TweenPtr ValueTween(std::function<T()> getter, std::function<void(T)> setter, T end, float duration) {
  return Play(std::make_shared<ValueTweener<T>>(std::move(getter), std::move(setter), end, duration));
}

TweenPtr TransformTween(Transform* transform, TransformValue value, Vector3 end, float duration) {
  return Play(std::make_shared<TransformTweener>(transform, value, end, duration));
}

// One axis (0, 1, 2 for x, y, z) of a position.
TweenPtr AxisTween(Transform* transform, bool local, int axis, float end, float duration) {
  return Play(std::make_shared<TransformTweener>(transform, local, axis, end, duration));
}

// The tweener takes its end as a function of the transform. Here the end is fixed, so the function
// ignores its argument and returns angles captured by value, which stay valid after this call
// returns.
TweenPtr RotateTween(Transform* transform, bool local, Vector3 endEuler, float duration, RotateMode mode) {
  return Play(std::make_shared<RotationTweener>(
      transform, local, mode, [endEuler](const Transform&) { return endEuler; }, duration));
}

}  // namespace

TweenPtr Tweens::To(std::function<float()> getter, std::function<void(float)> setter, float end,
                    float duration) {
  return ValueTween<float>(std::move(getter), std::move(setter), end, duration);
}

TweenPtr Tweens::To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end,
                    float duration) {
  return ValueTween<Vector3>(std::move(getter), std::move(setter), end, duration);
}

TweenPtr Tweens::To(std::function<Color()> getter, std::function<void(Color)> setter, Color end,
                    float duration) {
  return ValueTween<Color>(std::move(getter), std::move(setter), end, duration);
}

TweenPtr Tweens::Move(Transform* transform, Vector3 end, float duration) {
  return TransformTween(transform, TransformValue::Position, end, duration);
}

TweenPtr Tweens::LocalMove(Transform* transform, Vector3 end, float duration) {
  return TransformTween(transform, TransformValue::LocalPosition, end, duration);
}

TweenPtr Tweens::MoveX(Transform* transform, float end, float duration) {
  return AxisTween(transform, false, 0, end, duration);
}

TweenPtr Tweens::MoveY(Transform* transform, float end, float duration) {
  return AxisTween(transform, false, 1, end, duration);
}

TweenPtr Tweens::MoveZ(Transform* transform, float end, float duration) {
  return AxisTween(transform, false, 2, end, duration);
}

TweenPtr Tweens::LocalMoveX(Transform* transform, float end, float duration) {
  return AxisTween(transform, true, 0, end, duration);
}

TweenPtr Tweens::LocalMoveY(Transform* transform, float end, float duration) {
  return AxisTween(transform, true, 1, end, duration);
}

TweenPtr Tweens::LocalMoveZ(Transform* transform, float end, float duration) {
  return AxisTween(transform, true, 2, end, duration);
}

TweenPtr Tweens::Rotate(Transform* transform, Vector3 endEuler, float duration, RotateMode mode) {
  return RotateTween(transform, false, endEuler, duration, mode);
}

TweenPtr Tweens::LocalRotate(Transform* transform, Vector3 endEuler, float duration, RotateMode mode) {
  return RotateTween(transform, true, endEuler, duration, mode);
}

TweenPtr Tweens::LocalRotate(Transform* first, Vector3 firstEndEuler, Transform* second,
                             Vector3 secondEndEuler, float duration) {
  // Turns fixed angles into the function form the tweener takes, once for each transform; the
  // inner lambda owns its copy.
  auto end = [](Vector3 euler) { return [euler](const Transform&) { return euler; }; };
  return Play(std::make_shared<RotationTweener>(first, end(firstEndEuler), second, end(secondEndEuler), true,
                                                RotateMode::Fast, duration));
}

TweenPtr Tweens::LookAt(Transform* transform, Vector3 worldPoint, float duration, Vector3 up) {
  // The end is worked out from the position the transform has when the tweener calls this
  // function, not from where it is now, so earlier moves count.
  return Play(std::make_shared<RotationTweener>(
      transform, false, RotateMode::Fast,
      [worldPoint, up](const Transform& t) {
        Vector3 direction = worldPoint - t.position();
        // A point at the transform's own position gives no direction to face, so the present
        // angles become the end and nothing turns. The limit is on the squared distance: an offset
        // of 0.001 gives 1e-6 and still turns.
        if (direction.sqrMagnitude() < 1e-12f) return t.eulerAngles();
        return Quaternion::LookRotation(direction, up).eulerAngles();
      },
      duration));
}

TweenPtr Tweens::Scale(Transform* transform, Vector3 end, float duration) {
  return TransformTween(transform, TransformValue::LocalScale, end, duration);
}

TweenPtr Tweens::Scale(Transform* transform, float end, float duration) {
  // The Vector3 argument picks the other overload, so 0.8 runs as (0.8, 0.8, 0.8).
  return Scale(transform, Vector3{end, end, end}, duration);
}

PathTweenPtr Tweens::Path(Transform* transform, std::vector<Vector3> waypoints, float duration, PathType type,
                          int resolution) {
  // The waypoints go on as given, without the current position; false selects world space, where
  // LocalPath passes true.
  return Play(
      std::make_shared<PathTweener>(transform, false, std::move(waypoints), type, resolution, duration));
}

PathTweenPtr Tweens::LocalPath(Transform* transform, std::vector<Vector3> waypoints, float duration,
                               PathType type, int resolution) {
  return Play(
      std::make_shared<PathTweener>(transform, true, std::move(waypoints), type, resolution, duration));
}

// Registered while still empty; the caller fills it through the returned pointer.
SequencePtr Tweens::NewSequence() { return Play(std::make_shared<Sequence>()); }

int Tweens::KillAll(const void* target, bool complete) {
  return TweenManager::Instance().KillAll(target, complete);
}

int Tweens::KillAll() { return TweenManager::Instance().KillAll(); }

int Tweens::Count() { return TweenManager::Instance().Count(); }

bool Tweens::IsTweening(const void* target) { return TweenManager::Instance().IsTweening(target); }

}  // namespace engine
