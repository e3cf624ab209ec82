#pragma once

#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Transform.h"
#include "engine/tween/PathTweener.h"
#include "engine/tween/RotationTweener.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenPath.h"

namespace engine {

// Where tweens are made, found and killed. Static functions of one class rather than free
// functions, so that short names like Move and Scale read as tween calls at the call site
// (`Tweens::Scale(button, 0.8f, 0.05f)`) and clash with nothing in game code.
//
// Every tween made here starts playing in the current scene at its next frame step, with the
// OutQuad ease (sequences: Linear). Transform tweens target their transform: they are found by it
// and die with its object. A null transform gives a tween that dies at its first step.
class Tweens {
 public:
  static TweenPtr To(std::function<float()> getter, std::function<void(float)> setter, float end,
                     float duration);
  static TweenPtr To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end,
                     float duration);
  static TweenPtr To(std::function<Color()> getter, std::function<void(Color)> setter, Color end,
                     float duration);

  static TweenPtr Move(Transform* transform, Vector3 end, float duration);
  static TweenPtr LocalMove(Transform* transform, Vector3 end, float duration);
  // One axis of the position; the others are left to whatever else moves them.
  static TweenPtr MoveX(Transform* transform, float end, float duration);
  static TweenPtr MoveY(Transform* transform, float end, float duration);
  static TweenPtr MoveZ(Transform* transform, float end, float duration);
  static TweenPtr LocalMoveX(Transform* transform, float end, float duration);
  static TweenPtr LocalMoveY(Transform* transform, float end, float duration);
  static TweenPtr LocalMoveZ(Transform* transform, float end, float duration);

  // To the world or local rotation of `endEuler` (degrees).
  static TweenPtr Rotate(Transform* transform, Vector3 endEuler, float duration,
                         RotateMode mode = RotateMode::Fast);
  static TweenPtr LocalRotate(Transform* transform, Vector3 endEuler, float duration,
                              RotateMode mode = RotateMode::Fast);
  // Two transforms turned in step, each the shortest way to its own local rotation (the leaves of
  // a gate): one tween, found by either and dying with the first.
  static TweenPtr LocalRotate(Transform* first, Vector3 firstEndEuler, Transform* second,
                              Vector3 secondEndEuler, float duration);
  // Turns the shortest way to face `worldPoint`, seen from where the transform is when it starts.
  static TweenPtr LookAt(Transform* transform, Vector3 worldPoint, float duration,
                         Vector3 up = Vector3::up());

  // The local scale, to `end` or to `end` on every axis.
  static TweenPtr Scale(Transform* transform, Vector3 end, float duration);
  static TweenPtr Scale(Transform* transform, float end, float duration);

  // Along a path from the current world or local position through `waypoints`.
  static PathTweenPtr Path(Transform* transform, std::vector<Vector3> waypoints, float duration,
                           PathType type = PathType::Linear, int resolution = 10);
  static PathTweenPtr LocalPath(Transform* transform, std::vector<Vector3> waypoints, float duration,
                                PathType type = PathType::Linear, int resolution = 10);

  static SequencePtr NewSequence();

  // Kills every tween found by `target` (a null target finds none), completing them first when
  // asked; returns how many were killed.
  static int KillAll(const void* target, bool complete = false);
  // Kills every tween without completing it; returns how many.
  static int KillAll();
  static int Count();
  static bool IsTweening(const void* target);
};

}  // namespace engine
